/*
 * Builds single SVG element strings for drawn equations by filling fixed templates with
 * QString::arg. Colors go through ColorToHtml and fractional coordinates through MathFloatToStr,
 * while integer rectangle fields and widths use QString::number. The rule helpers turn a pixel
 * rectangle into a line centred across its thickness, and add a dash pattern only for dashed and
 * dotted styles. Each function stands alone and returns one self-closing element, or an empty
 * string when a rule has nothing to draw.
 */
#include "equation/foundations/MathSvgWriters.h"

#include "equation/foundations/MathFloatText.h"

namespace {

QString SvgNumber(double value)
{
    return MathFloatToStr(value);
}

// Every stroke, and the fill of SVGFillPath, passes false here, whereas SVGFillRect passes true.
QString SvgStroke(TMathColor color)
{
    return ColorToHtml(color, false);
}

QString SvgDashes(TMatrixLineStyle style)
{
    switch (style) {
    case mlsDashLine:
        // The attribute carries its own leading space, so the templates below can place it
        // straight after stroke-width. Solid and any other style yield nothing.
        return QStringLiteral(" stroke-dasharray=\"3 1\"");
    case mlsDotLine:
        return QStringLiteral(" stroke-dasharray=\"1 1\"");
    default:
        return {};
    }
}

} // namespace

QString SVGFillRect(const QRect& ARect, TMathColor AColor)
{
    // Each chained integer arg replaces the lowest remaining placeholder, so the calls must stay
    // in the order %1 to %5.
    return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>")
        .arg(ARect.left())
        .arg(ARect.top())
        .arg(ARect.width())
        .arg(ARect.height())
        .arg(ColorToHtml(AColor, true));
}

QString SVGHorzLine(const QRect& ARect, TMathColor AColor, TMatrixLineStyle AStyle)
{
    if (AStyle == mlsNoLine || ARect.height() == 0)
        return {};
    // The rule is centred across its height: top 10 and height 3 give y 11 and stroke width 3. The
    // end x is left plus width, not QRect::right(), so left 5 and width 10 run from 5 to 15.
    const QString y = SvgNumber(ARect.top() + (ARect.height() - 1) / 2.0);
    // The multi-argument arg fills both %2 placeholders with the same y in one pass, so the line
    // is exactly horizontal.
    return QStringLiteral(
               "<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"%4\" stroke-width=\"%5\"%6/>")
        .arg(QString::number(ARect.left()), y, QString::number(ARect.left() + ARect.width()),
             SvgStroke(AColor), QString::number(ARect.height()), SvgDashes(AStyle));
}

QString SVGVertLine(const QRect& ARect, TMathColor AColor, TMatrixLineStyle AStyle)
{
    if (AStyle == mlsNoLine || ARect.width() == 0)
        return {};
    // Same centring as SVGHorzLine on the x axis: left 4 and width 2 give x 4.5.
    const QString x = SvgNumber(ARect.left() + (ARect.width() - 1) / 2.0);
    return QStringLiteral(
               "<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\" stroke=\"%4\" stroke-width=\"%5\"%6/>")
        .arg(x, QString::number(ARect.top()), QString::number(ARect.top() + ARect.height()),
             SvgStroke(AColor), QString::number(ARect.width()), SvgDashes(AStyle));
}

QString SVGLine(TMathColor AColor, int AWidth, double AX1, double AY1, double AX2, double AY2)
{
    return QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\"/>")
        .arg(SvgNumber(AX1), SvgNumber(AY1), SvgNumber(AX2), SvgNumber(AY2), SvgStroke(AColor),
             QString::number(AWidth));
}

QString SVGArrowLine(TMathColor AColor, int AWidth, const QString& AMarkerId, double AX1, double AY1,
                     double AX2, double AY2)
{
    return QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\" "
                          "marker-end=\"url(#%7)\"/>")
        .arg(SvgNumber(AX1), SvgNumber(AY1), SvgNumber(AX2), SvgNumber(AY2), SvgStroke(AColor),
             QString::number(AWidth), AMarkerId);
}

QString SVGEllipse(TMathColor AColor, int AWidth, double ACX, double ACY, double ARX, double ARY)
{
    return QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"none\" stroke=\"%5\" "
                          "stroke-width=\"%6\"/>")
        .arg(SvgNumber(ACX), SvgNumber(ACY), SvgNumber(ARX), SvgNumber(ARY), SvgStroke(AColor),
             QString::number(AWidth));
}

QString SVGRoundRect(TMathColor AColor, int AWidth, double AX, double AY, double AW, double AH,
                     double ARadius)
{
    return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"none\" "
                          "stroke=\"%6\" stroke-width=\"%7\"/>")
        .arg(SvgNumber(AX), SvgNumber(AY), SvgNumber(AW), SvgNumber(AH), SvgNumber(ARadius),
             SvgStroke(AColor), QString::number(AWidth));
}

QString SVGStrokePath(const QString& APathData, TMathColor AColor, int AWidth)
{
    // The multi-argument arg substitutes in one pass, so percent signs inside the path data are
    // not read as placeholders.
    return QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\"/>")
        .arg(APathData, SvgStroke(AColor), QString::number(AWidth));
}

QString SVGArrowPath(const QString& APathData, TMathColor AColor, int AWidth, const QString& AMarkerId)
{
    return QStringLiteral(
               "<path d=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\" marker-end=\"url(#%4)\"/>")
        .arg(APathData, SvgStroke(AColor), QString::number(AWidth), AMarkerId);
}

QString SVGFillPath(const QString& APathData, TMathColor AColor)
{
    return QStringLiteral("<path d=\"%1\" fill=\"%2\"/>").arg(APathData, SvgStroke(AColor));
}
