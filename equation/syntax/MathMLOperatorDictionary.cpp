/*
 * Answers operator-dictionary look-ups by binary search of a compiled-in table ordered by code
 * point, returning the record's default form and its flag bits as a set. MapOperatorChar rewrites
 * three ASCII characters into operator code points.
 */
#include "equation/syntax/MathMLOperatorDictionary.h"

#include <algorithm>
#include <iterator>

namespace {

struct TMathMLOperatorRecord
{
    char32_t CodePoint;
    TMathMLOperatorType Form;
    quint8 Flags;
};

// Sorted by code point.
constexpr TMathMLOperatorRecord OperatorRecords[] = {
#include "equation/syntax/tables/MathMLOperators.inc"
};

} // namespace

bool FindOperator(char32_t ACodePoint, TMathMLOperatorType& AForm, TMathMLOperatorFlags& AFlags)
{
    const auto found = std::lower_bound(
        std::begin(OperatorRecords), std::end(OperatorRecords), ACodePoint,
        [](const TMathMLOperatorRecord& ARecord, char32_t ACode) { return ARecord.CodePoint < ACode; });
    // A code point missing from the table leaves AForm and AFlags untouched.
    if (found == std::end(OperatorRecords) || found->CodePoint != ACodePoint)
        return false;
    AForm = found->Form;
    AFlags = TMathMLOperatorFlags::FromBits(found->Flags);
    return true;
}

void MapOperatorChar(char32_t& ACodePoint)
{
    switch (ACodePoint) {
    case U'-':
        ACodePoint = 0x2212;
        break;
    case U'*':
        ACodePoint = 0x2217;
        break;
    case U'\'':
        ACodePoint = 0x2032;
        break;
    default:
        break;
    }
}
