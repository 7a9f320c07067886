#pragma once

#include <QRect>
#include <vector>

namespace rv {

// The floating rectangle items of one paragraph, beside which its lines wrap, in
// paragraph coordinates.
class TRVFloatArea
{
public:
    // Lines and floats stay between left and right.
    TRVFloatArea(int left, int right) : FLeft(left), FRight(right) {}

    // The first top at or below the given one where a line with the indent has room
    // beside the floats; floats that end above it no longer narrow the lines.
    int RoomAt(int top, int indent);
    // The left and right edges of the room for a line at the last RoomAt top.
    int Left() const;
    int Right() const;
    // Puts a float at the left or right edge of the room, from the top down.
    QRect Place(bool atLeft, QSize size, int top);
    // The lowest bottom of every float placed.
    int Bottom() const { return FBottom; }

private:
    struct TFloat
    {
        QRect Rect;
        bool AtLeft = true;

        int Bottom() const { return Rect.y() + Rect.height(); }
    };

    void Retire(int top);

    int FLeft;
    int FRight;
    int FBottom = 0;
    std::vector<TFloat> FActive;
};

} // namespace rv
