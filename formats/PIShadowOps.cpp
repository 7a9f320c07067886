/*
 * Paints a shadow into the parent picture, using the object's alpha as the strength of each pixel.
 * With a dither, that alpha is first copied into a larger picture and blurred so the shadow's edge
 * spreads. Each covered parent pixel is then blended toward the shadow colour at the shifted
 * position.
 */
#include "formats/PIShadowOps.h"

#include "formats/PIPixelOps.h"

void PaintShadow(const QImage& picture, QImage& parent, int x, int y, const TPIShadowValues& shadow)
{
    // The border gives the blur room on every side. Left and top subtract it again, so the
    // unblurred centre still lands under the picture.
    const qint64 border = shadow.Dither > 0 ? qint64(shadow.Dither) + 10 : 0;
    QImage spread;
    const QImage* values = &picture;
    if (shadow.Dither > 0) {
        spread = NewPIPicture(picture.width() + 2 * border, picture.height() + 2 * border);
        if (spread.isNull())
            return;
        for (int row = 0; row < picture.height(); ++row) {
            const auto* from = reinterpret_cast<const quint32*>(picture.constScanLine(row));
            auto* to = reinterpret_cast<quint32*>(spread.scanLine(row + int(border))) + border;
            // Each alpha goes into bits 16 to 23, the byte that the painting loop reads back with
            // PIRed.
            for (int column = 0; column < picture.width(); ++column)
                to[column] = quint32(PIAlpha(from[column])) << 16;
        }
        // The radius grows with the pass: Dither 12 gives radius 1 for passes 1 to 9 and radius 2
        // for passes 10 to 12.
        for (int pass = 1; pass <= shadow.Dither; ++pass)
            BlurPIPicture(spread, IntMax(1, pass / 5));
        values = &spread;
    }
    const int left = PIClampCoordinate(qint64(x) + shadow.Shift.x() - border);
    const int top = PIClampCoordinate(qint64(y) + shadow.Shift.y() - border);
    const QRect area = values->rect().intersected(parent.rect().translated(-left, -top));
    const quint32 color = PIPixelOf(shadow.Color);
    for (int row = area.top(); row <= area.bottom(); ++row) {
        const auto* from = reinterpret_cast<const quint32*>(values->constScanLine(row));
        auto* to = reinterpret_cast<quint32*>(parent.scanLine(row + top)) + left;
        for (int column = area.left(); column <= area.right(); ++column) {
            const int value = shadow.Dither > 0 ? PIRed(from[column]) : PIAlpha(from[column]);
            const int strength = IntMulDiv(value, shadow.Intensity, 100) & 0xFF;
            if (strength == 0)
                continue;
            quint32& under = to[column];
            auto mix = [strength](int shade, int base) {
                return (shade * strength + base * (255 - strength)) >> 8;
            };
            under = PIPixel(mix(PIRed(color), PIRed(under)), mix(PIGreen(color), PIGreen(under)),
                            mix(PIBlue(color), PIBlue(under)), PIAlpha(under));
        }
    }
}
