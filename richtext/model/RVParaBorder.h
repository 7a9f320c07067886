#pragma once

#include "richtext/model/RVColor.h"
#include "richtext/model/RVParaProperty.h"

namespace rv {

enum TRVBorderStyle
{
    rvbNone,
    rvbSingle,
    rvbDouble,
    rvbTriple,
    rvbThickInside,
    rvbThickOutside
};

struct TRVRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    friend bool operator==(const TRVRect&, const TRVRect&) = default;
};

struct TRVBooleanRect
{
    bool Left = true;
    bool Top = true;
    bool Right = true;
    bool Bottom = true;

    void SetAll(bool value) { Left = Top = Right = Bottom = value; }
    friend bool operator==(const TRVBooleanRect&, const TRVBooleanRect&) = default;
};

// The border drawn around a paragraph.
struct TRVBorder
{
    TRVBorderStyle Style = rvbNone;
    int Width = 1;
    int InternalWidth = 1;
    TColor Color = clWindowText;
    TRVBooleanRect VisibleBorders;
    TRVRect BorderOffsets;

    // Equal but for the border properties (rvpiBorder_...) in the ignore list.
    bool IsEqual(const TRVBorder& Value, const TRVParaInfoProperties& IgnoreList) const;
};

// The background filled behind a paragraph.
struct TRVBackgroundRect
{
    TColor Color = clNone;
    TRVRect BorderOffsets;

    // Equal but for the background properties (rvpiBackground_...) in the ignore list.
    bool IsEqual(const TRVBackgroundRect& Value, const TRVParaInfoProperties& IgnoreList) const;
};

} // namespace rv
