#pragma once

#include "equation/atoms/TokenViewInfo.h"

// The text as one shaped string, its letters in the atom's variant when it uses one.
class TMathTextViewInfo : public TMathTokenViewInfo
{
public:
    using TMathTokenViewInfo::TMathTokenViewInfo;
    void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
};
