/*
 * Gives the edit base the group's item list, as it stands, to walk as its children.
 */
#include "equation/atoms/FencedEditInfo.h"

#include "equation/atoms/FencedAtom.h"

TMathFencedEditInfo::TMathFencedEditInfo(TMathFencedAtom* AAtom) : TMathChildrenEditInfo(AAtom) {}

std::vector<TMathAtom*> TMathFencedEditInfo::Children() const
{
    return static_cast<const TMathFencedAtom&>(*FAtom).List();
}
