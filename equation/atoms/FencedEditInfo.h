#pragma once

#include "equation/foundations/MathEditInfo.h"

class TMathFencedAtom;

// The caret stops of a fenced group: before its body, each item's stops in turn, after its
// body. An item whose own numbering leaves out its after-item stop gets one position more.
class TMathFencedEditInfo : public TCustomMathEditInfo
{
public:
    explicit TMathFencedEditInfo(TMathFencedAtom* AAtom);

    int CountBaseStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties) override;
    void GetBaseStop(int AValue, TStopProperties& AStop) override;
    int GetBaseStopValue(const TStopProperties& AStop) const override;
    void FindNearestStop(int AX, int AY, TStopProperties& AStop, int& ADistance, bool AWithAfterItem,
                         bool AWithScripts, bool AScriptsAllowed) override;
    void Clear() override;

private:
    const TMathFencedAtom& Fenced() const;
};
