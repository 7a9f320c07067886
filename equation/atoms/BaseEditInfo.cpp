/*
 * Gives the shared children edit info a one-item list holding the base atom's base.
 */
#include "equation/atoms/BaseEditInfo.h"

#include "equation/atoms/BaseAtom.h"

TMathBaseEditInfo::TMathBaseEditInfo(TMathBaseAtom* AAtom) : TMathChildrenEditInfo(AAtom) {}

std::vector<TMathAtom*> TMathBaseEditInfo::Children() const
{
    return {static_cast<const TMathBaseAtom&>(*FAtom).Base()};
}
