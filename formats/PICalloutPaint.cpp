/*
 * Paints a callout, a body with a pointer, at a supersampled scale. MeasureCallout places the body
 * and the pointer triangle, and CalloutRegion turns them into the area to paint in work pixels.
 * RepaintSelf fills that area over a key colour, takes the key mask, and draws the border band
 * from RegionFrame and then the text. It applies transparency and passes the work picture to
 * FinishSupersampledPicture.
 */
#include "formats/PIObjectsPaintSupport.h"
#include "formats/PIPixelOps.h"
#include "gfx/SystemColors.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double CalloutRadians(double ADegrees)
{
    return ADegrees * std::numbers::pi / 180;
}

// Clamps before rounding, so very large products from a large offset stay within range.
int CalloutRound(double AValue)
{
    return PIClampCoordinate(delphi::Round(std::clamp(AValue, -1e9, 1e9)));
}

// The body box and the pointer's three corners in image pixels (the tip first).
struct CalloutGeometry
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool pointer = false;
    // The body edges are in picture pixels, while the corners are already multiplied by the
    // supersampling factor.
    QPoint corners[3];
};

// The pointer's tip lies beyond the body in its direction; where it leaves the picture,
// the body shrinks to make room and the tip stays on the edge.
CalloutGeometry MeasureCallout(int AWidth, int AHeight, int ADirection, int AOffset, int AFactor)
{
    CalloutGeometry geometry;
    geometry.right = AWidth;
    geometry.bottom = AHeight;
    if (AOffset < 1)
        return geometry;
    // Reflects the direction because y grows downward. Direction 90 gives angle 270, whose sine is
    // -1, so the tip lies above the centre.
    const double angle = 360.0 - ADirection;
    // The tip sits (offset+100)/100 of the half-size away from the centre. With width 200, offset
    // 50 and direction 0, tipX is 150 + 100 = 250.
    int tipX =
        CalloutRound(std::cos(CalloutRadians(angle)) * (AWidth / 200.0 * (AOffset + 100.0))) + AWidth / 2;
    int tipY =
        CalloutRound(std::sin(CalloutRadians(angle)) * (AHeight / 200.0 * (AOffset + 100.0))) + AHeight / 2;
    if (tipX > AWidth) {
        // With tipX 250 and width 200, the right edge becomes round(40000 / 250) = 160 and the tip
        // sits on the edge at 200.
        geometry.right = CalloutRound(double(AWidth) * AWidth / tipX);
        tipX = AWidth;
    } else if (tipX < 0) {
        geometry.left = geometry.right - CalloutRound(double(AWidth) * AWidth / (std::abs(tipX) + AWidth));
        tipX = 0;
    }
    if (tipY > AHeight) {
        geometry.bottom = CalloutRound(double(AHeight) * AHeight / tipY);
        tipY = AHeight;
    } else if (tipY < 0) {
        geometry.top = geometry.bottom - CalloutRound(double(AHeight) * AHeight / (std::abs(tipY) + AHeight));
        tipY = 0;
    }
    double back = angle - 180;
    if (back < 0)
        back += 360;
    // Half the base angle in radians, narrower for longer pointers: offset 50 gives about 0.279.
    const double spread = 0.35 - AOffset / 700.0;
    // Base corners lie half the unclamped centre-to-tip distance back from the tip. They are
    // measured in picture pixels and then scaled by the factor.
    const auto baseCorner = [&](double ARadians) {
        return QPoint(AFactor * tipX +
                          AFactor * CalloutRound(std::cos(ARadians) * (AWidth / 400.0 * (AOffset + 100.0))),
                      AFactor * CalloutRound(std::sin(ARadians) * (AHeight / 400.0 * (AOffset + 100.0))) +
                          AFactor * tipY);
    };
    geometry.pointer = true;
    geometry.corners[0] = QPoint(AFactor * tipX, AFactor * tipY);
    geometry.corners[1] = baseCorner(CalloutRadians(back) + spread);
    geometry.corners[2] = baseCorner(CalloutRadians(back) - spread);
    return geometry;
}

QRegion RoundedRegion(const QRect& ABox, int ACornerWidth, int ACornerHeight)
{
    QPainterPath path;
    // Corner sizes arrive as full widths and are halved into radii. The region is a polygon
    // approximation of the curve.
    path.addRoundedRect(QRectF(ABox), ACornerWidth / 2.0, ACornerHeight / 2.0);
    return QRegion(path.toFillPolygon().toPolygon());
}

// The area a callout paints, in work pixels.
QRegion CalloutRegion(TPICalloutShape AShape, const CalloutGeometry& AGeometry, int AFactor,
                      const QRect& AWorkArea)
{
    const QRect body(AFactor * AGeometry.left, AFactor * AGeometry.top,
                     AFactor * (AGeometry.right - AGeometry.left),
                     AFactor * (AGeometry.bottom - AGeometry.top));
    QRegion region;
    switch (AShape) {
    case csRectangle:
        region = QRegion(body);
        break;
    case csRoundRect:
        // The corner size is a sixth of the body's size, divided before scaling: a body 120 pixels
        // wide gives 20 times the factor.
        region = RoundedRegion(body, AFactor * ((AGeometry.right - AGeometry.left) / 6),
                               AFactor * ((AGeometry.bottom - AGeometry.top) / 6));
        break;
    case csEllipse:
    case csBubble:
        region = QRegion(body, QRegion::Ellipse);
        break;
    }
    if (!AGeometry.pointer)
        return region;
    if (AShape == csBubble) {
        const QPoint tip = AGeometry.corners[0];
        // A bubble replaces the triangle with two ellipses. One is a small ellipse 10 work pixels
        // across at the tip, not scaled by the factor. The other is a 40 by 30 picture-pixel
        // ellipse at the body's bottom-left.
        region += QRegion(QRect(QPoint(tip.x(), tip.y() - 10), QPoint(tip.x() + 10, tip.y())).normalized(),
                          QRegion::Ellipse);
        region += QRegion(
            QRect(AFactor * AGeometry.left, AFactor * (AGeometry.bottom - 30), AFactor * 40, AFactor * 30),
            QRegion::Ellipse);
        return region;
    }
    // Cut to the work picture first: Qt's region code copes badly with far-away corners.
    const QPolygonF pointer(
        {QPointF(AGeometry.corners[0]), QPointF(AGeometry.corners[1]), QPointF(AGeometry.corners[2])});
    return region + QRegion(pointer.intersected(QPolygonF(QRectF(AWorkArea))).toPolygon(), Qt::OddEvenFill);
}

// The band of the region within the given distance of its edge.
QRegion RegionFrame(const QRegion& ARegion, int AThickness)
{
    // Shrinks the region: a point stays only if the points that distance left, right, above and
    // below are all inside. A 100-wide rectangle with thickness 3 keeps a 94-wide core, leaving a
    // 3-pixel band on each side.
    QRegion inner = ARegion;
    for (const QPoint& shift :
         {QPoint(AThickness, 0), QPoint(-AThickness, 0), QPoint(0, AThickness), QPoint(0, -AThickness)})
        inner &= ARegion.translated(shift);
    return ARegion - inner;
}

} // namespace

void TPICallout::RepaintSelf()
{
    if (!CanRepaint())
        return;
    const int factor = SupersamplingFactor();
    const CalloutGeometry geometry =
        MeasureCallout(FWidth, FHeight, FPointerDirection, FPointerOffset, factor);
    QImage work = NewPIPicture(qint64(FWidth) * factor, qint64(FHeight) * factor);
    const QRegion region = CalloutRegion(FCalloutShape, geometry, factor, work.rect());
    // The key is a colour that neither the fill nor the border can take; system colours
    // count as drawn.
    const qint32 fillColor = gfx::colorToRGB(FFillColor);
    const qint32 borderColor = gfx::colorToRGB(FBorderColor);
    // A fill of 0 gives a white key. Otherwise the key is black, unless the border is 0, in which
    // case it is 0x0000FF.
    const qint32 key = fillColor == 0 ? 0xFFFFFF : borderColor != 0 ? 0 : 0x0000FF;
    FillPIPicture(work, key);
    PaintColorsOnly(work, [&](QPainter& APainter) {
        APainter.setClipRegion(region);
        APainter.fillRect(work.rect(), gfx::qColorOf(fillColor));
    });
    // Taken before the border and text are drawn, so only the fill decides which pixels still hold
    // the key.
    const QImage keyMask = MakeKeyMask(work, key);

    PaintColorsOnly(work, [&](QPainter& APainter) {
        if (FBorderWidth > 0) {
            // The border width is used in work pixels, not multiplied by the factor.
            APainter.setClipRegion(RegionFrame(region, FBorderWidth));
            APainter.fillRect(work.rect(), gfx::qColorOf(borderColor));
            APainter.setClipping(false);
        }
        if (FLines.Lines.isEmpty())
            return;
        const int bodyWidth = geometry.right - geometry.left;
        const int bodyHeight = geometry.bottom - geometry.top;
        // The text margin is a twentieth of the body for rectangles and a sixth for ellipses and
        // bubbles. A 120 by 60 ellipse body gets margins of 20 and 10.
        const int divisor = FCalloutShape == csRectangle || FCalloutShape == csRoundRect ? 20 : 6;
        const int marginX = bodyWidth / divisor;
        const int marginY = bodyHeight / divisor;
        const QRect textBox(
            QPoint(factor * (geometry.left + marginX), factor * (geometry.top + marginY)),
            QPoint(factor * (geometry.right - marginX) - 1, factor * (geometry.bottom - marginY) - 1));
        APainter.setRenderHint(QPainter::TextAntialiasing, true);
        APainter.setFont(PIFontOf(FFont, factor));
        APainter.setPen(gfx::qColorOf(FFont.Color));
        APainter.drawText(textBox, PIHorizontalAlignment(FAlignment) | Qt::AlignTop | Qt::TextWordWrap,
                          FLines.Lines.join(QLatin1Char('\n')));
    });
    ApplyObjectTransparency(work, &keyMask, maNone, pamSet, *this);

    DrawDIB.DIB() = FinishSupersampledPicture(work, factor, fillColor, *this);
}

void TPICallout::PaintToParent(TDIBData& AParentDIB, int AXOfs, int AYOfs)
{
    CompositeObject(*this, AParentDIB, AXOfs, AYOfs, true);
}
