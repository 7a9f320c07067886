#pragma once

#include "equation/foundations/MathEditInfo.h"

class TMathBaseAtom;

// The base's caret stops spliced into the atom's own: the stop before the base, the base's
// stops one higher, the stop after the base.
class TMathBaseEditInfo : public TCustomMathEditInfo
{
public:
    explicit TMathBaseEditInfo(TMathBaseAtom* AAtom);

    int CountBaseStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties) override;
    void GetBaseStop(int AValue, TStopProperties& AStop) override;
    int GetBaseStopValue(const TStopProperties& AStop) const override;
    void FindNearestStop(int AX, int AY, TStopProperties& AStop, int& ADistance, bool AWithAfterItem,
                         bool AWithScripts, bool AScriptsAllowed) override;
    void Clear() override;

private:
    // The base's edit info; null without a base or before the base's is made.
    TCustomMathEditInfo* BaseInfo() const;
};
