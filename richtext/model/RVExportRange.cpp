#include "richtext/model/RVExportRange.h"

#include "richtext/model/RVData.h"
#include <algorithm>

namespace rv {

int ExportFirstItem(const TCustomRVData&, const TRVFRange& range)
{
    return std::max(range.FirstItem, 0);
}

int ExportLastItem(const TCustomRVData& data, const TRVFRange& range)
{
    return range.LastItem < 0 ? data.ItemCount() - 1 : std::min(range.LastItem, data.ItemCount() - 1);
}

QString ExportItemText(const TCustomRVData& data, const TRVFRange& range, int itemNo)
{
    const QString text = data.GetItemText(itemNo);
    const int from = itemNo == ExportFirstItem(data, range) ? std::max(range.FirstOffset, 0) : 0;
    const int to =
        itemNo == ExportLastItem(data, range) && range.LastOffset >= 0 ? range.LastOffset : int(text.size());
    const int start = std::clamp(from, 0, int(text.size()));
    return text.mid(start, std::clamp(to, start, int(text.size())) - start);
}

} // namespace rv
