/*
 * Lays out a text atom as one shaped string, first mapping its letters into the atom's math
 * variant when the use-variant option is set.
 */
#include "equation/atoms/TextViewInfo.h"

#include "equation/atoms/TextAtom.h"
#include "equation/foundations/MathAlphanumerics.h"

void TMathTextViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    const auto* text = static_cast<const TMathTextAtom*>(FAtom);
    // Empty text takes the plain token setup, and no string is shaped.
    if (text->Text().isEmpty()) {
        TMathTokenViewInfo::Initialize(ALayoutInfo, AParams);
        return;
    }
    if (text->Options().Contains(mtoUseVariant))
        InitializeByString(ALayoutInfo, AParams, ApplyMathVariantToString(text->Text(), text->GetVariant()));
    else
        InitializeByString(ALayoutInfo, AParams, text->Text());
}
