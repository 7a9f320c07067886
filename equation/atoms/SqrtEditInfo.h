#pragma once

#include "equation/foundations/MathEditInfo.h"

class TMathSqrtAtom;

// The caret stops of a radical: before its base, through the degree, through the radicand,
// after its base.
class TMathSqrtEditInfo : public TCustomMathEditInfo
{
public:
    explicit TMathSqrtEditInfo(TMathSqrtAtom* AAtom);

    int CountBaseStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties) override;
    void GetBaseStop(int AValue, TStopProperties& AStop) override;
    // Raises EMathEditException for a stop outside the radical.
    int GetBaseStopValue(const TStopProperties& AStop) const override;
    void FindNearestStop(int AX, int AY, TStopProperties& AStop, int& ADistance, bool AWithAfterItem,
                         bool AWithScripts, bool AScriptsAllowed) override;
    void Clear() override;

private:
    const TMathSqrtAtom& Sqrt() const;
};
