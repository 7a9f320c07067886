#pragma once

#include <QPoint>
#include <QRect>
#include <array>

class QPainter;

namespace rv {

// The eight handles around a resizable item: corners and edge middles, clockwise
// from the top left.
enum TRVResizeHandle
{
    rvrhNone = -1,
    rvrhTopLeft,
    rvrhTop,
    rvrhTopRight,
    rvrhRight,
    rvrhBottomRight,
    rvrhBottom,
    rvrhBottomLeft,
    rvrhLeft
};

// The handles' squares around an item's rectangle.
std::array<QRect, 8> ResizeHandleRects(const QRect& item);
// The handle under a point; rvrhNone when none is.
TRVResizeHandle ResizeHandleAt(const QRect& item, QPoint point);
// The item's rectangle after its handle is dragged by delta: the opposite side
// stays; corners change both sizes, edges one; never smaller than one pixel.
QRect ResizedRect(const QRect& item, TRVResizeHandle handle, QPoint delta);
void DrawResizeHandles(QPainter& painter, const QRect& item);
// The outline of the size the item would take while its handle is dragged.
void DrawResizeOutline(QPainter& painter, const QRect& rect);

} // namespace rv
