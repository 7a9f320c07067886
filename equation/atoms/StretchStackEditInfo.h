#pragma once

#include "equation/atoms/ChildrenEditInfo.h"

class TMathStretchStackAtom;

// The caret stops of a stretchy stack: before its base, the under atom's stops, the over
// atom's, after its base.
class TMathStretchStackEditInfo : public TMathChildrenEditInfo
{
public:
    explicit TMathStretchStackEditInfo(TMathStretchStackAtom* AAtom);

    // Beside its own stops, the under atom's below the axis and the over atom's above it; the
    // only child's wherever the point is.
    void FindNearestStop(int AX, int AY, TStopProperties& AStop, int& ADistance, bool AWithAfterItem,
                         bool AWithScripts, bool AScriptsAllowed) override;
    // Up out of the under atom into the over atom, down out of the over atom into the under atom.
    bool GetStopVertFromChild(bool AUp, int AX, TStopProperties& AStop, TMathAtom* AChild, int AY) override;

protected:
    std::vector<TMathAtom*> Children() const override;

private:
    const TMathStretchStackAtom& Stack() const;
};
