/*
 * Initializes the drawn text of a named function: its display name with the resolved variant
 * applied, so an unset variant draws as mvNormal.
 */
#include "equation/atoms/FunctionViewInfo.h"

#include "equation/atoms/FunctionAtoms.h"
#include "equation/foundations/MathAlphanumerics.h"

void TMathFuncOpViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    const auto* function = static_cast<const TMathFuncOpAtom*>(FAtom);
    InitializeByString(ALayoutInfo, AParams,
                       ApplyMathVariantToString(function->DisplayName(), function->GetVariant()));
}
