/*
 * Turns an editor selection into a stream range and reads the parts of items that a range covers.
 * SelectionRange maps the bounds of text items to character offsets, and keeps or drops whole
 * non-text items. ExportFirstItem and ExportLastItem clip a range's item numbers to the document,
 * and ExportItemText cuts the text of the first and last item by the range's offsets.
 */
#include "richtext/model/RVExportRange.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVItemOffsets.h"

#include <algorithm>

namespace rv {

bool SelectionRange(const TCustomRVData& data, const TRVSelection& selection, TRVFRange& range)
{
    const TRVSelection bounds = selection.Normalized();
    // An inverted selection has already been put in order by Normalized; a selection ending past
    // the last item is rejected.
    if (!bounds.IsValid() || bounds.IsEmpty() || bounds.EndItemNo >= data.ItemCount())
        return false;
    range = {bounds.StartItemNo, -1, bounds.EndItemNo, -1};
    const TCustomRVItemInfo& first = data.GetItem(bounds.StartItemNo);
    if (first.IsText())
        range.FirstOffset = bounds.StartOffs - OffsBeforeItem(first);
    else if (bounds.StartOffs >= OffsAfterItem(first))
        ++range.FirstItem;
    const TCustomRVItemInfo& last = data.GetItem(bounds.EndItemNo);
    if (last.IsText())
        range.LastOffset = bounds.EndOffs - OffsBeforeItem(last);
    else if (bounds.EndOffs <= OffsBeforeItem(last))
        --range.LastItem;
    // A stream range of -1 means "to the end": an empty range must not become one.
    return range.LastItem >= range.FirstItem;
}

int ExportFirstItem(const TCustomRVData&, const TRVFRange& range)
{
    return std::max(range.FirstItem, 0);
}

int ExportLastItem(const TCustomRVData& data, const TRVFRange& range)
{
    // A LastItem of -1 means the last item; for example, with 10 items a LastItem of 20 clips to
    // 9.
    return range.LastItem < 0 ? data.ItemCount() - 1 : std::min(range.LastItem, data.ItemCount() - 1);
}

QString ExportItemText(const TCustomRVData& data, const TRVFRange& range, int itemNo)
{
    const QString text = data.GetItemText(itemNo);
    // Offsets apply only to the range's first and last item; every other item keeps its whole
    // text.
    const int from = itemNo == ExportFirstItem(data, range) ? std::max(range.FirstOffset, 0) : 0;
    const int to =
        itemNo == ExportLastItem(data, range) && range.LastOffset >= 0 ? range.LastOffset : int(text.size());
    // For example, "hello" with FirstOffset 1 and LastOffset 3 gives "el"; offsets beyond the text
    // are clamped, so the result is never out of bounds.
    const int start = std::clamp(from, 0, int(text.size()));
    return text.mid(start, std::clamp(to, start, int(text.size())) - start);
}

} // namespace rv
