#include "richtext/model/RVData.h"

namespace rv {

TCustomRVData::TCustomRVData(TCustomRVData* parent, TRVStyle* style) : FParent(parent), FStyle(style) {}

TCustomRVData::~TCustomRVData() = default;

TCustomRVData& TCustomRVData::GetRootData()
{
    TCustomRVData* data = this;
    while (data->FParent)
        data = data->FParent;
    return *data;
}

TRVStyle* TCustomRVData::GetRVStyle()
{
    return GetRootData().FStyle;
}

int TCustomRVData::AddItem(std::unique_ptr<TCustomRVItemInfo> item)
{
    FItems.push_back(std::move(item));
    return ItemCount() - 1;
}

void TCustomRVData::InsertItem(int index, std::unique_ptr<TCustomRVItemInfo> item)
{
    FItems.insert(FItems.begin() + index, std::move(item));
}

int TCustomRVData::AddNL(const QString& text, int styleNo, int paraNo)
{
    auto item = std::make_unique<TRVTextItemInfo>(styleNo, text);
    item->ParaNo = paraNo;
    return AddItem(std::move(item));
}

void TCustomRVData::DeleteItems(int index, int count)
{
    FItems.erase(FItems.begin() + index, FItems.begin() + index + count);
}

} // namespace rv
