#pragma once

#include "equation/atoms/TokenViewInfo.h"

// A big operator's glyph: the display-size variant in display style, and stretched to the
// atom that follows it when it stretches.
class TMathBigOpViewInfo : public TMathTokenViewInfo
{
public:
    using TMathTokenViewInfo::TMathTokenViewInfo;

    int GetStretchKind() const override;
    TLayoutData GetFullLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutData& ATarget,
                              const TWidthLimit& ALimit) override;
    void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;

    // The font has a vertical construction for the operator's glyph.
    bool CanStretch() const { return FCanStretch; }

private:
    bool InDisplayStyle() const;

    bool FCanStretch = false;
};
