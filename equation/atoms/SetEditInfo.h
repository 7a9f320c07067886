#pragma once

#include "equation/atoms/ChildrenEditInfo.h"

class TMathSetAtom;

// The caret stops of a set: before its base, the base's stops, the under atom's, the over
// atom's, after its base.
class TMathSetEditInfo : public TMathChildrenEditInfo
{
public:
    explicit TMathSetEditInfo(TMathSetAtom* AAtom);

    // Beside its own stops, those of the child whose band holds the point: the over atom's at
    // or above its bottom edge, the under atom's at or below its top edge, else the base's.
    void FindNearestStop(int AX, int AY, TStopProperties& AStop, int& ADistance, bool AWithAfterItem,
                         bool AWithScripts, bool AScriptsAllowed) override;
    // Up into the over atom, down into the under atom, from whichever child the caret leaves.
    bool GetStopVertFromChild(bool AUp, int AX, TStopProperties& AStop, TMathAtom* AChild, int AY) override;

protected:
    std::vector<TMathAtom*> Children() const override;

private:
    const TMathSetAtom& Set() const;
};
