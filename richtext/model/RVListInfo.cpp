#include "richtext/model/RVListInfo.h"

#include "richtext/model/RVStyle.h"

namespace rv {

bool TRVListInfo::IsEqual(const TRVListInfo& Value) const
{
    if (CompareStyleNames() && StyleName != Value.StyleName)
        return false;
    return Levels == Value.Levels;
}

TRVListInfo& TRVListInfos::Add()
{
    FItems.push_back(std::make_unique<TRVListInfo>());
    return *FItems.back();
}

int TRVListInfos::AddNewStyle(const TRVListInfo& style)
{
    TRVListInfo& added = Add();
    added.Assign(style);
    added.Standard = false;
    return Count() - 1;
}

void TRVListInfos::Delete(int index)
{
    FItems.erase(FItems.begin() + index);
}

void TRVListInfos::Assign(const TRVListInfos& Source)
{
    FItems.clear();
    for (const auto& item : Source.FItems)
        Add().Assign(*item);
}

} // namespace rv
