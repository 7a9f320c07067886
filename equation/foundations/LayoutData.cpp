/*
 * Turns a layout box into a rectangle around the baseline origin, and unites rectangles so that a
 * rectangle of four zero coordinates counts as empty.
 */
#include "equation/foundations/LayoutData.h"

#include <algorithm>

namespace {

bool LayoutIsZeroRect(const TRect& ARect)
{
    return ARect.Left == 0 && ARect.Top == 0 && ARect.Right == 0 && ARect.Bottom == 0;
}

} // namespace

TRect TLayoutData::AsRect() const
{
    // Height 10, Depth 3 and Width -5 give Left -5, Top -10, Right 0 and Bottom 3, so Left never
    // exceeds Right whatever the sign of Width.
    return TRect(std::min(Width, 0), -Height, std::max(Width, 0), Depth);
}

bool TLayoutData::IsEqual(const TLayoutData& AData) const
{
    return Height == AData.Height && Depth == AData.Depth && Width == AData.Width &&
           ItalicCorrection == AData.ItalicCorrection;
}

void TFloatPoint::Offset(int ADX, int ADY)
{
    X += float(ADX);
    Y += float(ADY);
}

TRect UnionRectEx(const TRect& A, const TRect& B)
{
    if (LayoutIsZeroRect(A))
        return B;
    if (LayoutIsZeroRect(B))
        return A;
    return TRect(std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                 std::max(A.Bottom, B.Bottom));
}

TRect InflateRectVert(const TRect& ARect, int AMargin)
{
    return TRect(ARect.Left, ARect.Top - AMargin, ARect.Right, ARect.Bottom + AMargin);
}
