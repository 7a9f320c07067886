/*
 * Lays out and draws a fraction. GetBodyLayout clears the stored shifts, lays out each present
 * child under the fraction's width limit, and passes the boxes to a layout chosen by kind: rule or
 * stack, skewed, or linear. Each layout moves the child view infos into place and records the
 * shifts, the bar rectangle or the slash offsets. GetRect, GetCornerKern, DrawBody and BodyToSVG
 * read these values back, so they only hold after a layout. Slash kinds use a slash glyph that
 * Initialize creates and every layout rebuilds and stretches.
 */
#include "equation/atoms/FractionViewInfo.h"

#include "equation/atoms/FractionAtom.h"
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/MathAtom.h"
#include "equation/foundations/MathSvgWriters.h"

#include <algorithm>

namespace {

// Drawn between the children of slash kinds and stretched to their height.
constexpr char32_t FractionSlash = 0x2044;

// Where a child narrower than the fraction starts; the default alignment centres.
int AlignShift(const TMathAtom& AChild, int AWidth, int AChildWidth)
{
    // E.g. fraction width 100 and child width 60 give 0 for left, 40 for right and 20 centred; an
    // odd remainder rounds the centred shift down.
    switch (AChild.GetActualAlign()) {
    case aaLeft:
        return 0;
    case aaRight:
        return AWidth - AChildWidth;
    default:
        return (AWidth - AChildWidth) / 2;
    }
}

} // namespace

TMathFracViewInfo::TMathFracViewInfo(TMathFracAtom* AAtom) : TCustomMathAtomViewInfo(AAtom) {}

const TMathFracAtom& TMathFracViewInfo::Fraction() const
{
    return static_cast<const TMathFracAtom&>(*FAtom);
}

// Null when the child is missing or has no view info, so every caller checks for it.
TCustomMathViewInfo* TMathFracViewInfo::ChildInfo(int AIndex) const
{
    const TMathAtom* child = Fraction().GetSubAtom(AIndex);
    return child ? child->ViewInfo() : nullptr;
}

void TMathFracViewInfo::GetAccentAttachment(int& AX, bool& AHasAttachment, bool& AOneGlyph) const
{
    TCustomMathViewInfo::GetAccentAttachment(AX, AHasAttachment, AOneGlyph);
}

void TMathFracViewInfo::ResetOffsets()
{
    TCustomMathAtomViewInfo::ResetOffsets();
    for (int i = 0; i < 2; ++i) {
        if (TCustomMathViewInfo* child = ChildInfo(i))
            child->ResetOffsets();
    }
}

TRect TMathFracViewInfo::GetRect() const
{
    TRect rect = TCustomMathAtomViewInfo::GetRect();
    // The bar is stored relative to the fraction, so it is moved by the fraction's offset first;
    // child rectangles already carry their own placement.
    if (Fraction().IsRuleKind())
        rect = UnionRectEx(rect, FFractionBarRect.Offset(FOffsetX, FOffsetY));
    for (int i = 0; i < 2; ++i) {
        if (const TCustomMathViewInfo* child = ChildInfo(i))
            rect = UnionRectEx(rect, child->GetFullRect());
    }
    return rect;
}

void TMathFracViewInfo::MoveBy(int ADX, int ADY)
{
    TCustomMathAtomViewInfo::MoveBy(ADX, ADY);
    for (int i = 0; i < 2; ++i) {
        // Children move along with the fraction, since their positions are kept in the same frame
        // as the fraction's.
        if (TCustomMathViewInfo* child = ChildInfo(i))
            child->MoveWithScripts(ADX, ADY);
    }
}

int TMathFracViewInfo::GetCornerKern(int AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo)
{
    // Top corners ask the numerator and bottom corners the denominator, with the height moved into
    // the child's frame. E.g. height 500 with a numerator shift of 300 asks the numerator at 200.
    const bool top = AArea == mkaTopLeft || AArea == mkaTopRight;
    TCustomMathViewInfo* child = ChildInfo(top ? 0 : 1);
    if (!child)
        return 0;
    return child->GetScriptCornerKern(top ? AHeight - FNomShiftUp : AHeight + FDenomShiftDown, AArea,
                                      ALayoutInfo);
}

void TMathFracViewInfo::PrepareLayout(const TEquationLayoutInfo& ALayoutInfo)
{
    TCustomMathAtomViewInfo::PrepareLayout(ALayoutInfo);
    for (int i = 0; i < 2; ++i) {
        if (TCustomMathViewInfo* child = ChildInfo(i))
            child->PrepareLayout(ALayoutInfo);
    }
}

void TMathFracViewInfo::GetSideBearings(int& ALeft, int& ARight) const
{
    // No side bearings are reported, so neighbours space against the fraction's box.
    ALeft = 0;
    ARight = 0;
}

TLayoutData TMathFracViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo,
                                             const TWidthLimit& ALimit)
{
    // Each layout starts from zeroed shifts, bar and slash offsets, so nothing from an earlier
    // kind survives.
    FFractionBarRect = TRect();
    FNomShiftUp = 0;
    FDenomShiftDown = 0;
    FBarOffsetX = 0;
    FBarOffsetY = 0;
    const int axis = MathConst(ALayoutInfo, mcAxisHeight);
    // The axis is stored negated, as a y offset above the baseline (y grows downward), while the
    // layouts take the positive axis height.
    FAxis = -axis;
    const TTeXSize& ruleThick = Fraction().RuleThick();
    const int thickness = ruleThick.IsDefault()
                              ? MathConst(ALayoutInfo, mcFractionRuleThickness)
                              : ruleThick.Size(ALayoutInfo, Manager(ALayoutInfo), FAtom->GetActualStyle(),
                                               FAtom->GetAtomSize(), FAtom->GetAtomSizeEx());
    // A child list may wrap at the fraction's width.
    const TWidthLimit childLimit{ALimit.Width, true};
    // present records which boxes are real. Only the rule and stack layout checks it; the skewed
    // and linear layouts get a default-built box for a missing child.
    TLayoutData boxes[2];
    bool present[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        if (TCustomMathViewInfo* child = ChildInfo(i)) {
            boxes[i] = child->CalcLayout(ALayoutInfo, childLimit);
            present[i] = true;
        }
    }
    switch (Fraction().FractionType()) {
    case ftSkewedFraction:
        return SkewedLayout(ALayoutInfo, boxes[0], boxes[1], axis);
    case ftLinearFraction:
        return LinearLayout(ALayoutInfo, boxes[0], boxes[1], thickness);
    default:
        return RuleOrStackLayout(ALayoutInfo, present[0] ? &boxes[0] : nullptr,
                                 present[1] ? &boxes[1] : nullptr, axis, thickness);
    }
}

TLayoutData TMathFracViewInfo::RuleOrStackLayout(const TEquationLayoutInfo& ALayoutInfo,
                                                 const TLayoutData* ANumerator,
                                                 const TLayoutData* ADenominator, int AAxis, int AThickness)
{
    const bool rule = Fraction().IsRuleKind();
    // An odd thickness gives the numerator's clearance the smaller half.
    const int upperHalf = AThickness / 2;
    const int lowerHalf = AThickness - AThickness / 2;
    int up = 0;
    int down = 0;
    int width = 0;
    if (ANumerator) {
        if (rule) {
            // The shift is the font's default or, if larger, whatever keeps the minimum gap above
            // the bar. E.g. shift 400, gap 100, axis 250, half 2 and depth 80 give max(400, 432) =
            // 432.
            up = MathConst(ALayoutInfo, mcFractionNumeratorShiftUp);
            up = std::max(up, MathConst(ALayoutInfo, mcFractionNumeratorGapMin) + AAxis + upperHalf +
                                  ANumerator->Depth);
        } else {
            up = MathConst(ALayoutInfo, mcStackTopShiftUp);
        }
        width = ANumerator->Width;
    }
    if (ADenominator) {
        if (rule) {
            down = MathConst(ALayoutInfo, mcFractionDenominatorShiftDown);
            // The same rule below the bar; the axis is subtracted because the bar sits above the
            // baseline.
            down = std::max(down, MathConst(ALayoutInfo, mcFractionDenominatorGapMin) + lowerHalf +
                                      ADenominator->Height - AAxis);
        } else {
            down = MathConst(ALayoutInfo, mcStackBottomShiftDown);
        }
        width = std::max(width, ADenominator->Width);
    }
    // Stacks spread a too-small gap evenly. E.g. a gap of 60 against a minimum of 100 moves each
    // child 20 further out; an odd shortfall loses one unit to rounding.
    if (!rule && ANumerator && ADenominator) {
        const int gap = (up - ANumerator->Depth) + (down - ADenominator->Height);
        const int gapMin = MathConst(ALayoutInfo, mcStackGapMin);
        if (gapMin > gap) {
            const int extra = (gapMin - gap) / 2;
            up += extra;
            down += extra;
        }
    }
    // odd is 1 for an odd thickness. E.g. axis 250 and thickness 5 give a bar from y -252 to -247,
    // five units tall, with its top flush with the numerator's clearance.
    const int odd = AThickness - 2 * upperHalf;
    if (rule)
        FFractionBarRect = TRect(0, -AAxis - upperHalf + 1 - odd, width, -AAxis + upperHalf + 1);
    TLayoutData box;
    if (ANumerator && ADenominator) {
        const TMathFracAtom& fraction = Fraction();
        // Each child is aligned within the wider of the two; up is negated because y grows
        // downward.
        ChildInfo(0)->MoveWithScripts(AlignShift(*fraction.Nominator(), width, ANumerator->Width), -up);
        ChildInfo(1)->MoveWithScripts(AlignShift(*fraction.Denominator(), width, ADenominator->Width), down);
        FNomShiftUp = up;
        FDenomShiftDown = down;
        box.Width = width;
        box.Height = up + ANumerator->Height;
        box.Depth = down + ADenominator->Depth;
    } else if (ANumerator) {
        ChildInfo(0)->MoveWithScripts(0, -up);
        FNomShiftUp = up;
        box.Width = ANumerator->Width;
        box.Height = up + ANumerator->Height;
        box.Depth = rule ? upperHalf + odd - AAxis : ANumerator->Depth - up;
    } else if (ADenominator) {
        ChildInfo(1)->MoveWithScripts(0, down);
        FDenomShiftDown = down;
        box.Width = ADenominator->Width;
        box.Height = rule ? AAxis + upperHalf : ADenominator->Height - down;
        box.Depth = down + ADenominator->Depth;
    }
    // With neither child the box stays default-built, and the bar is zero units wide.
    return box;
}

void TMathFracViewInfo::StretchSlash(const TEquationLayoutInfo& ALayoutInfo, int ASize)
{
    TEquationManager& manager = Manager(ALayoutInfo);
    const TMathStyle style = FAtom->GetActualStyle();
    // Each layout starts again from the plain glyph, so a shorter layout can shrink the slash.
    SetDrawInfo(TMathDrawInfo::CreateInfoByChar(false, FractionSlash, style, FAtom->GetAtomSize(),
                                                FAtom->GetAtomSizeEx(), ALayoutInfo, manager));
    // Stretches the fresh glyph vertically toward ASize; the layouts then read its size back from
    // FDrawInfo.
    StretchGlyphVert(ASize, 0, style, FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo, manager,
                     FDrawInfo);
}

TLayoutData TMathFracViewInfo::SkewedLayout(const TEquationLayoutInfo& ALayoutInfo,
                                            const TLayoutData& ANumerator, const TLayoutData& ADenominator,
                                            int AAxis)
{
    const int horzGap = MathConst(ALayoutInfo, mcSkewedFractionHorizontalGap);
    const int vertGap = MathConst(ALayoutInfo, mcSkewedFractionVerticalGap);
    // The vertical gap is split like an odd rule thickness: a gap of 7 puts 3 above the axis
    // before the numerator and 4 below it before the denominator.
    const int halfGap = vertGap / 2;
    const int oddGap = vertGap - 2 * halfGap;
    FNomShiftUp = AAxis + halfGap + ANumerator.Depth;
    FDenomShiftDown = ADenominator.Height - AAxis + halfGap + oddGap;
    if (TCustomMathViewInfo* numerator = ChildInfo(0))
        numerator->MoveWithScripts(0, -FNomShiftUp);
    if (TCustomMathViewInfo* denominator = ChildInfo(1))
        denominator->MoveWithScripts(ANumerator.Width + horzGap, FDenomShiftDown);
    const int numeratorTotal = ANumerator.Height + ANumerator.Depth;
    const int denominatorTotal = ADenominator.Height + ADenominator.Depth;
    StretchSlash(ALayoutInfo, numeratorTotal + vertGap + denominatorTotal);
    const TLayoutData slash = FDrawInfo ? FDrawInfo->GetLayout() : TLayoutData();
    // The slash is centred on the middle of the horizontal gap and moved down by half of how much
    // taller the denominator is than the numerator.
    FBarOffsetX = horzGap / 2 + ANumerator.Width - slash.Width / 2;
    FBarOffsetY = (denominatorTotal - numeratorTotal) / 2;
    TLayoutData box;
    box.Width = std::max(ANumerator.Width + horzGap + ADenominator.Width, FBarOffsetX + slash.Width);
    // The box covers both children and the slash, whichever reaches further in each direction.
    box.Height = std::max(AAxis + halfGap + numeratorTotal, slash.Height - FBarOffsetY);
    box.Depth = std::max(denominatorTotal - AAxis + halfGap + oddGap, slash.Depth + FBarOffsetY);
    return box;
}

TLayoutData TMathFracViewInfo::LinearLayout(const TEquationLayoutInfo& ALayoutInfo,
                                            const TLayoutData& ANumerator, const TLayoutData& ADenominator,
                                            int AThickness)
{
    // The slash is stretched to the taller child, not to both heights added together as in the
    // skewed kind.
    StretchSlash(ALayoutInfo,
                 std::max(ANumerator.Height + ANumerator.Depth, ADenominator.Height + ADenominator.Depth));
    const TLayoutData slash = FDrawInfo ? FDrawInfo->GetLayout() : TLayoutData();
    // The rule thickness is the space on each side of the slash.
    FBarOffsetX = ANumerator.Width + AThickness;
    // The numerator stays where its own layout put it, at x 0; both children share the baseline.
    if (TCustomMathViewInfo* denominator = ChildInfo(1))
        denominator->MoveWithScripts(FBarOffsetX + slash.Width + AThickness, 0);
    TLayoutData box;
    // E.g. numerator 300, thickness 40, slash 200 and denominator 300: the slash starts at 340,
    // the denominator at 580, and the width is 920.
    box.Width = FBarOffsetX + slash.Width + ADenominator.Width + 2 * AThickness;
    box.Height = std::max({ANumerator.Height, ADenominator.Height, slash.Height});
    box.Depth = std::max({ANumerator.Depth, ADenominator.Depth, slash.Depth});
    return box;
}

QString TMathFracViewInfo::BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo,
                                     QStringList& ADefs)
{
    QString text;
    // The slash is drawn first, then the children, then the bar for rule kinds. Children get the
    // unshifted origin because their positions already include the fraction's placement.
    if (FDrawInfo && Fraction().IsSlashKind()) {
        const QString path = FDrawInfo->GetSVGPath(AX + FOffsetX + FBarOffsetX, AY + FOffsetY + FBarOffsetY,
                                                   FAtom->GetActualStyle(), FAtom->GetAtomSize(),
                                                   FAtom->GetAtomSizeEx(), ALayoutInfo, Manager(ALayoutInfo));
        text += SVGFillPath(path, FAtom->GetActualColor());
    }
    for (int i = 0; i < 2; ++i) {
        if (TCustomMathViewInfo* child = ChildInfo(i))
            text += child->ToSVG(AX, AY, ALayoutInfo, ADefs);
    }
    // An empty bar rectangle writes no SVG element.
    if (Fraction().IsRuleKind() && !FFractionBarRect.IsEmpty())
        text += SVGFillRect(FFractionBarRect.Offset(AX + FOffsetX, AY + FOffsetY).ToQRect(),
                            FAtom->GetActualColor());
    return text;
}

void TMathFracViewInfo::DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground,
                                 bool AColor, const TRect& AClip, bool AClipFlag)
{
    if (FDrawInfo && Fraction().IsSlashKind())
        FDrawInfo->Draw(AX + FOffsetX + FBarOffsetX, AY + FOffsetY + FBarOffsetY, FAtom->GetActualStyle(),
                        FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo, Manager(ALayoutInfo));
    for (int i = 0; i < 2; ++i) {
        if (TCustomMathViewInfo* child = ChildInfo(i))
            child->Draw(AX, AY, ALayoutInfo, ABackground, AColor, AClip, AClipFlag);
    }
    if (!Fraction().IsRuleKind())
        return;
    // Without the colour flag the bar uses the device's text colour.
    const TMathColor color = AColor ? FAtom->GetActualColor() : ALayoutInfo.DC.TextColor;
    ALayoutInfo.DrawHorzLine(FFractionBarRect.Offset(AX + FOffsetX, AY + FOffsetY), color, mlsSolidLine);
}

bool TMathFracViewInfo::IsPointInside(int AX, int AY, TMathAtom*& AAtom) const
{
    // Children are hit-tested first, so a point over a child returns that child's atom rather than
    // the fraction.
    for (int i = 0; i < 2; ++i) {
        if (TCustomMathViewInfo* child = ChildInfo(i)) {
            if (child->HitTest(AX, AY, AAtom))
                return true;
        }
    }
    return TCustomMathAtomViewInfo::IsPointInside(AX, AY, AAtom);
}

void TMathFracViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    TCustomMathAtomViewInfo::Initialize(ALayoutInfo, AParams);
    // Only slash kinds get the slash glyph here; each layout then replaces it with a stretched
    // copy.
    if (Fraction().IsSlashKind())
        SetDrawInfo(TMathDrawInfo::CreateInfoByChar(false, FractionSlash, FAtom->GetActualStyle(),
                                                    FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo,
                                                    Manager(ALayoutInfo)));
}

void TMathFracViewInfo::Clear()
{
    // Clears the same layout state that GetBodyLayout resets, plus the stored axis.
    TCustomMathAtomViewInfo::Clear();
    FFractionBarRect = TRect();
    FNomShiftUp = 0;
    FDenomShiftDown = 0;
    FBarOffsetX = 0;
    FBarOffsetY = 0;
    FAxis = 0;
}
