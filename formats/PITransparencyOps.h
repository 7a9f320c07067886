#pragma once

#include "formats/PIObjects.h"

#include <QImage>

// How ApplyTransparency writes its value: replace the alpha, or scale the existing alpha.
enum TPIAlphaMode
{
    pamSet,
    pamMultiply
};

// The values of an object's transparency that the alpha computation reads.
struct TPITransparencyValues
{
    TPITransparencyStyle Style = ptsNone;
    int Bias = 0;
    int EndValue = 0;
    int Offset = 0;
    int Direction = 0;
};

// Computes every pixel's alpha from the mask (its red channel; 255 everywhere without one),
// laid out by the alignment when its size differs, shaped by the transparency when given.
void ApplyTransparency(QImage& picture, const QImage* mask, TPIMaskAlign align, TPIAlphaMode mode,
                       const TPITransparencyValues* transparency);
