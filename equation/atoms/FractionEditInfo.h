#pragma once

#include "equation/atoms/ChildrenEditInfo.h"

class TMathFracAtom;

// The caret stops of a fraction: before its base, the numerator's stops, the denominator's,
// after its base.
class TMathFracEditInfo : public TMathChildrenEditInfo
{
public:
    explicit TMathFracEditInfo(TMathFracAtom* AAtom);

    // Beside its own stops, the numerator's above the axis and the denominator's below it; both
    // children of a slash kind, which sit side by side.
    void FindNearestStop(int AX, int AY, TStopProperties& AStop, int& ADistance, bool AWithAfterItem,
                         bool AWithScripts, bool AScriptsAllowed) override;
    // Up out of the denominator into the numerator, down out of the numerator into the denominator.
    bool GetStopVertFromChild(bool AUp, int AX, TStopProperties& AStop, TMathAtom* AChild, int AY) override;

protected:
    std::vector<TMathAtom*> Children() const override;

private:
    const TMathFracAtom& Fraction() const;
};
