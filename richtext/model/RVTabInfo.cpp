/*
 * Tab stops stay sorted by position through a binary search in Add; adding 100 to stops 50, 100,
 * 200 places it at index 2, behind the old 100.
 */
#include "richtext/model/RVTabInfo.h"

#include <algorithm>

namespace rv {

void TRVTabInfos::Add(const TRVTabInfo& tab)
{
    const auto place =
        std::upper_bound(FItems.begin(), FItems.end(), tab.Position,
                         [](int position, const TRVTabInfo& item) { return position < item.Position; });
    FItems.insert(place, tab);
}

void TRVTabInfos::Add(int position, TRVTabAlign align, const QString& leader)
{
    Add(TRVTabInfo{position, align, leader});
}

void TRVTabInfos::Delete(int index)
{
    FItems.erase(FItems.begin() + index);
}

} // namespace rv
