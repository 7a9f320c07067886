/*
 * Lays out each character atom's text in its resolved variant. Each view info gets its atom back
 * from FAtom with a static_cast, which relies on each atom's CreateViewInfo making the matching
 * view info type. A number styles its whole string, an alpha lays out one composed character, and
 * an ordinary lays out its raw value.
 */
#include "equation/atoms/CharacterViewInfo.h"

#include "equation/atoms/CharacterAtoms.h"
#include "equation/foundations/MathAlphanumerics.h"

void TMathNumberViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    const auto* number = static_cast<const TMathNumberAtom*>(FAtom);
    // The whole digit string is styled, not just the first code point that GetCodePoint reports.
    InitializeByString(ALayoutInfo, AParams,
                       ApplyMathVariantToString(number->Number(), number->GetVariant()));
}

void TMathAlphaViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    const auto* alpha = static_cast<const TMathAlphaAtom*>(FAtom);
    InitializeByChar(ALayoutInfo, AParams, ComposeMathChar(alpha->Value(), alpha->GetVariant()));
}

void TOrdMathViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    InitializeByChar(ALayoutInfo, AParams, static_cast<const TMathOrdinaryAtom*>(FAtom)->Value());
}
