/*
 * Declares the enumerations that the picture operations switch on; each value is its position in
 * the list, starting at 0.
 */
#pragma once

// The appearance enumerations of screenshot-editor objects, in their stored order.

enum TPIShapeStyle
{
    pssRectangle,
    pssSquare,
    // ApplyShape supersamples this style and every later one.
    pssRoundRect,
    pssRoundSquare,
    pssEllipse,
    pssCircle,
    pssMask
};

enum TPIMaskAlign
{
    maNone,
    maTile,
    maStretchXY,
    maStretchX,
    maStretchY,
    maAlignTopLeft,
    maAlignBottomLeft,
    maAlignTopRight,
    maAlignBottomRight
};

enum TPITransparencyStyle
{
    ptsNone,
    ptsFlat,
    ptsLinear,
    ptsCircular,
    ptsShapeDither
};

enum TPIAntiAlias
{
    paaNone,
    paaDouble,
    paaTriple,
    paaQuadruple
};
