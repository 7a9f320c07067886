/*
 * Hands the base atom's layout, position, drawing, SVG and hit tests on to the base's view info.
 * That view info is looked up again through BaseInfo on every call. Without one, each method falls
 * back to the generic version or to zeros.
 */
#include "equation/atoms/BaseViewInfo.h"

#include "equation/atoms/BaseAtom.h"

TMathBaseViewInfo::TMathBaseViewInfo(TMathBaseAtom* AAtom) : TCustomMathViewInfo(AAtom) {}

const TMathBaseAtom& TMathBaseViewInfo::BaseAtom() const
{
    return static_cast<const TMathBaseAtom&>(*FAtom);
}

TCustomMathViewInfo* TMathBaseViewInfo::BaseInfo() const
{
    const TMathAtom* base = BaseAtom().Base();
    return base ? base->ViewInfo() : nullptr;
}

void TMathBaseViewInfo::GetAccentAttachment(int& AX, bool& AHasAttachment, bool& AOneGlyph) const
{
    if (const TCustomMathViewInfo* base = BaseInfo()) {
        base->GetAccentAttachment(AX, AHasAttachment, AOneGlyph);
        return;
    }
    // Without a base view info there is no attachment point, and all outputs are cleared.
    AX = 0;
    AHasAttachment = false;
    AOneGlyph = false;
}

void TMathBaseViewInfo::ResetOffsets()
{
    TCustomMathViewInfo::ResetOffsets();
    if (TCustomMathViewInfo* base = BaseInfo())
        base->ResetOffsets();
}

TRect TMathBaseViewInfo::GetRect() const
{
    const TRect rect = TCustomMathViewInfo::GetRect();
    const TCustomMathViewInfo* base = BaseInfo();
    // The union uses the base's full rectangle, so the base's scripts count toward the atom's
    // extent.
    return base ? UnionRectEx(rect, base->GetFullRect()) : rect;
}

void TMathBaseViewInfo::MoveBy(int ADX, int ADY)
{
    TCustomMathViewInfo::MoveBy(ADX, ADY);
    // The base moves by the same amount, together with its scripts.
    if (TCustomMathViewInfo* base = BaseInfo())
        base->MoveWithScripts(ADX, ADY);
}

int TMathBaseViewInfo::GetCornerKern(int AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo)
{
    TCustomMathViewInfo* base = BaseInfo();
    // The base's script corner kern is used, so kerning reflects the base's scripts; without a
    // base the kern is 0.
    return base ? base->GetScriptCornerKern(AHeight, AArea, ALayoutInfo) : 0;
}

void TMathBaseViewInfo::PrepareLayout(const TEquationLayoutInfo& ALayoutInfo)
{
    TCustomMathViewInfo::PrepareLayout(ALayoutInfo);
    if (TCustomMathViewInfo* base = BaseInfo())
        base->PrepareLayout(ALayoutInfo);
}

TLayoutData TMathBaseViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo,
                                             const TWidthLimit& ALimit)
{
    TCustomMathViewInfo* base = BaseInfo();
    // CalcLayout gives the base's complete layout, scripts included, as this atom's body.
    return base ? base->CalcLayout(ALayoutInfo, ALimit)
                : TCustomMathViewInfo::GetBodyLayout(ALayoutInfo, ALimit);
}

void TMathBaseViewInfo::GetSideBearings(int& ALeft, int& ARight) const
{
    if (const TCustomMathViewInfo* base = BaseInfo()) {
        base->GetScriptSideBearings(ALeft, ARight);
        return;
    }
    ALeft = 0;
    ARight = 0;
}

QString TMathBaseViewInfo::BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo,
                                     QStringList& ADefs)
{
    // The generic SVG comes first and the base is drawn on top of it at the same origin.
    QString text = TCustomMathViewInfo::BodyToSVG(AX, AY, ALayoutInfo, ADefs);
    if (TCustomMathViewInfo* base = BaseInfo())
        text += base->ToSVG(AX, AY, ALayoutInfo, ADefs);
    return text;
}

void TMathBaseViewInfo::DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground,
                                 bool AColor, const TRect& AClip, bool AClipFlag)
{
    // Only the base is drawn; this class draws nothing of its own.
    if (TCustomMathViewInfo* base = BaseInfo())
        base->Draw(AX, AY, ALayoutInfo, ABackground, AColor, AClip, AClipFlag);
}

bool TMathBaseViewInfo::IsPointInside(int AX, int AY, TMathAtom*& AAtom) const
{
    if (TCustomMathViewInfo* base = BaseInfo()) {
        // The base is hit-tested first, so a point inside it reports the base's atom. Only a miss
        // falls through to the atom's own rectangle.
        if (base->HitTest(AX, AY, AAtom))
            return true;
    }
    return TCustomMathViewInfo::IsPointInside(AX, AY, AAtom);
}
