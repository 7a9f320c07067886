/*
 * Draws the placeholder's dotted square only when its visibility rule allows it. Initialize always
 * sizes the box from that character, so a hidden placeholder still takes the same room. Screen
 * drawing picks the rule by EditProperties, while SVG always uses the outside-editing rule.
 */
#include "equation/atoms/PlaceholderViewInfo.h"

#include "equation/atoms/PlaceholderAtom.h"
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"

TMathPlaceholderViewInfo::TMathPlaceholderViewInfo(TMathPlaceholderAtom* AAtom)
    : TCustomMathAtomViewInfo(AAtom)
{}

const TMathPlaceholderAtom& TMathPlaceholderViewInfo::Placeholder() const
{
    return static_cast<const TMathPlaceholderAtom&>(*FAtom);
}

QString TMathPlaceholderViewInfo::BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo,
                                            QStringList& ADefs)
{
    // SVG ignores EditProperties, so only force-visible placeholders that their matrix does not
    // hide appear there.
    if (!Placeholder().IsShownOutsideEditing())
        return {};
    return TCustomMathAtomViewInfo::BodyToSVG(AX, AY, ALayoutInfo, ADefs);
}

void TMathPlaceholderViewInfo::DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground,
                                        bool AColor, const TRect& AClip, bool AClipFlag)
{
    // Edit properties would switch to the editing rule; no layout of this program has any.
    const bool shown = ALayoutInfo.EditProperties ? Placeholder().IsShownWhileEditing()
                                                  : Placeholder().IsShownOutsideEditing();
    if (shown)
        TCustomMathAtomViewInfo::DrawBody(AX, AY, ALayoutInfo, ABackground, AColor, AClip, AClipFlag);
}

void TMathPlaceholderViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo,
                                          const TDrawInfoParams& AParams)
{
    TCustomMathAtomViewInfo::Initialize(ALayoutInfo, AParams);
    // The base draw info is replaced by one for the dotted square, whatever the atom holds.
    SetDrawInfo(TMathDrawInfo::CreateInfoByChar(AParams.IsAccent, TMathPlaceholderAtom::PlaceholderChar,
                                                FAtom->GetActualStyle(), FAtom->GetAtomSize(),
                                                FAtom->GetAtomSizeEx(), ALayoutInfo, Manager(ALayoutInfo)));
}
