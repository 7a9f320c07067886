#pragma once

// Heights of widgets as forms laid them out: a widget may be aligned to a side of its
// container and keep margins around it. Both are kept as properties of the widget.

#include <QMargins>

class QWidget;

enum TAlign
{
    alNone,
    alTop,
    alBottom,
    alLeft,
    alRight,
    alClient,
    alCustom,
};

void SetControlAlign(QWidget* control, TAlign align);
TAlign ControlAlign(const QWidget* control);
// Margins count only while the widget aligns with them; they are 3 on every side by default.
void SetControlMargins(QWidget* control, const QMargins& margins);
QMargins ControlMargins(const QWidget* control);
void SetAlignWithMargins(QWidget* control, bool alignWithMargins);
bool AlignWithMargins(const QWidget* control);

// The widget's height, plus its top and bottom margins when it is aligned and aligns with them.
int ControlHeightWithMargins(const QWidget* control);
// The sum of ControlHeightWithMargins over the container's shown child widgets aligned to
// the top or the bottom.
int GetAlignedChildrenHeight(const QWidget* container);
