/*
 * Lays out and draws the rules of a boxed atom around its base. GetBodyLayout lays out the base
 * first. LayOutRules then grows the box on each side the notations need, using the font's overbar
 * and underbar constants, moves the base right, and stores rule rectangles, diagonal end points
 * and the phasor and long-division sizes in members. GetRect, DrawBody and BodyToSVG read only
 * these stored values, so they depend on a layout having run. ClearRules resets the values before
 * each layout and on Clear. Y grows downward, so the box's upper edge sits at -top.
 */
#include "equation/atoms/BoxedViewInfo.h"

#include "equation/atoms/BoxedAtom.h"
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationDrawing.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/MathSvgWriters.h"
#include "equation/foundations/TeXSize.h"

#include <QLineF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// Strokes are drawn with pixel centres on whole numbers; SVG puts them on the half.
constexpr double SvgPixelCentre = 0.5;
// The arrow head: 0.7 ex long and 0.7 times as wide as long, as lines with arrows have.
constexpr double ArrowHeadLengthEx = 0.7;
constexpr double ArrowHeadWidthRatio = 0.7;

// Sends halves to the even neighbour.
int RoundEven(double AValue)
{
    // In the default rounding mode, halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
    // 4.
    return int(std::nearbyint(AValue));
}

TFloatPoint ToFloatPoint(const QPointF& APoint)
{
    return TFloatPoint::Create(float(APoint.x()), float(APoint.y()));
}

} // namespace

TMathBoxedViewInfo::TMathBoxedViewInfo(TMathBoxedAtom* AAtom) : TMathBaseViewInfo(AAtom) {}

const TMathBoxedAtom& TMathBoxedViewInfo::Boxed() const
{
    // The constructor accepts only a TMathBoxedAtom, which is what makes this cast hold.
    return static_cast<const TMathBoxedAtom&>(*FAtom);
}

// A decorated base offers no attachment for an accent above it.
void TMathBoxedViewInfo::GetAccentAttachment(int& AX, bool& AHasAttachment, bool& AOneGlyph) const
{
    // Calls the TCustomMathViewInfo version directly, skipping TMathBaseViewInfo's override.
    TCustomMathViewInfo::GetAccentAttachment(AX, AHasAttachment, AOneGlyph);
}

TRect TMathBoxedViewInfo::GetRect() const
{
    const TBoxedSides sides = Boxed().Sides();
    TRect rect;
    // The straight rules, bsLeft through bsStrikeH, each have their own rectangle.
    for (int side = bsLeft; side <= bsStrikeH; ++side) {
        if (sides.Contains(TBoxedSide(side)))
            rect = UnionRectEx(rect, FBoxRects[side]);
    }
    // The phasor angle sits on the bottom rule and long division on the top rule, so their bounds
    // come from those rectangles.
    if (sides.Contains(bsPhasorAngle))
        rect = UnionRectEx(rect, FBoxRects[bsBottom]);
    if (sides.Contains(bsLongdiv))
        rect = UnionRectEx(rect, FBoxRects[bsTop]);
    const auto addCorners = [&rect](const QPoint& A, const QPoint& B) {
        rect = UnionRectEx(rect, TRect(std::min(A.x(), B.x()), std::min(A.y(), B.y()), std::max(A.x(), B.x()),
                                       std::max(A.y(), B.y())));
    };
    if (sides.Contains(bsStrikeBLTR) || sides.Contains(bsArrowBLTR))
        addCorners(FBLTR1, FBLTR2);
    // The circle and rounded box use the same corners as the falling diagonal, so those corners
    // bound them too.
    if (sides.Contains(bsStrikeTLBR) || sides.Contains(bsCircle) || sides.Contains(bsRoundBox))
        addCorners(FTLBR1, FTLBR2);
    // The rule bounds are relative to the atom, so they are shifted by the atom's offset before
    // being joined with the base's rectangle.
    return UnionRectEx(TMathBaseViewInfo::GetRect(), rect.Offset(FOffsetX, FOffsetY));
}

int TMathBoxedViewInfo::GetCornerKern(int AHeight, TMathKernArea AArea,
                                      const TEquationLayoutInfo& ALayoutInfo)
{
    const TBoxedSides sides = Boxed().Sides();
    // Corner kerning is dropped where a rule closes that side. That happens for any all-round
    // decoration, for the right rule on the right, or for the left rule, phasor or long division
    // on the left.
    const bool right = AArea == mkaTopRight || AArea == mkaBottomRight;
    const bool closed = Boxed().HasSlantedOrCurved() ||
                        (right ? sides.Contains(bsRight)
                               : !(sides * TBoxedSides{bsLeft, bsPhasorAngle, bsLongdiv}).IsEmpty());
    return closed ? 0 : TMathBaseViewInfo::GetCornerKern(AHeight, AArea, ALayoutInfo);
}

TLayoutData TMathBoxedViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo,
                                              const TWidthLimit& ALimit)
{
    // Resets first, so notations removed since the last layout leave no stale rectangles behind.
    ClearRules();
    const TLayoutData base = TMathBaseViewInfo::GetBodyLayout(ALayoutInfo, ALimit);
    return BaseInfo() ? LayOutRules(base, ALayoutInfo) : base;
}

TLayoutData TMathBoxedViewInfo::LayOutRules(const TLayoutData& ABase, const TEquationLayoutInfo& ALayoutInfo)
{
    const TBoxedSides sides = Boxed().Sides();
    const bool all = Boxed().HasSlantedOrCurved();
    const auto has = [&sides](std::initializer_list<TBoxedSide> AAny) {
        return !(sides * TBoxedSides(AAny)).IsEmpty();
    };
    TCustomMathViewInfo& base = *BaseInfo();
    TLayoutData box{ABase.Height, ABase.Depth, ABase.Width, 0};

    const int gap = MathConst(ALayoutInfo, mcOverbarVerticalGap);
    const int thick = MathConst(ALayoutInfo, mcOverbarRuleThickness);
    const int extra = MathConst(ALayoutInfo, mcOverbarExtraAscender);
    const int underGap = MathConst(ALayoutInfo, mcUnderbarVerticalGap);
    const int underThick = MathConst(ALayoutInfo, mcUnderbarRuleThickness);
    const int underExtra = MathConst(ALayoutInfo, mcUnderbarExtraAscender);
    FThickness = thick;

    int left = 0;
    // The left side gets gap, thickness and margin, and the base moves right by the same amount.
    // The left rule starts at the margin. For example, with gap 3, thickness 1 and margin 2, the
    // width grows by 6 and the rule covers x from 2 to 3.
    if (all || has({bsLeft, bsPhasorAngle, bsLongdiv})) {
        box.Width += gap + thick + extra;
        base.MoveWithScripts(gap + thick + extra, 0);
        left = extra;
        FLeftGap = extra;
        // The slant widths scale with the rule thickness: 8 times for the phasor and 6 times for
        // long division.
        if (sides.Contains(bsPhasorAngle))
            FPhasorWidth = 8.0f * thick;
        if (sides.Contains(bsLongdiv))
            FLongdivWidth = 6.0f * thick;
    }
    // One-pixel rules drawn to the far corner would overshoot it by their own width.
    const int pullIn = thick == 1 ? 1 : 0;
    int top = box.Height;
    if (all || has({bsTop, bsLongdiv})) {
        box.Height += gap + thick + extra;
        // The rule's upper edge sits one margin below the top of the grown box.
        top = box.Height - extra;
        FTopGap = extra;
    }
    int bottom = box.Depth;
    if (all || has({bsBottom, bsPhasorAngle, bsLongdiv})) {
        box.Depth += underGap + underThick + underExtra;
        bottom = box.Depth - underExtra;
        FBottomGap = underExtra;
    }
    // Example with thickness 1 and width 8. A rise of 5 grows the box by 3 and halves the width to
    // 4, so the slant rises 8. A rise of 12 sets the width to 6. A rise of 16 or more keeps the
    // width at 8.
    if (sides.Contains(bsPhasorAngle)) {
        // The slant rises twice its width; a short base is made tall enough for half the width.
        const int rise = ABase.Height + ABase.Depth + underGap + underThick;
        if (rise < FPhasorWidth) {
            const int grow = RoundEven(FPhasorWidth) - rise;
            box.Height += grow;
            top += grow;
            FPhasorWidth /= 2;
        } else if (rise < 2 * FPhasorWidth) {
            FPhasorWidth = rise / 2.0f;
        }
    }
    // Only the wider slant is reserved, and the base moves right again by it.
    const int slant = std::max(RoundEven(FPhasorWidth), RoundEven(FLongdivWidth));
    if (slant > 0) {
        box.Width += slant;
        base.MoveWithScripts(slant, 0);
    }
    int right = box.Width;
    if (all || sides.Contains(bsRight)) {
        // The base's italic correction is added so the right rule clears a slanted last glyph.
        box.Width += ABase.ItalicCorrection + gap + thick + extra;
        right = box.Width - extra;
        FRightGap = extra;
    }

    const int width = box.Width;
    if (sides.Contains(bsLeft))
        FBoxRects[bsLeft] = TRect(left, -top, left + thick, bottom - pullIn);
    if (sides.Contains(bsRight))
        FBoxRects[bsRight] = TRect(width - extra - thick, -top, width - extra, bottom - pullIn);
    if (has({bsTop, bsLongdiv}))
        FBoxRects[bsTop] = TRect(left, -top, right - pullIn, thick - top);
    if (has({bsBottom, bsPhasorAngle}))
        FBoxRects[bsBottom] = TRect(left, bottom - underThick, right - pullIn, bottom);
    if (sides.Contains(bsStrikeV)) {
        // Centres the strike between left and right. For example, left 2, right 12 and thickness 1
        // put it at x = 6.
        const int centre = (right - left - thick) / 2;
        FBoxRects[bsStrikeV] = TRect(left + centre, -top, left + thick + centre, bottom - pullIn);
    }
    if (sides.Contains(bsStrikeH)) {
        // Centres the strike vertically between -top and bottom: its upper edge is the midpoint
        // minus half the rule thickness.
        const int centre = (bottom + top - underThick) / 2;
        FBoxRects[bsStrikeH] = TRect(left, centre - top, right - pullIn, centre - top + underThick);
    }
    if (has({bsStrikeBLTR, bsArrowBLTR})) {
        FBLTR1 = QPoint(left, bottom - pullIn);
        FBLTR2 = QPoint(right - pullIn, -top);
    }
    if (has({bsStrikeTLBR, bsCircle, bsRoundBox})) {
        FTLBR1 = QPoint(left, -top);
        FTLBR2 = QPoint(right - pullIn, bottom - pullIn);
    }
    if (sides.Contains(bsLongdiv))
        FLongdivHeight = float(bottom - pullIn + top - thick);
    return box;
}

void TMathBoxedViewInfo::GetSideBearings(int& ALeft, int& ARight) const
{
    TCustomMathViewInfo::GetSideBearings(ALeft, ARight);
}

TRect TMathBoxedViewInfo::GetBackgroundRect() const
{
    const TRect rect = TMathBaseViewInfo::GetBackgroundRect();
    // Shrinks the background by the outer margins, so it ends at the rules and not at the box
    // edge.
    return TRect(rect.Left + FLeftGap, rect.Top + FTopGap, rect.Right - FRightGap, rect.Bottom - FBottomGap);
}

// A stroke centred this far inside a rule's outer edge covers the rule's pixels, whose centres
// lie on whole numbers.
double TMathBoxedViewInfo::StrokeInset() const
{
    // For example, thickness 3 gives an inset of 1 and thickness 1 gives 0.
    return (FThickness - 1) / 2.0;
}

void TMathBoxedViewInfo::RisingEnds(QPointF& AFrom, QPointF& ATo) const
{
    const double half = StrokeInset();
    // The lower-left end moves right and up, and the upper-right end moves left and down.
    AFrom = QPointF(FBLTR1.x() + half, FBLTR1.y() - half);
    ATo = QPointF(FBLTR2.x() - half, FBLTR2.y() + half);
}

void TMathBoxedViewInfo::FallingCorners(QPointF& ATopLeft, QPointF& ABottomRight) const
{
    const double half = StrokeInset();
    ATopLeft = QPointF(FTLBR1.x() + half, FTLBR1.y() + half);
    ABottomRight = QPointF(FTLBR2.x() - half, FTLBR2.y() - half);
}

QPainterPath TMathBoxedViewInfo::ArrowHead(const TEquationLayoutInfo& ALayoutInfo, QPointF& ALineEnd) const
{
    QPointF from;
    QPointF tip;
    RisingEnds(from, tip);
    ALineEnd = tip;
    const QLineF line(from, tip);
    // The head is 0.7 ex long, but never longer than the line itself.
    const double length =
        std::min<double>(TTeXSize::GetSize(ArrowHeadLengthEx, sdEx)
                             .Size(ALayoutInfo, Manager(ALayoutInfo), FAtom->GetActualStyle(),
                                   FAtom->GetAtomSize(), FAtom->GetAtomSizeEx()),
                         line.length());
    QPainterPath head;
    // A zero-length line gets no head, and the line end stays at the tip.
    if (length <= 0)
        return head;
    // direction is the unit vector along the line, and across is perpendicular to it.
    const QPointF direction = (tip - from) / line.length();
    const QPointF across(-direction.y(), direction.x());
    // The line stops where the head's base begins. With length 10, the base spreads 3.5 to each
    // side.
    ALineEnd = tip - direction * length;
    const QPointF spread = across * (ArrowHeadWidthRatio * length / 2);
    head.moveTo(tip);
    head.lineTo(ALineEnd + spread);
    head.lineTo(ALineEnd - spread);
    head.closeSubpath();
    return head;
}

QPainterPath TMathBoxedViewInfo::PhasorPath() const
{
    TRect rule = FBoxRects[bsBottom];
    // The path starts half a thickness in from the rule's left end.
    rule.Left += FThickness / 2;
    QPainterPath path;
    TEquationLayoutInfo::AddHorzLinePath(rule, path);
    // The vertical centre of the rule's pixel rows. For example, Top 10 and Bottom 12 give 10.5.
    const double middle = rule.Top - (rule.Top - rule.Bottom + 1) / 2.0;
    // The slant climbs twice its width, matching the room LayOutRules reserved.
    path.lineTo(rule.Left + FPhasorWidth, middle - 2.0 * FPhasorWidth);
    return path;
}

QPainterPath TMathBoxedViewInfo::LongdivPath() const
{
    TRect rule = FBoxRects[bsTop];
    rule.Left += FThickness / 2;
    QPainterPath path;
    TEquationLayoutInfo::AddHorzLinePath(rule, path);
    const double middle = rule.Top - (rule.Top - rule.Bottom + 1) / 2.0;
    // The arc bulges to the right from the rule's left end down to the bottom.
    path.arcTo(QRectF(rule.Left - FLongdivWidth, middle, 2.0 * FLongdivWidth, FLongdivHeight), 90, -180);
    return path;
}

QString TMathBoxedViewInfo::BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo,
                                      QStringList& ADefs)
{
    QString text = TMathBaseViewInfo::BodyToSVG(AX, AY, ALayoutInfo, ADefs);
    if (!BaseInfo())
        return text;
    const TBoxedSides sides = Boxed().Sides();
    const TMathColor color = Boxed().RuleColor();
    const int x = AX + FOffsetX;
    const int y = AY + FOffsetY;
    // Offsets every stroke by half a pixel to match SVG's pixel centres.
    const double sx = x + SvgPixelCentre;
    const double sy = y + SvgPixelCentre;
    const auto stroke = [&](const QPainterPath& APath) {
        return SVGStrokePath(SvgPathData(APath.translated(sx, sy)), color, FThickness);
    };
    for (int side = bsLeft; side <= bsLongdiv; ++side) {
        if (!sides.Contains(TBoxedSide(side)))
            continue;
        // Straight rules are filled rectangles. Every other notation is stroked below.
        if (side <= bsStrikeH) {
            text += SVGFillRect(FBoxRects[side].Offset(x, y).ToQRect(), color);
            continue;
        }
        QPointF from;
        QPointF to;
        switch (side) {
        case bsStrikeBLTR:
            RisingEnds(from, to);
            text += SVGLine(color, FThickness, from.x() + sx, from.y() + sy, to.x() + sx, to.y() + sy);
            break;
        case bsStrikeTLBR:
            FallingCorners(from, to);
            text += SVGLine(color, FThickness, from.x() + sx, from.y() + sy, to.x() + sx, to.y() + sy);
            break;
        // ArrowHead sets to to the point where the line meets the head. Only from is taken from
        // RisingEnds; its tip is discarded.
        case bsArrowBLTR: {
            const QPainterPath head = ArrowHead(ALayoutInfo, to);
            QPointF tip;
            RisingEnds(from, tip);
            text += SVGLine(color, FThickness, from.x() + sx, from.y() + sy, to.x() + sx, to.y() + sy);
            text += SVGFillPath(SvgPathData(head.translated(sx, sy)), color);
            break;
        }
        case bsCircle:
            FallingCorners(from, to);
            // The ellipse's centre and radii come from the inset falling corners.
            text += SVGEllipse(color, FThickness, (from.x() + to.x()) / 2 + sx, (from.y() + to.y()) / 2 + sy,
                               (to.x() - from.x()) / 2, (to.y() - from.y()) / 2);
            break;
        case bsRoundBox: {
            FallingCorners(from, to);
            const QRectF box = QRectF(from, to).normalized();
            text +=
                SVGRoundRect(color, FThickness, box.left() + sx, box.top() + sy, box.width(), box.height(),
                             MathRoundedCornerDiameter(box.width(), box.height(), FThickness) / 2);
            break;
        }
        case bsPhasorAngle:
            text += stroke(PhasorPath());
            break;
        default:
            text += stroke(LongdivPath());
            break;
        }
    }
    return text;
}

void TMathBoxedViewInfo::DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground,
                                  bool AColor, const TRect& AClip, bool AClipFlag)
{
    TMathBaseViewInfo::DrawBody(AX, AY, ALayoutInfo, ABackground, AColor, AClip, AClipFlag);
    if (!BaseInfo())
        return;
    const TBoxedSides sides = Boxed().Sides();
    // Without colour, the rules take the device's text colour.
    const TMathColor color = AColor ? Boxed().RuleColor() : ALayoutInfo.DC.TextColor;
    const int x = AX + FOffsetX;
    const int y = AY + FOffsetY;
    const auto at = [x, y](const QPointF& APoint) {
        return ToFloatPoint(APoint + QPointF(x, y));
    };
    TEquationManager& manager = Manager(ALayoutInfo);
    const auto line = [&](const QPointF& AFrom, const QPointF& ATo) {
        ALayoutInfo.DrawLine(at(AFrom), at(ATo), FThickness, color, mlsSolidLine, FAtom->GetAtomSizeEx(),
                             manager, FAtom->GetActualStyle(), FAtom->GetAtomSize(), false);
    };
    for (int side = bsLeft; side <= bsLongdiv; ++side) {
        if (!sides.Contains(TBoxedSide(side)))
            continue;
        QPointF from;
        QPointF to;
        switch (side) {
        case bsTop:
        case bsBottom:
        case bsStrikeH:
            ALayoutInfo.DrawHorzLine(FBoxRects[side].Offset(x, y), color, mlsSolidLine);
            break;
        case bsLeft:
        case bsRight:
        case bsStrikeV:
            ALayoutInfo.DrawVertLine(FBoxRects[side].Offset(x, y), color, mlsSolidLine);
            break;
        case bsStrikeBLTR:
            RisingEnds(from, to);
            line(from, to);
            break;
        case bsStrikeTLBR:
            FallingCorners(from, to);
            line(from, to);
            break;
        case bsArrowBLTR: {
            const QPainterPath head = ArrowHead(ALayoutInfo, to);
            QPointF tip;
            RisingEnds(from, tip);
            // Drawn only up to the head's base, so the line does not overrun the filled tip.
            line(from, to);
            ALayoutInfo.FillPath(color, head.translated(x, y));
            break;
        }
        case bsCircle:
            FallingCorners(from, to);
            ALayoutInfo.DrawEllipse(at(from), at(to), FThickness, color);
            break;
        case bsRoundBox:
            FallingCorners(from, to);
            ALayoutInfo.DrawRoundedRect(at(from), at(to), FThickness, color);
            break;
        case bsPhasorAngle:
            ALayoutInfo.DrawPath(FThickness, color, PhasorPath().translated(x, y));
            break;
        default:
            ALayoutInfo.DrawPath(FThickness, color, LongdivPath().translated(x, y));
            break;
        }
    }
}

void TMathBoxedViewInfo::Clear()
{
    TMathBaseViewInfo::Clear();
    // The base state is cleared first, then the stored rule geometry.
    ClearRules();
}

void TMathBoxedViewInfo::ClearRules()
{
    // Zeroes every value LayOutRules sets, so notations absent from the next layout leave nothing
    // to draw or bound.
    FBoxRects = {};
    FBLTR1 = FBLTR2 = FTLBR1 = FTLBR2 = QPoint();
    FPhasorWidth = FLongdivWidth = FLongdivHeight = 0;
    FThickness = 0;
    FLeftGap = FRightGap = FTopGap = FBottomGap = 0;
}
