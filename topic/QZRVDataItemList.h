#pragma once

#include <vector>

namespace rv {
class TCustomRVData;
class TCustomRVItemInfo;
} // namespace rv

// One item with its number and the document (or cell) that holds it.
struct TQZRVDataItemListEntry
{
    rv::TCustomRVItemInfo* fItem = nullptr;
    int fItemNo = -1;
    rv::TCustomRVData* fRVData = nullptr;
};

// Items of a document tree with their places, in walk order.
class TQZRVDataItemList
{
public:
    int Count() const { return int(FEntries.size()); }
    const TQZRVDataItemListEntry& operator[](int intIndex) const
    {
        return FEntries.at(std::size_t(intIndex));
    }
    void GetItem(int intIndex, rv::TCustomRVItemInfo*& aItem, int& aItemNo,
                 rv::TCustomRVData*& aRVData) const;
    void SetItem(int intIndex, rv::TCustomRVItemInfo* aItem, int aItemNo, rv::TCustomRVData* aRVData);
    void Add(rv::TCustomRVItemInfo* aItem, int aItemNo, rv::TCustomRVData* aRVData);
    void Insert(int intIndex, const TQZRVDataItemListEntry& aEntry);
    // An index outside the list changes nothing.
    void DeleteItem(int intIndex);
    // The first entry of the item; -1 when none.
    int IndexOfItem(const rv::TCustomRVItemInfo* aItem) const;

private:
    std::vector<TQZRVDataItemListEntry> FEntries;
};
