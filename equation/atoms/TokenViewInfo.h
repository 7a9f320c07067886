#pragma once

#include "equation/foundations/MathViewInfo.h"

#include <QString>

// The view info of a token: its body is one draw info made from its text in the atom's
// font, size and style when the layout pass prepares it.
class TMathTokenViewInfo : public TCustomMathAtomViewInfo
{
public:
    using TCustomMathAtomViewInfo::TCustomMathAtomViewInfo;

protected:
    void InitializeByChar(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams,
                          char32_t AChar);
    void InitializeByString(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams,
                            const QString& AText);
};
