/*
 * Works out, draws and writes to SVG the mark that shows a space's width. Measure reads the
 * equation's settings and the space's constants, and Place turns them into a start point and an
 * end point. Draw, ToSVG and Widen read those points at a given origin, each choosing box or arrow
 * by the equation's space draw style. SVG arrows share one marker definition, which is added to
 * ADefs once.
 */
#include "equation/atoms/VisibleSpaceMarker.h"

#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/MathAtom.h"
#include "equation/foundations/MathFloatText.h"
#include "equation/foundations/MathSvgWriters.h"

#include <algorithm>

namespace {

// Must equal the id inside SpaceArrowMarkerDef's string, which the arrow paths refer to.
const QString SpaceArrowMarkerId = QStringLiteral("MMEArrow1");

QString SpaceArrowMarkerDef()
{
    return QStringLiteral("<marker id=\"MMEArrow1\" viewBox=\"0 0 10 8\" refX=\"7\" refY=\"4\" "
                          "markerUnits=\"strokeWidth\" markerWidth=\"5\" markerHeight=\"4\" orient=\"auto\">"
                          "<path d=\"M10 4 L0 8 L2 5 L2 3 L0 0 Z\" fill=\"context-stroke\"/></marker>");
}

void AddSpaceArrowMarkerDef(QStringList& ADefs)
{
    const QString def = SpaceArrowMarkerDef();
    // Definitions are compared by their whole text, so any number of spaces add just one
    // definition to the list.
    if (!ADefs.contains(def))
        ADefs.append(def);
}

} // namespace

TVisibleSpaceMarker TVisibleSpaceMarker::Place(int AWidth, TMathSpaceDrawStyle AStyle, int AThickness,
                                               int AAxisHeight, int ATwoMu, int AFiveMu)
{
    TVisibleSpaceMarker marker;
    marker.Shown = true;
    marker.Thickness = AThickness;
    // 64 bits: a width read from a record may be near the ends of the int range.
    const qint64 width = AWidth;
    const qint64 magnitude = width < 0 ? -width : width;
    const qint64 sign = width < 0 ? -1 : 1;
    const qint64 thickness = AThickness;
    // The inset keeps the ends off the space's edges. With thickness 2, a width of 30 insets by 4,
    // a width of 10 by 2, and a width of 6 by 0.
    qint64 inset = magnitude >= 6 * thickness ? 2 * thickness : magnitude < 4 * thickness ? 0 : thickness;
    // Box styles run from 2 mu above the baseline down to it, which in SVG gives a box open at the
    // top. Arrow styles lie flat on the math axis.
    qint64 y = -qint64(ATwoMu);
    qint64 endY = 0;
    if (AStyle == msdsArrow || AStyle == msdsFixedArrow) {
        y = -qint64(AAxisHeight);
        endY = y;
        // A fixed arrow is five mu long and centred. Width 30, inset 4 and five mu of 10 give an
        // inset of 10, leaving 10 between the ends; a space too short for five mu keeps the normal
        // inset.
        if (AStyle == msdsFixedArrow && AFiveMu < magnitude - 2 * inset)
            inset = (magnitude - AFiveMu) / 2;
    }
    // For a negative width the inset flips too: width -30 with inset 4 puts x at -4 and -26.
    inset *= sign;
    marker.Start = QPoint(int(inset), int(y));
    marker.End = QPoint(int(width - inset), int(endY));
    return marker;
}

TVisibleSpaceMarker TVisibleSpaceMarker::Measure(int AWidth, TMathAtom& AAtom, TEquationManager& AManager,
                                                 const TEquationLayoutInfo& ALayoutInfo)
{
    const TEquationProperties* properties = ALayoutInfo.Properties;
    // A zero width, missing properties or hidden space marks give a marker with Shown false, which
    // Draw, ToSVG and Widen all skip.
    if (AWidth == 0 || !properties || !properties->IsShowNPSymbol(mpsSpace))
        return {};
    const TMathStyle style = AAtom.GetActualStyle();
    const auto mathConst = [&](TMathConst AConst) {
        return ALayoutInfo.GetMathConst(AManager, AConst, style, AAtom.GetAtomSize(), AAtom.GetAtomSizeEx());
    };
    const auto mu = [&](int ACount) {
        return AManager.GetMuSpace(ALayoutInfo.PixelsPerInch, ALayoutInfo.FontsizeDouble(), ACount, style,
                                   AAtom.GetAtomSize(), AAtom.GetAtomSizeEx());
    };
    return Place(AWidth, properties->SpaceDrawStyle(), mathConst(mcFractionRuleThickness),
                 mathConst(mcAxisHeight), mu(2), mu(5));
}

void TVisibleSpaceMarker::Draw(const TEquationLayoutInfo& ALayoutInfo, int AX, int AY,
                               TMathColor AColor) const
{
    if (!Shown || !ALayoutInfo.Properties)
        return;
    const QPoint origin(AX, AY);
    switch (ALayoutInfo.Properties->SpaceDrawStyle()) {
    // Both box styles draw the open box, and true is passed as its last argument only for
    // msdsArrowBox. Any other style draws an arrow between the points.
    case msdsOpenBox:
    case msdsArrowBox:
        ALayoutInfo.DrawOpenBox(Start + origin, End + origin, AColor, Thickness,
                                ALayoutInfo.Properties->SpaceDrawStyle() == msdsArrowBox);
        break;
    default:
        ALayoutInfo.DrawSpaceArrow(Start + origin, End + origin, Thickness, AColor);
        break;
    }
}

QString TVisibleSpaceMarker::ToSVG(const TEquationLayoutInfo& ALayoutInfo, int AX, int AY, TMathColor AColor,
                                   QStringList& ADefs) const
{
    if (!Shown || !ALayoutInfo.Properties)
        return {};
    const QString startX = MathFloatToStr(Start.x() + AX);
    const QString startY = MathFloatToStr(Start.y() + AY);
    const QString endX = MathFloatToStr(End.x() + AX);
    const QString endY = MathFloatToStr(End.y() + AY);
    const TMathSpaceDrawStyle style = ALayoutInfo.Properties->SpaceDrawStyle();
    if (style == msdsOpenBox || style == msdsArrowBox) {
        const QString path = QStringLiteral("M%1 %2 L%3 %4 L%5 %6 L%7 %8")
                                 .arg(startX, startY, startX, endY, endX, endY, endX, startY);
        if (style == msdsOpenBox)
            return SVGStrokePath(path, AColor, Thickness);
        AddSpaceArrowMarkerDef(ADefs);
        return SVGArrowPath(path, AColor, Thickness, SpaceArrowMarkerId);
    }
    AddSpaceArrowMarkerDef(ADefs);
    return SVGArrowLine(AColor, Thickness, SpaceArrowMarkerId, Start.x() + AX, Start.y() + AY, End.x() + AX,
                        End.y() + AY);
}

TRect TVisibleSpaceMarker::Widen(const TRect& ARect, int AX, int AY) const
{
    if (!Shown)
        return ARect;
    const QPoint start = Start + QPoint(AX, AY);
    const QPoint end = End + QPoint(AX, AY);
    // Each edge moves only outward, so both points lie inside the result whatever their order.
    return TRect(std::min({ARect.Left, start.x(), end.x()}), std::min({ARect.Top, start.y(), end.y()}),
                 std::max({ARect.Right, start.x(), end.x()}), std::max({ARect.Bottom, start.y(), end.y()}));
}
