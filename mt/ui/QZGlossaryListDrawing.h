#pragma once

#include <QString>
#include <Qt>

class QPainter;
class QRect;

// Draws "left<TAB>right" on one line, vertically centred in ARect: the right part starts at
// the tab stop after the left one (stops every eight average characters) and is shortened
// with AElide when it does not fit.
void DrawTabbedGlossaryText(QPainter& APainter, const QRect& ARect, const QString& ALeft,
                            const QString& ARight, Qt::TextElideMode AElide);
