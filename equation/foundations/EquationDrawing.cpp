/*
 * Implements the drawing methods of TEquationLayoutInfo on a QPainter, along with the outline of
 * the rounded rectangle. Each method first asks ActivePainter, so without a painter, or with an
 * inactive one, nothing is drawn. Strokes run inside TMathPainterScope, which saves the painter,
 * sets antialiasing, clears the brush, shifts by half a pixel, and restores everything when it
 * goes out of scope. Rectangle fills instead save and restore the painter themselves, without the
 * shift. Pens come from MathPen. Arrow heads are drawn by DrawMathArrowHead with the current pen
 * made solid.
 */
#include "equation/foundations/EquationDrawing.h"

#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/TeXSize.h"
#include "gfx/SystemColors.h"

#include <QLineF>
#include <QPainter>
#include <QPen>
#include <algorithm>

namespace {

// The engine's coordinates put a pixel's centre on whole numbers, Qt's on the half: a
// 2-pixel rule at y = 10.5 must cover rows 10 and 11.
constexpr qreal MathPixelCentreOffset = 0.5;
// High enough that the narrow tips of arrow heads stay pointed.
constexpr qreal MathMiterLimit = 10;
// The arrow head of a line is 0.7 times as wide as it is long.
constexpr double MathArrowWidthRatio = 0.7;

// Draws in the engine's coordinates, smoothed or not, and gives the painter back as it
// was found.
class TMathPainterScope
{
public:
    // save() runs before any change, so the restore() in the destructor undoes the hint, brush and
    // translation, as well as any pen the caller sets inside the scope.
    TMathPainterScope(QPainter& APainter, bool ASmooth) : FPainter(APainter)
    {
        FPainter.save();
        FPainter.setRenderHint(QPainter::Antialiasing, ASmooth);
        FPainter.setBrush(Qt::NoBrush);
        FPainter.translate(MathPixelCentreOffset, MathPixelCentreOffset);
    }
    ~TMathPainterScope() { FPainter.restore(); }
    // Copying is forbidden so that each save() is matched by exactly one restore().
    TMathPainterScope(const TMathPainterScope&) = delete;
    TMathPainterScope& operator=(const TMathPainterScope&) = delete;

private:
    QPainter& FPainter;
};

QPainter* ActivePainter(const TDrawContext& ADC)
{
    // Null both when there is no painter and when the painter has not begun on a device.
    return ADC.Painter && ADC.Painter->isActive() ? ADC.Painter : nullptr;
}

// Dashes and dots in units of the pen width, with flat ends.
QPen MathPen(TMathColor AColor, qreal AWidth, TMatrixLineStyle AStyle)
{
    QPen pen(MathDrawingColor(AColor), AWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(MathMiterLimit);
    // Any other style, solid included, keeps the solid line.
    if (AStyle == mlsDashLine)
        pen.setDashPattern({3, 1});
    else if (AStyle == mlsDotLine)
        pen.setDashPattern({1, 1});
    return pen;
}

// An open arrow head: two solid barbs back from the tip, ALength along the line and
// AWidth across it, in pixels.
void DrawMathArrowHead(QPainter& APainter, const QPointF& AFrom, const QPointF& ATip, qreal ALength,
                       qreal AWidth)
{
    const QLineF line(AFrom, ATip);
    // A zero-length line has no direction, and the division below would divide by zero, so nothing
    // is drawn.
    if (line.length() == 0 || ALength <= 0)
        return;
    // A unit vector along the line, and its perpendicular. Example: from (0,0) to (10,0) with
    // length 3 and width 2, the base is (7,0) and the barbs are (7,1), (10,0) and (7,-1).
    const QPointF direction = (ATip - AFrom) / line.length();
    const QPointF across(-direction.y(), direction.x());
    const QPointF base = ATip - direction * ALength;
    QPen pen = APainter.pen();
    // The head stays solid even on a dashed line. The pen change lasts until the caller's painter
    // scope restores.
    pen.setStyle(Qt::SolidLine);
    APainter.setPen(pen);
    const QPointF barbs[] = {base + across * (AWidth / 2), ATip, base - across * (AWidth / 2)};
    APainter.drawPolyline(barbs, 3);
}

QPointF ToQPointF(const TFloatPoint& APoint)
{
    return QPointF(APoint.X, APoint.Y);
}

QRectF MathBoxOf(const TFloatPoint& APoint1, const TFloatPoint& APoint2)
{
    const qreal left = std::min(APoint1.X, APoint2.X);
    const qreal top = std::min(APoint1.Y, APoint2.Y);
    // The box is normalised, so either pair of opposite corners may be passed in any order.
    return QRectF(left, top, std::max(APoint1.X, APoint2.X) - left, std::max(APoint1.Y, APoint2.Y) - top);
}

} // namespace

// The engine's "default" and "none" values are not system colours and keep their bytes.
QColor MathDrawingColor(TMathColor AColor, int AAlpha)
{
    // Reads the red value from the low byte, green from the second byte and blue from the third.
    const qint32 rgb = gfx::colorToRGB(AColor);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF, AAlpha);
}

double MathRoundedCornerDiameter(double AWidth, double AHeight, int AThickness)
{
    // Example: thickness 4 gives 12. A width of 10 narrows it to 9, and a later height of 5
    // narrows it to 4. The height test uses the already narrowed value. For boxes under one pixel
    // the result can be zero or negative, which makes MathRoundedRectPath add no arcs.
    double d = 3.0 * AThickness;
    if (d > AWidth)
        d = AWidth - 1;
    if (AHeight < d)
        d = AHeight - 1;
    return d;
}

QPainterPath MathRoundedRectPath(const TFloatPoint& APoint1, const TFloatPoint& APoint2, int AThickness)
{
    const QRectF box = MathBoxOf(APoint1, APoint2);
    const qreal x = box.left();
    const qreal y = box.top();
    const qreal w = box.width();
    const qreal h = box.height();
    const qreal d = MathRoundedCornerDiameter(w, h, AThickness);
    QPainterPath path;
    // Angles run clockwise on the screen here and counter-clockwise in Qt. A corner
    // without size adds no arc, only the lines.
    auto addArc = [&path, d](qreal ALeft, qreal ATop, qreal AStart) {
        if (d <= 0)
            return;
        const QRectF square(ALeft, ATop, d, d);
        // Only the first arc moves to its own start. Each later arcTo draws a straight line from
        // the current point to its arc, which forms the top, right and bottom sides.
        if (path.elementCount() == 0)
            path.arcMoveTo(square, -AStart);
        path.arcTo(square, -AStart, -90);
    };
    // Corners in order: top-left, top-right, bottom-right, bottom-left.
    addArc(x, y, 180);
    addArc(x + w - d, y, 270);
    addArc(x + w - d, y + h - d, 0);
    addArc(x, y + h - d, 90);
    // With no arcs there is no current point yet, so the left side has to start with a move.
    if (path.elementCount() == 0)
        path.moveTo(x, y + h - d);
    else
        path.lineTo(x, y + h - d);
    // The left side ends at y + d/2, the start point of the top-left arc, which closes the
    // outline. With no arcs the path holds only this side.
    path.lineTo(x, y + d / 2);
    return path;
}

void TEquationLayoutInfo::FillRectByColor(const TRect& ARect, TMathColor AColor) const
{
    QPainter* painter = ActivePainter(DC);
    if (!painter || ARect.IsEmpty())
        return;
    painter->save();
    // Fills are drawn without antialiasing and without the half-pixel shift, so integer rectangle
    // edges stay on pixel boundaries.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(ARect.ToQRect(), MathDrawingColor(AColor));
    painter->restore();
}

void TEquationLayoutInfo::FillRectAlphaByColor(const TRect& ARect, TMathColor AColor, quint8 Alpha) const
{
    QPainter* painter = ActivePainter(DC);
    if (!painter || ARect.IsEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(ARect.ToQRect(), MathDrawingColor(AColor, Alpha));
    painter->restore();
}

void TEquationLayoutInfo::AddHorzLinePath(const TRect& ARect, QPainterPath& APath)
{
    // Example: Top 10 and Bottom 12 give 10 - (-1)/2 = 10.5, the middle of rows 10 and 11.
    const qreal y = ARect.Top - (ARect.Top - ARect.Bottom + 1) / 2.0;
    APath.moveTo(ARect.Right, y);
    APath.lineTo(ARect.Left, y);
}

void TEquationLayoutInfo::AddVertLinePath(const TRect& ARect, QPainterPath& APath)
{
    // Example: Left 4 and Right 7 give 4 + 2/2 = 5, the middle column of 4, 5 and 6.
    const qreal x = ARect.Left + (ARect.Right - ARect.Left - 1) / 2.0;
    APath.moveTo(x, ARect.Bottom);
    APath.lineTo(x, ARect.Top);
}

void TEquationLayoutInfo::AddLinePath(const TFloatPoint& APoint1, const TFloatPoint& APoint2,
                                      QPainterPath& APath)
{
    APath.moveTo(ToQPointF(APoint1));
    APath.lineTo(ToQPointF(APoint2));
}

void TEquationLayoutInfo::DrawHorzLine(const TRect& ARect, TMathColor AColor, TMatrixLineStyle AStyle) const
{
    // A solid rule is filled exactly through FillRectByColor, with no pen ends to round or dash.
    if (ARect.Height() <= 0 || AStyle == mlsNoLine)
        return;
    if (AStyle == mlsSolidLine)
        return FillRectByColor(ARect, AColor);
    QPainter* painter = ActivePainter(DC);
    if (!painter)
        return;
    TMathPainterScope scope(*painter, false);
    // The pen is as wide as the rectangle is high, so the dashed stroke covers the rule's rows.
    painter->setPen(MathPen(AColor, ARect.Height(), AStyle));
    const qreal y = ARect.Top - (ARect.Top - ARect.Bottom + 1) / 2.0;
    painter->drawLine(QPointF(ARect.Left, y), QPointF(ARect.Right, y));
}

void TEquationLayoutInfo::DrawVertLine(const TRect& ARect, TMathColor AColor, TMatrixLineStyle AStyle) const
{
    if (ARect.Width() <= 0 || AStyle == mlsNoLine)
        return;
    if (AStyle == mlsSolidLine)
        return FillRectByColor(ARect, AColor);
    QPainter* painter = ActivePainter(DC);
    if (!painter)
        return;
    TMathPainterScope scope(*painter, false);
    painter->setPen(MathPen(AColor, ARect.Width(), AStyle));
    const qreal x = ARect.Left + (ARect.Right - ARect.Left - 1) / 2.0;
    painter->drawLine(QPointF(x, ARect.Top), QPointF(x, ARect.Bottom));
}

void TEquationLayoutInfo::DrawLine(const TFloatPoint& APoint1, const TFloatPoint& APoint2, int AThickness,
                                   TMathColor AColor, TMatrixLineStyle ALineStyle,
                                   const TMathSizeEx& AMathSizeEx, TEquationManager& AManager,
                                   TMathStyle AStyle, TMathSize AMathSize, bool ADrawEndArrow) const
{
    QPainter* painter = ActivePainter(DC);
    if (!painter || ALineStyle == mlsNoLine)
        return;
    // Thickness is at least 1, so a zero or negative value still draws a visible line.
    const int thickness = std::max(AThickness, 1);
    TMathPainterScope scope(*painter, true);
    painter->setPen(MathPen(AColor, thickness, ALineStyle));
    painter->drawLine(ToQPointF(APoint1), ToQPointF(APoint2));
    if (!ADrawEndArrow)
        return;
    // The arrow head goes at APoint2, pointing away from APoint1.
    const qreal arrowSize =
        TTeXSize::GetSize(0.7, sdEx).Size(*this, AManager, AStyle, AMathSize, AMathSizeEx);
    DrawMathArrowHead(*painter, ToQPointF(APoint1), ToQPointF(APoint2), arrowSize,
                      MathArrowWidthRatio * arrowSize);
}

void TEquationLayoutInfo::DrawSpaceArrow(const QPoint& APoint1, const QPoint& APoint2, int AThickness,
                                         TMathColor AColor) const
{
    QPainter* painter = ActivePainter(DC);
    if (!painter)
        return;
    const int thickness = std::max(AThickness, 1);
    // The head's size is given in pen widths.
    const qreal headSize = std::max(thickness, 2) / 2.0 * thickness;
    TMathPainterScope scope(*painter, true);
    painter->setPen(MathPen(AColor, thickness, mlsSolidLine));
    painter->drawLine(APoint1, APoint2);
    DrawMathArrowHead(*painter, APoint1, APoint2, headSize, headSize);
}

void TEquationLayoutInfo::DrawOpenBox(const QPoint& APoint1, const QPoint& APoint2, TMathColor AColor,
                                      int AThickness, bool AShowArrow) const
{
    QPainter* painter = ActivePainter(DC);
    if (!painter)
        return;
    const int thickness = std::max(AThickness, 1);
    const qreal headSize = std::max(thickness, 2) / 2.0 * thickness;
    // Points run around three sides. The side from the last corner back to the first is left open,
    // and the optional head points along the last side toward that opening.
    const QPointF corners[] = {APoint1, QPointF(APoint1.x(), APoint2.y()), APoint2,
                               QPointF(APoint2.x(), APoint1.y())};
    TMathPainterScope scope(*painter, true);
    painter->setPen(MathPen(AColor, thickness, mlsSolidLine));
    painter->drawPolyline(corners, 4);
    if (AShowArrow)
        DrawMathArrowHead(*painter, corners[2], corners[3], headSize, headSize);
}

void TEquationLayoutInfo::DrawEllipse(const TFloatPoint& APoint1, const TFloatPoint& APoint2, int AThickness,
                                      TMathColor AColor) const
{
    QPainter* painter = ActivePainter(DC);
    if (!painter)
        return;
    TMathPainterScope scope(*painter, true);
    // Unlike the line methods, the thickness is not clamped here. In Qt a pen width of 0 draws a
    // one-pixel cosmetic outline.
    painter->setPen(MathPen(AColor, AThickness, mlsSolidLine));
    painter->drawEllipse(MathBoxOf(APoint1, APoint2));
}

void TEquationLayoutInfo::DrawRoundedRect(const TFloatPoint& APoint1, const TFloatPoint& APoint2,
                                          int AThickness, TMathColor AColor) const
{
    DrawPath(AThickness, AColor, MathRoundedRectPath(APoint1, APoint2, AThickness));
}

void TEquationLayoutInfo::FillPath(TMathColor AColor, const QPainterPath& APath) const
{
    QPainter* painter = ActivePainter(DC);
    if (!painter)
        return;
    TMathPainterScope scope(*painter, true);
    // Paths are filled antialiased and shifted by half a pixel, matching strokes of the same path.
    painter->fillPath(APath, MathDrawingColor(AColor));
}

void TEquationLayoutInfo::DrawPath(int AThickness, TMathColor AColor, QPainterPath APath) const
{
    QPainter* painter = ActivePainter(DC);
    if (!painter)
        return;
    TMathPainterScope scope(*painter, true);
    painter->setPen(MathPen(AColor, AThickness, mlsSolidLine));
    painter->drawPath(APath);
}
