/*
 * Keeps a vector of entries, each pairing an item with its number and the data that holds it.
 * Reads and writes by index go through at(), so an out-of-range index throws std::out_of_range.
 * Insert clamps its index to append, DeleteItem ignores bad indices, and Add never checks for
 * duplicates.
 */
#include "topic/QZRVDataItemList.h"

#include <algorithm>

void TQZRVDataItemList::GetItem(int intIndex, rv::TCustomRVItemInfo*& aItem, int& aItemNo,
                                rv::TCustomRVData*& aRVData) const
{
    const TQZRVDataItemListEntry& entry = FEntries.at(std::size_t(intIndex));
    aItem = entry.fItem;
    aItemNo = entry.fItemNo;
    aRVData = entry.fRVData;
}

void TQZRVDataItemList::SetItem(int intIndex, rv::TCustomRVItemInfo* aItem, int aItemNo,
                                rv::TCustomRVData* aRVData)
{
    FEntries.at(std::size_t(intIndex)) = {aItem, aItemNo, aRVData};
}

void TQZRVDataItemList::Add(rv::TCustomRVItemInfo* aItem, int aItemNo, rv::TCustomRVData* aRVData)
{
    FEntries.push_back({aItem, aItemNo, aRVData});
}

void TQZRVDataItemList::Insert(int intIndex, const TQZRVDataItemListEntry& aEntry)
{
    // An index past the end appends; a negative index converted to size_t becomes huge, so it is
    // clamped to the size and appends too.
    FEntries.insert(FEntries.begin() + std::min<std::size_t>(std::size_t(intIndex), FEntries.size()), aEntry);
}

void TQZRVDataItemList::DeleteItem(int intIndex)
{
    if (intIndex >= 0 && intIndex < Count())
        FEntries.erase(FEntries.begin() + intIndex);
}

int TQZRVDataItemList::IndexOfItem(const rv::TCustomRVItemInfo* aItem) const
{
    // This is a linear search by pointer identity. Add allows the same item more than once, so
    // only the first match is returned.
    for (std::size_t index = 0; index < FEntries.size(); ++index)
        if (FEntries[index].fItem == aItem)
            return int(index);
    return -1;
}
