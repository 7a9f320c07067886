/*
 * Paints a TPILine into its DrawDIB at a supersampling factor. The work picture is filled with a
 * key colour, the line is drawn between two ends placed by the rotation and shortened by each
 * cap's extents, and the caps are drawn on top. Geometry is worked out in image pixels and
 * multiplied by the factor only when painting. Pixels still holding the key colour become
 * transparent before the picture is finished and stored.
 */
#include "formats/PIObjectsPaintSupport.h"
#include "formats/PIPixelOps.h"
#include "gfx/SystemColors.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

int LineRound(double AValue)
{
    return int(delphi::Round(AValue));
}

// Caps 1 to 3 are arrows, 4 to 6 circles and 7 to 9 squares, each small, medium or large.
enum class LineCapKind
{
    None,
    Arrow,
    Circle,
    Square
};

// Any number outside 1..9, such as 0 or 10, means no cap.
LineCapKind CapKind(int ACap)
{
    if (ACap < 1 || ACap > 9)
        return LineCapKind::None;
    return ACap <= 3 ? LineCapKind::Arrow : ACap <= 6 ? LineCapKind::Circle : LineCapKind::Square;
}

// How far the line stops short of its end for the cap; arrows follow the box's proportions.
QPoint CapExtents(int ACap, int ALineWidth, int AWidth, int AHeight)
{
    if (CapKind(ACap) == LineCapKind::None)
        return {};
    // The size step (ACap - 1) % 3 adds 0, 2 or 4: cap 5 at line width 3 gives 3 + 1 + 2 = 6. For
    // an arrow the shorter side is scaled by the box's ratio: cap 2 at width 2 gives 5, and in a
    // 100 x 40 box x stays 5 while y becomes 5 / 100 * 40 = 2.
    const int extent = ALineWidth + 1 + 2 * ((ACap - 1) % 3);
    QPoint extents(extent, extent);
    if (CapKind(ACap) == LineCapKind::Arrow) {
        if (AHeight < AWidth)
            extents.setY(LineRound(double(extents.x()) / AWidth * AHeight));
        else
            extents.setX(LineRound(double(extents.y()) / AHeight * AWidth));
    }
    return extents;
}

struct LineEnds
{
    QPoint start;
    QPoint end;
    QPoint startTip;
    QPoint endTip;
};

// The ends by rotation in image pixels, the line shortened by the caps' extents.
LineEnds PlaceLineEnds(int ARotation, int AWidth, int AHeight, QPoint AStart, QPoint AEnd)
{
    const int w = AWidth;
    const int h = AHeight;
    const int sx = AStart.x(), sy = AStart.y(), ex = AEnd.x(), ey = AEnd.y();
    // Each case is a direction in degrees: 0 runs left to right through the middle row, 45
    // bottom-left to top-right, 90 bottom to top, round to 315, top-left to bottom-right. For 0 in
    // a 65 x 65 box with start extents (5, 5) and no end cap: start (5, 32), end (65, 32), tips
    // (1, 32) and (64, 32). Any other rotation gives four zero points.
    switch (ARotation) {
    case 0:
        return {{sx, h / 2}, {w - ex, h / 2}, {1, h / 2}, {w - 1, h / 2}};
    case 45:
        return {{sx, h - sy}, {w - ex, ey}, {1, h - 1}, {w - 1, 1}};
    case 90:
        return {{w / 2, h - sy}, {w / 2, ey}, {w / 2, h - 1}, {w / 2, 1}};
    case 135:
        return {{w - sx, h - sy}, {ex, ey}, {w - 1, h - 1}, {1, 1}};
    case 180:
        return {{w - sx, h / 2}, {ex, h / 2}, {w - 1, h / 2}, {1, h / 2}};
    case 225:
        return {{w - sx, sy}, {ex, h - ey}, {w - 1, 1}, {1, h - 1}};
    case 270:
        return {{w / 2, sy}, {w / 2, h - ey}, {w / 2, 1}, {w / 2, h - 1}};
    case 315:
        return {{sx, sy}, {w - ex, h - ey}, {1, 1}, {w - 1, h - 1}};
    default:
        return {};
    }
}

// Draws the cap at the end point; an arrow's tip replaces that point, which the caller
// keeps for the other end's direction.
void DrawLineCap(QPainter& APainter, int ACap, int ALineWidth, QPoint& AEndPoint, QPoint ATip, QPoint AOther,
                 QPoint AExtents, int AFactor)
{
    const int f = AFactor;
    switch (CapKind(ACap)) {
    case LineCapKind::None:
        return;
    case LineCapKind::Arrow: {
        AEndPoint = ATip;
        // The direction points from the other end toward the tip, so the barbs, subtracted from
        // the tip, lie back along the line.
        const double direction = std::atan2(double(ATip.y() - AOther.y()), double(ATip.x() - AOther.x()));
        // Cap 2 at line width 3 gives 12 + 9 - 3 = 18 pixels, then scaled by the factor; each barb
        // leaves the tip 0.35 radians to either side of the line.
        const int length = ACap * 6 + ALineWidth * 3 - 3;
        const auto barb = [&](double AAngle) {
            return QPoint(f * ATip.x() - LineRound(length * std::cos(AAngle) * f),
                          f * ATip.y() - LineRound(length * std::sin(AAngle) * f));
        };
        APainter.drawPolygon(
            QPolygon({QPoint(f * ATip.x(), f * ATip.y()), barb(direction + 0.35), barb(direction - 0.35)}));
        return;
    }
    case LineCapKind::Circle:
    case LineCapKind::Square: {
        // The box is centred on the end point and scaled, its right and bottom one pixel in: end
        // (10, 20), extents (6, 6) and factor 2 give (8, 28) to (31, 51).
        const QRect box(
            QPoint((AEndPoint.x() - AExtents.x()) * f, (AEndPoint.y() - AExtents.y()) * f),
            QPoint((AEndPoint.x() + AExtents.x()) * f - 1, (AEndPoint.y() + AExtents.y()) * f - 1));
        if (CapKind(ACap) == LineCapKind::Circle)
            APainter.drawEllipse(box);
        else
            APainter.fillRect(box, APainter.brush());
        return;
    }
    }
}

} // namespace

void TPILine::RepaintSelf()
{
    if (!CanRepaint())
        return;
    const int factor = SupersamplingFactor();
    // Beyond the largest picture a wider line changes nothing but could overflow the sums.
    const int lineWidth = std::clamp(FLineWidth, 0, 1 << 16);
    // The product is formed in 64 bits, so a large object times the factor is not first wrapped in
    // int.
    QImage work = NewPIPicture(qint64(FWidth) * factor, qint64(FHeight) * factor);
    const qint32 lineColor = gfx::colorToRGB(FColor);
    // The key must differ from the line colour, or masking it would erase the line: black is the
    // key unless the line itself is black, then white.
    const qint32 key = lineColor != 0 ? 0 : 0xFFFFFF;
    FillPIPicture(work, key);

    const QPoint startExtents = CapExtents(FStartCap, lineWidth, FWidth, FHeight);
    const QPoint endExtents = CapExtents(FEndCap, lineWidth, FWidth, FHeight);
    LineEnds ends = PlaceLineEnds(FRotation, FWidth, FHeight, startExtents, endExtents);
    const QColor color = gfx::qColorOf(lineColor);
    PaintColorsOnly(work, [&](QPainter& APainter) {
        QPen pen(color, qMax(1, lineWidth), Qt::SolidLine, Qt::RoundCap);
        APainter.setPen(pen);
        // Ends are kept in image pixels and multiplied only here.
        APainter.drawLine(ends.start * factor, ends.end * factor);
        // Caps are outlined with a one-pixel pen and filled in the line colour.
        APainter.setPen(QPen(color, 1));
        APainter.setBrush(color);
        DrawLineCap(APainter, FStartCap, lineWidth, ends.start, ends.startTip, ends.end, startExtents,
                    factor);
        // The start cap ran first, so for an arrow ends.start already holds the start tip and the
        // end arrow aims from there.
        DrawLineCap(APainter, FEndCap, lineWidth, ends.end, ends.endTip, ends.start, endExtents, factor);
    });
    // Pixels equal to the key form the mask that the next step turns transparent.
    const QImage keyMask = MakeKeyMask(work, key);
    ApplyObjectTransparency(work, &keyMask, maNone, pamSet, *this);

    DrawDIB.DIB() = FinishSupersampledPicture(work, factor, lineColor, *this);
}

void TPILine::PaintToParent(TDIBData& AParentDIB, int AXOfs, int AYOfs)
{
    CompositeObject(*this, AParentDIB, AXOfs, AYOfs, true);
}
