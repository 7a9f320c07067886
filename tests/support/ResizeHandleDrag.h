#pragma once

#include "richtext/view/EditorControl.h"

#include <QTest>

// Selects the item and drags the resize handle at its bottom-right corner by Offset with
// the mouse; returns the item's rectangle before the drag.
inline QRect DragResizeHandle(rv::EditorControl& View, int ItemNo, QPoint Offset)
{
    View.SetSelectionBounds(ItemNo, 0, ItemNo, 1);
    const QRect before = View.GetItemClientRect(View.RVData(), ItemNo);
    const QPoint corner = before.topLeft() + QPoint(before.width(), before.height());
    QTest::mousePress(View.viewport(), Qt::LeftButton, {}, corner);
    QTest::mouseMove(View.viewport(), corner + Offset);
    QTest::mouseRelease(View.viewport(), Qt::LeftButton, {}, corner + Offset);
    return before;
}
