/*
 * Gives token view infos two ways to build their single draw info: from one character or from a
 * string. Each runs the base atom-view setup first. It then builds the draw info from the atom's
 * actual style, size and size ex, the accent flag in AParams and the layout's manager, and hands
 * it to SetDrawInfo.
 */
#include "equation/atoms/TokenViewInfo.h"

#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/MathAtom.h"

void TMathTokenViewInfo::InitializeByChar(const TEquationLayoutInfo& ALayoutInfo,
                                          const TDrawInfoParams& AParams, char32_t AChar)
{
    TCustomMathAtomViewInfo::Initialize(ALayoutInfo, AParams);
    SetDrawInfo(TMathDrawInfo::CreateInfoByChar(AParams.IsAccent, AChar, FAtom->GetActualStyle(),
                                                FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo,
                                                Manager(ALayoutInfo)));
}

void TMathTokenViewInfo::InitializeByString(const TEquationLayoutInfo& ALayoutInfo,
                                            const TDrawInfoParams& AParams, const QString& AText)
{
    TCustomMathAtomViewInfo::Initialize(ALayoutInfo, AParams);
    SetDrawInfo(TMathDrawInfo::CreateInfoByString(AParams.IsAccent, AText, FAtom->GetActualStyle(),
                                                  FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo,
                                                  Manager(ALayoutInfo)));
}
