/*
 * Translates between the server's change bit mask and the change-type set through one shared
 * table, so both directions agree on every bit.
 */
#include "vcs/tfs/QZTFSTypes.h"

namespace {

struct ChangeBit
{
    TQZTFSChangeType Member;
    qint32 Bit;
};

// For example, 259 (256 + 2 + 1) reads as {ctAdd, ctEdit, ctLock}; a bit such as 512 has no row
// and is lost.
constexpr ChangeBit kChangeBits[] = {
    {ctAdd, 1},     {ctEdit, 2},   {ctEncoding, 4},       {ctRename, 8},
    {ctDelete, 16}, {ctLock, 256}, {ctConflicted, 32768}, {ctUnversionized, 65536},
};

} // namespace

TQZTFSChangeTypes ChangeExToChangeTypes(qint32 AChangeEx)
{
    TQZTFSChangeTypes result;
    for (const ChangeBit& bit : kChangeBits)
        result.SetIncluded(bit.Member, (AChangeEx & bit.Bit) != 0);
    return result;
}

qint32 ChangeTypesToChangeEx(TQZTFSChangeTypes AChange)
{
    qint32 result = 0;
    for (const ChangeBit& bit : kChangeBits)
        if (AChange.Contains(bit.Member))
            result |= bit.Bit;
    return result;
}
