/*
 * Lays out, draws and exports the bar by reusing the base view info and adding one rule rectangle.
 * GetBodyLayout places FBarRect relative to the atom and grows the height or depth to make room
 * for it. GetRect, BodyToSVG and DrawBody shift that rectangle by the atom's offset and by the
 * drawing origin. FBarRect is only current after GetBodyLayout; Clear empties it.
 */
#include "equation/atoms/BarViewInfo.h"

#include "equation/atoms/BarAtom.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/MathSvgWriters.h"

TMathBarViewInfo::TMathBarViewInfo(TMathBarAtom* AAtom) : TMathBaseViewInfo(AAtom) {}

const TMathBarAtom& TMathBarViewInfo::Bar() const
{
    return static_cast<const TMathBarAtom&>(*FAtom);
}

// A decorated base offers no attachment for an accent above it.
void TMathBarViewInfo::GetAccentAttachment(int& AX, bool& AHasAttachment, bool& AOneGlyph) const
{
    // Calls the generic version directly, skipping TMathBaseViewInfo, which would pass the request
    // on to the base.
    TCustomMathViewInfo::GetAccentAttachment(AX, AHasAttachment, AOneGlyph);
}

TRect TMathBarViewInfo::GetRect() const
{
    // FBarRect is kept relative to the atom, so it is shifted by the atom's offset before the
    // union.
    return UnionRectEx(TMathBaseViewInfo::GetRect(), FBarRect.Offset(FOffsetX, FOffsetY));
}

int TMathBarViewInfo::GetCornerKern(int AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo)
{
    const bool top = AArea == mkaTopLeft || AArea == mkaTopRight;
    // The covered side gets no kern: an overbar gives 0 for the top corners, an underbar gives 0
    // for the bottom corners. The other side still asks the base.
    if (top == (Bar().BarType() == btOverbar))
        return 0;
    return TMathBaseViewInfo::GetCornerKern(AHeight, AArea, ALayoutInfo);
}

TLayoutData TMathBarViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit)
{
    // Reset first, so that an atom without a base keeps no rule from an earlier layout.
    FBarRect = TRect();
    if (!BaseInfo())
        return TMathBaseViewInfo::GetBodyLayout(ALayoutInfo, ALimit);
    TLayoutData box = TMathBaseViewInfo::GetBodyLayout(ALayoutInfo, ALimit);
    // The rule reaches one unit past the width plus the italic correction, so it also covers a
    // slanted final glyph.
    const int right = box.Width + box.ItalicCorrection + 1;
    if (Bar().BarType() == btOverbar) {
        const int gap = MathConst(ALayoutInfo, mcOverbarVerticalGap);
        const int thickness = MathConst(ALayoutInfo, mcOverbarRuleThickness);
        const int extra = MathConst(ALayoutInfo, mcOverbarExtraAscender);
        // With Height 10, gap 3 and thickness 2, the rule spans y from -14 to -12, which is
        // thickness rows ending a gap above the base. The height then grows by 3+2+extra.
        FBarRect = TRect(0, -box.Height - gap - thickness + 1, right, -box.Height - gap + 1);
        box.Height += gap + thickness + extra;
    } else {
        const int gap = MathConst(ALayoutInfo, mcUnderbarVerticalGap);
        const int thickness = MathConst(ALayoutInfo, mcUnderbarRuleThickness);
        const int extra = MathConst(ALayoutInfo, mcUnderbarExtraAscender);
        // With Depth 4, gap 3 and thickness 2, the rule spans y from 8 to 10, and the depth grows
        // by 3+2+extra.
        FBarRect = TRect(0, box.Depth + gap + 1, right, box.Depth + gap + thickness + 1);
        box.Depth += gap + thickness + extra;
    }
    return box;
}

void TMathBarViewInfo::GetSideBearings(int& ALeft, int& ARight) const
{
    // Uses the generic bearings instead of the base's script bearings.
    TCustomMathViewInfo::GetSideBearings(ALeft, ARight);
}

QString TMathBarViewInfo::BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo,
                                    QStringList& ADefs)
{
    QString text = TMathBaseViewInfo::BodyToSVG(AX, AY, ALayoutInfo, ADefs);
    // An empty rectangle, for example when there is no base, writes no SVG rectangle.
    if (!FBarRect.IsEmpty())
        text += SVGFillRect(FBarRect.Offset(AX + FOffsetX, AY + FOffsetY).ToQRect(), FAtom->GetActualColor());
    return text;
}

void TMathBarViewInfo::DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground,
                                bool AColor, const TRect& AClip, bool AClipFlag)
{
    TMathBaseViewInfo::DrawBody(AX, AY, ALayoutInfo, ABackground, AColor, AClip, AClipFlag);
    // The atom's own colour is used only when AColor is set; otherwise the device's text colour is
    // used.
    const TMathColor color = AColor ? FAtom->GetActualColor() : ALayoutInfo.DC.TextColor;
    ALayoutInfo.DrawHorzLine(FBarRect.Offset(AX + FOffsetX, AY + FOffsetY), color, mlsSolidLine);
}

void TMathBarViewInfo::Clear()
{
    TMathBaseViewInfo::Clear();
    FBarRect = TRect();
}
