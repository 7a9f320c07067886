#pragma once

#include <QImage>
#include <QPoint>

// The values of an object's shadow that its painting reads.
struct TPIShadowValues
{
    // How far the shadow falls from the object, as the shadow's direction and offset give it.
    QPoint Shift;
    // A colour value, red in the low byte; system colours are resolved.
    qint32 Color = 0;
    int Intensity = 0;
    int Dither = 0;
};

// Darkens the parent under the object's picture at (x, y), shifted: by the picture's alpha,
// blurred by the dither, scaled by the intensity in percent. The parent keeps its alpha.
void PaintShadow(const QImage& picture, QImage& parent, int x, int y, const TPIShadowValues& shadow);
