/*
 * Lays out a rule atom as a box and paints its rectangle on screen and as SVG. `GetBodyLayout`
 * turns the atom's sizes into pixels and stores the rectangle in `FRuleRect`, and `GetRect`,
 * `BodyToSVG` and `DrawBody` all read it. Layout must therefore run before drawing, and `Clear`
 * empties the rectangle again.
 */
#include "equation/atoms/RuleViewInfo.h"

#include "equation/atoms/RuleAtom.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/MathSvgWriters.h"

TMathRuleViewInfo::TMathRuleViewInfo(TMathRuleAtom* AAtom) : TCustomMathViewInfo(AAtom) {}

const TMathRuleAtom& TMathRuleViewInfo::Rule() const
{
    return static_cast<const TMathRuleAtom&>(*FAtom);
}

bool TMathRuleViewInfo::IsDrawn() const
{
    // An invisible rule, or one that comes out with no area, still takes up space but paints
    // nothing.
    return Rule().Visible() && !FRuleRect.IsEmpty();
}

TRect TMathRuleViewInfo::GetRect() const
{
    // The bounds grow to hold the rule's rectangle moved by the view's offset, since the bar can
    // reach past the default box.
    return UnionRectEx(TCustomMathViewInfo::GetRect(), FRuleRect.Offset(FOffsetX, FOffsetY));
}

TLayoutData TMathRuleViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit&)
{
    TEquationManager& manager = Manager(ALayoutInfo);
    const TMathStyle style = FAtom->GetActualStyle();
    const auto pixels = [&](const TTeXSize& ASize) {
        return ASize.Size(ALayoutInfo, manager, style, FAtom->GetAtomSize(), FAtom->GetAtomSizeEx());
    };
    TLayoutData box;
    box.Width = pixels(Rule().Width());
    if (Rule().NormalRule()) {
        // A negative height puts the thickness below the baseline. A height of -3 with a raise of
        // 1 gives height 0 and depth 3 at first, then height 1 and depth 2 after the raise.
        const int thickness = pixels(Rule().Height());
        box.Height = thickness < 0 ? 0 : thickness;
        box.Depth = thickness < 0 ? -thickness : 0;
        const int raise = pixels(Rule().RaiseH());
        box.Height += raise;
        box.Depth -= raise;
    } else {
        // A rule given by depth uses its height and depth unchanged, with no sign handling.
        box.Height = pixels(Rule().Height());
        box.Depth = pixels(Rule().Depth());
    }
    // Y grows downward, so the top edge lies at minus the height and the bottom edge at the depth,
    // with the baseline at 0.
    FRuleRect = TRect(0, -box.Height, box.Width, box.Depth);
    return box;
}

QString TMathRuleViewInfo::BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo,
                                     QStringList& ADefs)
{
    // The default output comes first, and the filled rectangle is appended only when the rule is
    // drawn.
    QString text = TCustomMathViewInfo::BodyToSVG(AX, AY, ALayoutInfo, ADefs);
    if (IsDrawn())
        text +=
            SVGFillRect(FRuleRect.Offset(AX + FOffsetX, AY + FOffsetY).ToQRect(), FAtom->GetActualColor());
    return text;
}

void TMathRuleViewInfo::DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool, bool AColor,
                                 const TRect&, bool)
{
    if (!IsDrawn())
        return;
    // No layout of this program has edit properties, so their rule colour never applies.
    const TMathColor color = AColor ? FAtom->GetActualColor() : ALayoutInfo.DC.TextColor;
    ALayoutInfo.FillRectByColor(FRuleRect.Offset(AX + FOffsetX, AY + FOffsetY), color);
}

void TMathRuleViewInfo::Clear()
{
    TCustomMathViewInfo::Clear();
    // Emptying the rectangle keeps `IsDrawn` false until the next layout.
    FRuleRect = TRect();
}
