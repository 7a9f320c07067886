/*
 * Lists the radical's degree and then its radicand, either possibly null, as the children for the
 * children-based edit info.
 */
#include "equation/atoms/SqrtEditInfo.h"

#include "equation/atoms/SqrtAtom.h"

TMathSqrtEditInfo::TMathSqrtEditInfo(TMathSqrtAtom* AAtom) : TMathChildrenEditInfo(AAtom) {}

std::vector<TMathAtom*> TMathSqrtEditInfo::Children() const
{
    const auto& sqrt = static_cast<const TMathSqrtAtom&>(*FAtom);
    return {sqrt.Degree(), sqrt.Value()};
}
