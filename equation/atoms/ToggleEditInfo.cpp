/*
 * Walks the caret through every alternative in the toggle's list, not only the shown one.
 */
#include "equation/atoms/ToggleEditInfo.h"

#include "equation/atoms/ToggleAtom.h"

TMathToggleEditInfo::TMathToggleEditInfo(TMathToggleAtom* AAtom) : TMathChildrenEditInfo(AAtom) {}

std::vector<TMathAtom*> TMathToggleEditInfo::Children() const
{
    return static_cast<const TMathToggleAtom&>(*FAtom).List();
}
