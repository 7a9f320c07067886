#pragma once

#include "gfx/TRect.h"

// The box of a laid-out element in pixels, y downwards: Height above the baseline,
// Depth below it.
struct TLayoutData
{
    int Height = 0;
    int Depth = 0;
    int Width = 0;
    int ItalicCorrection = 0;

    void Empty() { *this = TLayoutData(); }
    // The box around the baseline origin; a negative width lies left of it.
    TRect AsRect() const;
    bool IsEqual(const TLayoutData& AData) const;
};

// A point in the float coordinates of smoothed drawing.
struct TFloatPoint
{
    float X = 0;
    float Y = 0;

    static TFloatPoint Create(float AX, float AY) { return {AX, AY}; }
    void Offset(int ADX, int ADY);
};

// The union of two rectangles, where a rectangle of four zero coordinates counts as empty.
TRect UnionRectEx(const TRect& A, const TRect& B);
TRect InflateRectVert(const TRect& ARect, int AMargin);
