/*
 * Computes, hit-tests and draws the eight square resize handles around an item's rectangle, and
 * works out the rectangle a handle drag produces. ResizeHandleRects is the one source of the
 * squares, so the hit test and the drawing agree. A square's index in the array is its handle's
 * enum value, which lets ResizeHandleAt cast the index straight to TRVResizeHandle.
 */
#include "richtext/render/RVResizeHandles.h"

#include <QPainter>
#include <algorithm>

namespace rv {
namespace {

// Side of each square in pixels; because it is odd, subtracting HandleSize / 2 (3) centres the
// square on its point, covering x - 3 to x + 3.
constexpr int HandleSize = 7;

} // namespace

std::array<QRect, 8> ResizeHandleRects(const QRect& item)
{
    const int left = item.left();
    // Right and bottom are one past the last pixel (left + width), unlike QRect::right(), so the
    // right-hand squares centre on the outer edge: left 10, width 20 gives right 30.
    const int right = item.left() + item.width();
    const int top = item.top();
    const int bottom = item.top() + item.height();
    const int middleX = left + item.width() / 2;
    const int middleY = top + item.height() / 2;
    const auto square = [](int x, int y) {
        return QRect(x - HandleSize / 2, y - HandleSize / 2, HandleSize, HandleSize);
    };
    // The order follows the enum, clockwise from the top left, because ResizeHandleAt turns the
    // array index into a handle.
    return {square(left, top),     square(middleX, top),    square(right, top),   square(right, middleY),
            square(right, bottom), square(middleX, bottom), square(left, bottom), square(left, middleY)};
}

TRVResizeHandle ResizeHandleAt(const QRect& item, QPoint point)
{
    const std::array<QRect, 8> rects = ResizeHandleRects(item);
    // The first containing square wins, so on an item small enough for squares to overlap, the
    // earlier handle in clockwise order is chosen.
    for (std::size_t index = 0; index < rects.size(); ++index)
        if (rects[index].contains(point))
            return TRVResizeHandle(index);
    return rvrhNone;
}

QRect ResizedRect(const QRect& item, TRVResizeHandle handle, QPoint delta)
{
    int left = item.left();
    int top = item.top();
    int right = item.left() + item.width();
    int bottom = item.top() + item.height();
    const bool moveLeft = handle == rvrhTopLeft || handle == rvrhLeft || handle == rvrhBottomLeft;
    const bool moveRight = handle == rvrhTopRight || handle == rvrhRight || handle == rvrhBottomRight;
    const bool moveTop = handle == rvrhTopLeft || handle == rvrhTop || handle == rvrhTopRight;
    const bool moveBottom = handle == rvrhBottomLeft || handle == rvrhBottom || handle == rvrhBottomRight;
    // Each moved side stops one pixel short of the opposite side, so at least one pixel is kept:
    // left 10, right 30 and delta.x 25 give left min(35, 29) = 29 and width 1.
    if (moveLeft)
        left = std::min(left + delta.x(), right - 1);
    if (moveRight)
        right = std::max(right + delta.x(), left + 1);
    if (moveTop)
        top = std::min(top + delta.y(), bottom - 1);
    if (moveBottom)
        bottom = std::max(bottom + delta.y(), top + 1);
    return QRect(left, top, right - left, bottom - top);
}

void DrawResizeHandles(QPainter& painter, const QRect& item)
{
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    // Shrinking by one keeps the one-pixel pen's outline inside the square's HandleSize pixels.
    for (const QRect& rect : ResizeHandleRects(item))
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

void DrawResizeOutline(QPainter& painter, const QRect& rect)
{
    painter.save();
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace rv
