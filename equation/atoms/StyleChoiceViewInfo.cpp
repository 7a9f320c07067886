/*
 * Provides the view info of a choice atom. It hands layout, drawing, SVG output, hit testing and
 * metric queries to the view info of the active alternative. When that alternative or its view
 * info is absent, it falls back to the base behaviour. Base parts run before the active
 * alternative's in preparation, SVG and drawing. ResetOffsets reaches all four alternatives,
 * because property editing can give inactive ones view info as well.
 */
#include "equation/atoms/StyleChoiceViewInfo.h"

#include "equation/atoms/StyleChoiceAtom.h"

TMathChoiceViewInfo::TMathChoiceViewInfo(TMathChoiceAtom* AAtom) : TCustomMathViewInfo(AAtom) {}

const TMathChoiceAtom& TMathChoiceViewInfo::Choice() const
{
    // The static_cast relies on the constructor accepting only a TMathChoiceAtom.
    return static_cast<const TMathChoiceAtom&>(*FAtom);
}

TCustomMathViewInfo* TMathChoiceViewInfo::ActiveInfo() const
{
    const TMathAtom* active = Choice().ActiveAtom();
    // Null when the active slot is empty or its atom has no view info yet.
    return active ? active->ViewInfo() : nullptr;
}

void TMathChoiceViewInfo::GetAccentAttachment(int& AX, bool& AHasAttachment, bool& AOneGlyph) const
{
    if (const TCustomMathViewInfo* active = ActiveInfo())
        active->GetAccentAttachment(AX, AHasAttachment, AOneGlyph);
    else
        TCustomMathViewInfo::GetAccentAttachment(AX, AHasAttachment, AOneGlyph);
}

void TMathChoiceViewInfo::ResetOffsets()
{
    TCustomMathViewInfo::ResetOffsets();
    for (int i = 0; i < TMathChoiceAtom::AlternativeCount; ++i) {
        const TMathAtom* alternative = Choice().Alternative(i);
        if (alternative && alternative->ViewInfo())
            alternative->ViewInfo()->ResetOffsets();
    }
}

TRect TMathChoiceViewInfo::GetRect() const
{
    const TRect rect = TCustomMathViewInfo::GetRect();
    const TCustomMathViewInfo* active = ActiveInfo();
    // The box grows to take in the active alternative's full rectangle.
    return active ? UnionRectEx(rect, active->GetFullRect()) : rect;
}

void TMathChoiceViewInfo::MoveBy(int ADX, int ADY)
{
    TCustomMathViewInfo::MoveBy(ADX, ADY);
    // The active alternative moves along with its scripts, so it stays aligned with the choice's
    // own box.
    if (TCustomMathViewInfo* active = ActiveInfo())
        active->MoveWithScripts(ADX, ADY);
}

int TMathChoiceViewInfo::GetCornerKern(int AHeight, TMathKernArea AArea,
                                       const TEquationLayoutInfo& ALayoutInfo)
{
    TCustomMathViewInfo* active = ActiveInfo();
    // Without an active alternative, the kern is 0.
    return active ? active->GetScriptCornerKern(AHeight, AArea, ALayoutInfo) : 0;
}

void TMathChoiceViewInfo::PrepareLayout(const TEquationLayoutInfo& ALayoutInfo)
{
    TCustomMathViewInfo::PrepareLayout(ALayoutInfo);
    // The base is prepared first, then the active alternative, so that GetBodyLayout can call
    // CalcLayout on a prepared child.
    if (TCustomMathViewInfo* active = ActiveInfo())
        active->PrepareLayout(ALayoutInfo);
}

TLayoutData TMathChoiceViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo,
                                               const TWidthLimit& ALimit)
{
    TCustomMathViewInfo* active = ActiveInfo();
    // The choice's body layout is exactly the complete layout of the active alternative.
    return active ? active->CalcLayout(ALayoutInfo, ALimit)
                  : TCustomMathViewInfo::GetBodyLayout(ALayoutInfo, ALimit);
}

void TMathChoiceViewInfo::GetSideBearings(int& ALeft, int& ARight) const
{
    if (const TCustomMathViewInfo* active = ActiveInfo())
        active->GetScriptSideBearings(ALeft, ARight);
    else
        TCustomMathViewInfo::GetSideBearings(ALeft, ARight);
}

QString TMathChoiceViewInfo::BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo,
                                       QStringList& ADefs)
{
    QString text = TCustomMathViewInfo::BodyToSVG(AX, AY, ALayoutInfo, ADefs);
    if (TCustomMathViewInfo* active = ActiveInfo())
        text += active->ToSVG(AX, AY, ALayoutInfo, ADefs);
    return text;
}

void TMathChoiceViewInfo::DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground,
                                   bool AColor, const TRect& AClip, bool AClipFlag)
{
    TCustomMathViewInfo::DrawBody(AX, AY, ALayoutInfo, ABackground, AColor, AClip, AClipFlag);
    if (TCustomMathViewInfo* active = ActiveInfo())
        active->Draw(AX, AY, ALayoutInfo, ABackground, AColor, AClip, AClipFlag);
}

bool TMathChoiceViewInfo::IsPointInside(int AX, int AY, TMathAtom*& AAtom) const
{
    if (TCustomMathViewInfo* active = ActiveInfo()) {
        // The active alternative is tested first. The choice's own area claims a point only when
        // that test fails.
        if (active->HitTest(AX, AY, AAtom))
            return true;
    }
    return TCustomMathViewInfo::IsPointInside(AX, AY, AAtom);
}
