#pragma once

#include "equation/atoms/TokenViewInfo.h"

// The view infos of the character atoms: each draws its atom's character in its variant.

class TMathNumberViewInfo : public TMathTokenViewInfo
{
public:
    using TMathTokenViewInfo::TMathTokenViewInfo;
    void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
};

class TMathAlphaViewInfo : public TMathTokenViewInfo
{
public:
    using TMathTokenViewInfo::TMathTokenViewInfo;
    void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
};

class TOrdMathViewInfo : public TMathTokenViewInfo
{
public:
    using TMathTokenViewInfo::TMathTokenViewInfo;
    void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
};
