/*
 * Stores a widget's alignment, margins and align-with-margins flag as dynamic Qt properties, with
 * defaults when a property was never set. The heights are computed from them: one widget with its
 * vertical margins, and the sum over a container's top- and bottom-aligned children.
 */
#include "core/ui/WidgetMeasuring.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kAlignProperty = "lingroveAlign";
constexpr const char* kMarginsProperty = "lingroveMargins";
constexpr const char* kAlignWithMarginsProperty = "lingroveAlignWithMargins";

} // namespace

void SetControlAlign(QWidget* control, TAlign align)
{
    control->setProperty(kAlignProperty, int(align));
}

TAlign ControlAlign(const QWidget* control)
{
    // An unset property reads as 0, which is alNone.
    return TAlign(control->property(kAlignProperty).toInt());
}

void SetControlMargins(QWidget* control, const QMargins& margins)
{
    control->setProperty(kMarginsProperty, QVariant::fromValue(margins));
}

QMargins ControlMargins(const QWidget* control)
{
    const QVariant margins = control->property(kMarginsProperty);
    // An unset property gives 3 on every side.
    return margins.isValid() ? margins.value<QMargins>() : QMargins(3, 3, 3, 3);
}

void SetAlignWithMargins(QWidget* control, bool alignWithMargins)
{
    control->setProperty(kAlignWithMarginsProperty, alignWithMargins);
}

bool AlignWithMargins(const QWidget* control)
{
    // An unset property reads as false.
    return control->property(kAlignWithMarginsProperty).toBool();
}

int ControlHeightWithMargins(const QWidget* control)
{
    // Example: a widget 20 high, aligned to the top, with top margin 3 and bottom margin 5 and the
    // flag set, counts as 28; with the flag off, 20.
    if (ControlAlign(control) == alNone || !AlignWithMargins(control))
        return control->height();
    const QMargins margins = ControlMargins(control);
    return control->height() + margins.top() + margins.bottom();
}

int GetAlignedChildrenHeight(const QWidget* container)
{
    int height = 0;
    for (const QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const TAlign align = ControlAlign(child);
        // isHidden is true only for a widget hidden explicitly, so a child counts even while the
        // container itself is not shown.
        if (!child->isHidden() && (align == alTop || align == alBottom))
            height += ControlHeightWithMargins(child);
    }
    return height;
}
