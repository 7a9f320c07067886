#pragma once

#include "formats/PIObjects.h"

#include <QImage>

// The values of an object's shape that the outline clipping reads.
struct TPIShapeValues
{
    TPIShapeStyle Style = pssRectangle;
    int PenWidth = 0;
    // A colour value, red in the low byte; system colours are resolved.
    qint32 PenColor = 0;
    bool InvertMask = false;
    int RotationAngle = 0;
};

// Clips the picture to the shape's outline, supersampled by the anti-alias setting from
// the rounded styles on: the outline is painted in the pen colour (or keeps the picture's
// colours for a pen narrower than 1), the inside stays opaque when keepInside is set, and
// everything else becomes transparent.
void ApplyShape(QImage& picture, const TPIShapeValues& shape, bool keepInside, TPIAntiAlias antiAlias);
