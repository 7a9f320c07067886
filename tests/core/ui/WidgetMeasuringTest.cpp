/*
 * Tests how heights are measured from the align, align-with-margins and margin properties set on
 * plain QWidgets. child() builds a widget 50 pixels wide with margins (1, 2, 3, 4), so top plus
 * bottom adds 6. A height of 20 therefore counts as 26, but only for a widget that is aligned and
 * also aligns with margins.
 */
#include "core/ui/WidgetMeasuring.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

QWidget* child(QWidget& container, int height, TAlign align, bool withMargins)
{
    auto* widget = new QWidget(&container);
    widget->resize(50, height);
    SetControlAlign(widget, align);
    SetAlignWithMargins(widget, withMargins);
    SetControlMargins(widget, QMargins(1, 2, 3, 4));
    return widget;
}

} // namespace

TEST(WidgetMeasuring, MarginsCountOnlyForAnAlignedWidgetThatAlignsWithThem)
{
    QWidget container;
    EXPECT_EQ(ControlHeightWithMargins(child(container, 20, alTop, true)), 26);
    EXPECT_EQ(ControlHeightWithMargins(child(container, 20, alTop, false)), 20);
    EXPECT_EQ(ControlHeightWithMargins(child(container, 20, alNone, true)), 20);
    QWidget plain;
    plain.resize(10, 7);
    SetAlignWithMargins(&plain, true);
    SetControlAlign(&plain, alClient);
    // A widget given no margins of its own reports 3 on each side, so its height of 7 measures 13.
    EXPECT_EQ(ControlMargins(&plain), QMargins(3, 3, 3, 3));
    EXPECT_EQ(ControlHeightWithMargins(&plain), 13);
}

TEST(WidgetMeasuring, AlignedChildrenHeightSumsShownTopAndBottomChildren)
{
    QWidget container;
    child(container, 20, alTop, true);
    child(container, 30, alBottom, false);
    child(container, 40, alClient, false);
    child(container, 50, alLeft, false);
    child(container, 60, alNone, false);
    child(container, 70, alTop, false)->hide();
    QWidget* grandChild = child(*child(container, 0, alNone, false), 80, alTop, false);
    ASSERT_NE(grandChild, nullptr);
    // Only visible direct children aligned top or bottom count: 26 from the first and 30 from the
    // second. The client, left, unaligned and hidden children add nothing, and neither does the
    // grandchild.
    EXPECT_EQ(GetAlignedChildrenHeight(&container), 26 + 30);
}
