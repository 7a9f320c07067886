#pragma once

#include "equation/atoms/TokenViewInfo.h"

class TMathOperatorAtom;

// The operator's glyph: a fixed \big-style size chosen when it is prepared, or stretched by
// its row to the box between its delimiters.
class TMathOperatorViewInfo : public TMathTokenViewInfo
{
public:
    using TMathTokenViewInfo::TMathTokenViewInfo;

    int GetStretchKind() const override;
    TLayoutData GetFullLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutData& ATarget,
                              const TWidthLimit& ALimit) override;
    void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;

private:
    const TMathOperatorAtom& Operator() const;
    void StretchVert(const TEquationLayoutInfo& ALayoutInfo, int ASize, int AShift);
};
