/*
 * Tracks the floats that still stand beside the current line. RoomAt drops floats ending at or
 * above a top and, while no width remains, moves down to the nearest float bottom. Left and Right
 * narrow the paragraph edges by the active floats; Place puts a new float against them and raises
 * Bottom.
 */
#include "richtext/model/RVFloatArea.h"

#include <algorithm>

namespace rv {

int TRVFloatArea::RoomAt(int top, int indent)
{
    Retire(top);
    // E.g. edges 0 and 100, a left float 100 wide ending at 50: top 10 has no width, so top
    // becomes 50 and the float retires. The loop also ends once no floats remain.
    while (!FActive.empty() && Right() - Left() - indent <= 0) {
        top = std::min_element(FActive.begin(), FActive.end(), [](const TFloat& a, const TFloat& b) {
                  return a.Bottom() < b.Bottom();
              })->Bottom();
        Retire(top);
    }
    return top;
}

int TRVFloatArea::Left() const
{
    int left = FLeft;
    for (const TFloat& active : FActive)
        if (active.AtLeft)
            left = std::max(left, active.Rect.x() + active.Rect.width());
    return left;
}

int TRVFloatArea::Right() const
{
    int right = FRight;
    for (const TFloat& active : FActive)
        if (!active.AtLeft)
            right = std::min(right, active.Rect.x());
    return right;
}

QRect TRVFloatArea::Place(bool atLeft, QSize size, int top)
{
    const QRect rect(QPoint(atLeft ? Left() : Right() - size.width(), top), size);
    FActive.push_back({rect, atLeft});
    FBottom = std::max(FBottom, rect.y() + rect.height());
    return rect;
}

void TRVFloatArea::Retire(int top)
{
    std::erase_if(FActive, [top](const TFloat& active) { return active.Bottom() <= top; });
}

} // namespace rv
