#pragma once

#include "equation/foundations/MathEditInfo.h"

#include <vector>

// The caret stops of an atom whose body is its children one after the other: the stop before
// the body, each child's stops in turn, the stop after the body. A child whose own numbering
// leaves out its after-item stop gets one position more.
class TMathChildrenEditInfo : public TCustomMathEditInfo
{
public:
    using TCustomMathEditInfo::TCustomMathEditInfo;

    int CountBaseStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties) override;
    void GetBaseStop(int AValue, TStopProperties& AStop) override;
    // Raises EMathEditException for a stop outside the atom.
    int GetBaseStopValue(const TStopProperties& AStop) const override;
    // The atom's own stops, then each child's nearest.
    void FindNearestStop(int AX, int AY, TStopProperties& AStop, int& ADistance, bool AWithAfterItem,
                         bool AWithScripts, bool AScriptsAllowed) override;
    void Clear() override;

protected:
    // In caret order; an absent child is null.
    virtual std::vector<TMathAtom*> Children() const = 0;
    // Takes AChild's nearest stop when it is nearer than the one found so far.
    static void OfferChildStop(const TMathAtom* AChild, int AX, int AY, TStopProperties& AStop,
                               int& ADistance, bool AWithScripts, bool AScriptsAllowed);
};
