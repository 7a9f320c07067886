#pragma once

#include <QPoint>
#include <QRect>

// A rectangle as the desktop's drawing calls take it: the right and bottom edges lie just
// outside, so (0, 0, 10, 5) is 10 pixels wide and a point on the right edge is not inside.
struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr TRect() = default;
    constexpr TRect(int ALeft, int ATop, int ARight, int ABottom)
        : Left(ALeft), Top(ATop), Right(ARight), Bottom(ABottom)
    {}

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(const QPoint& P) const
    {
        return P.x() >= Left && P.x() < Right && P.y() >= Top && P.y() < Bottom;
    }
    constexpr bool Intersects(const TRect& R) const
    {
        return Left < R.Right && R.Left < Right && Top < R.Bottom && R.Top < Bottom;
    }
    // Left above right and top above bottom swapped into order.
    constexpr TRect Normalized() const
    {
        return TRect(Left < Right ? Left : Right, Top < Bottom ? Top : Bottom, Left < Right ? Right : Left,
                     Top < Bottom ? Bottom : Top);
    }
    constexpr TRect Offset(int DX, int DY) const
    {
        return TRect(Left + DX, Top + DY, Right + DX, Bottom + DY);
    }
    // Grows by DX on the left and the right and by DY on the top and the bottom.
    constexpr TRect Inflate(int DX, int DY) const
    {
        return TRect(Left - DX, Top - DY, Right + DX, Bottom + DY);
    }

    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    static TRect FromQRect(const QRect& R)
    {
        return TRect(R.left(), R.top(), R.left() + R.width(), R.top() + R.height());
    }

    friend constexpr bool operator==(const TRect& A, const TRect& B)
    {
        return A.Left == B.Left && A.Top == B.Top && A.Right == B.Right && A.Bottom == B.Bottom;
    }
};
