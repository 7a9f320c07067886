#pragma once

#include "equation/atoms/TokenViewInfo.h"
#include "equation/foundations/MathEditInfo.h"

// Draws a function's name in its variant; an unstyled name stays upright.
class TMathFuncOpViewInfo : public TMathTokenViewInfo
{
public:
    using TMathTokenViewInfo::TMathTokenViewInfo;
    void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
};

// A caret may stop between the characters of a function's name.
class TMathFuncOpEditInfo : public TCustomMathAtomEditInfo
{
public:
    using TCustomMathAtomEditInfo::TCustomMathAtomEditInfo;
    bool HasInnerStops() const override { return true; }
};
