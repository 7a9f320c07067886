/*
 * Normalized swaps the bounds only when the end lies before the start, comparing items first and
 * offsets second.
 */
#include "richtext/model/RVSelection.h"

namespace rv {

TRVSelection TRVSelection::Normalized() const
{
    const bool backwards = EndItemNo < StartItemNo || (EndItemNo == StartItemNo && EndOffs < StartOffs);
    if (!backwards)
        return *this;
    return {EndItemNo, EndOffs, StartItemNo, StartOffs};
}

} // namespace rv
