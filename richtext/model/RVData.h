#pragma once

#include "richtext/model/RVItem.h"

#include <memory>
#include <vector>

namespace rv {

class TRVStyle;

// A document: an ordered list of items addressed by number from 0. Table cells
// are documents of their own whose parent is the document holding the table.
class TCustomRVData
{
public:
    explicit TCustomRVData(TCustomRVData* parent = nullptr, TRVStyle* style = nullptr);
    TCustomRVData(const TCustomRVData&) = delete;
    TCustomRVData& operator=(const TCustomRVData&) = delete;
    virtual ~TCustomRVData();

    TCustomRVData* GetParentData() const { return FParent; }
    TCustomRVData& GetRootData();
    // The style collection of the root document.
    TRVStyle* GetRVStyle();
    virtual bool IsCell() const { return false; }

    int ItemCount() const { return int(FItems.size()); }
    TCustomRVItemInfo& GetItem(int index) { return *FItems.at(std::size_t(index)); }
    const TCustomRVItemInfo& GetItem(int index) const { return *FItems.at(std::size_t(index)); }
    int GetItemStyle(int index) const { return GetItem(index).StyleNo; }
    QString GetItemTag(int index) const { return GetItem(index).Tag; }
    void SetItemTag(int index, const QString& tag) { GetItem(index).Tag = tag; }

    // Takes the item and returns its number.
    int AddItem(std::unique_ptr<TCustomRVItemInfo> item);
    void InsertItem(int index, std::unique_ptr<TCustomRVItemInfo> item);
    // A new paragraph of text.
    int AddNL(const QString& text, int styleNo, int paraNo);
    void DeleteItems(int index, int count);
    void Clear() { FItems.clear(); }

private:
    TCustomRVData* FParent;
    TRVStyle* FStyle;
    std::vector<std::unique_ptr<TCustomRVItemInfo>> FItems;
};

} // namespace rv
