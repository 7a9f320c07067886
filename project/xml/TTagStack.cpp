/*
 * Reads a tag stack entry counted down from the top, giving 0 when out of range.
 */
#include "project/xml/TTagStack.h"

quint32 TTagStack::PeekPrevious(int Count) const
{
    // For example, with three entries Count 2 gives the bottom entry and Count 3 gives 0.
    if (Count < 0 || int(FItems.size()) <= Count)
        return 0;
    return FItems[FItems.size() - 1 - size_t(Count)];
}
