/*
 * Passes layout, drawing, kerning and hit tests to the view info of the toggle's shown
 * alternative. That view info is looked up through CurrentAtom on each call, so after a Toggle
 * this object shows the new alternative without being rebuilt. The base box is kept and widened by
 * the alternative's full rect. When no alternative is shown, each question gets the base answer or
 * zeros.
 */
#include "equation/atoms/ToggleViewInfo.h"

#include "equation/atoms/ToggleAtom.h"

TMathToggleViewInfo::TMathToggleViewInfo(TMathToggleAtom* AAtom) : TCustomMathViewInfo(AAtom) {}

const TMathToggleAtom& TMathToggleViewInfo::Toggle() const
{
    return static_cast<const TMathToggleAtom&>(*FAtom);
}

TCustomMathViewInfo* TMathToggleViewInfo::CurrentInfo() const
{
    const TMathAtom* current = Toggle().CurrentAtom();
    return current ? current->ViewInfo() : nullptr;
}

void TMathToggleViewInfo::GetAccentAttachment(int& AX, bool& AHasAttachment, bool& AOneGlyph) const
{
    if (const TCustomMathViewInfo* current = CurrentInfo()) {
        current->GetAccentAttachment(AX, AHasAttachment, AOneGlyph);
        return;
    }
    AX = 0;
    AHasAttachment = false;
    AOneGlyph = false;
}

void TMathToggleViewInfo::ResetOffsets()
{
    // Every alternative with a view info is reset, shown or hidden.
    TCustomMathViewInfo::ResetOffsets();
    for (const TMathAtom* item : Toggle().List()) {
        if (item && item->ViewInfo())
            item->ViewInfo()->ResetOffsets();
    }
}

TRect TMathToggleViewInfo::GetRect() const
{
    const TRect rect = TCustomMathViewInfo::GetRect();
    const TCustomMathViewInfo* current = CurrentInfo();
    return current ? UnionRectEx(rect, current->GetFullRect()) : rect;
}

void TMathToggleViewInfo::MoveBy(int ADX, int ADY)
{
    TCustomMathViewInfo::MoveBy(ADX, ADY);
    // The shown alternative moves by the same amount, together with its scripts.
    if (TCustomMathViewInfo* current = CurrentInfo())
        current->MoveWithScripts(ADX, ADY);
}

int TMathToggleViewInfo::GetCornerKern(int AHeight, TMathKernArea AArea,
                                       const TEquationLayoutInfo& ALayoutInfo)
{
    // The alternative's script corner kern is taken because its scripts are part of this body;
    // without an alternative the kern is 0.
    TCustomMathViewInfo* current = CurrentInfo();
    return current ? current->GetScriptCornerKern(AHeight, AArea, ALayoutInfo) : 0;
}

void TMathToggleViewInfo::PrepareLayout(const TEquationLayoutInfo& ALayoutInfo)
{
    TCustomMathViewInfo::PrepareLayout(ALayoutInfo);
    if (TCustomMathViewInfo* current = CurrentInfo())
        current->PrepareLayout(ALayoutInfo);
}

TLayoutData TMathToggleViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo,
                                               const TWidthLimit& ALimit)
{
    TCustomMathViewInfo* current = CurrentInfo();
    // The alternative's whole CalcLayout becomes the toggle's body; without an alternative the
    // base body layout is used.
    return current ? current->CalcLayout(ALayoutInfo, ALimit)
                   : TCustomMathViewInfo::GetBodyLayout(ALayoutInfo, ALimit);
}

void TMathToggleViewInfo::GetSideBearings(int& ALeft, int& ARight) const
{
    if (const TCustomMathViewInfo* current = CurrentInfo()) {
        current->GetScriptSideBearings(ALeft, ARight);
        return;
    }
    ALeft = 0;
    ARight = 0;
}

QString TMathToggleViewInfo::BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo,
                                       QStringList& ADefs)
{
    QString text = TCustomMathViewInfo::BodyToSVG(AX, AY, ALayoutInfo, ADefs);
    if (TCustomMathViewInfo* current = CurrentInfo())
        text += current->ToSVG(AX, AY, ALayoutInfo, ADefs);
    return text;
}

void TMathToggleViewInfo::DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground,
                                   bool AColor, const TRect& AClip, bool AClipFlag)
{
    // Nothing is drawn without a shown alternative, and the base body drawing is not called.
    if (TCustomMathViewInfo* current = CurrentInfo())
        current->Draw(AX, AY, ALayoutInfo, ABackground, AColor, AClip, AClipFlag);
}

bool TMathToggleViewInfo::IsPointInside(int AX, int AY, TMathAtom*& AAtom) const
{
    if (TCustomMathViewInfo* current = CurrentInfo()) {
        // A hit on the shown alternative sets AAtom and wins; otherwise the base test decides.
        if (current->HitTest(AX, AY, AAtom))
            return true;
    }
    return TCustomMathViewInfo::IsPointInside(AX, AY, AAtom);
}
