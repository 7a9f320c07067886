#include "richtext/view/RVClipboard.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVExport.h"
#include "richtext/model/RVItemOffsets.h"

#include <QMimeData>

namespace rv {

const QString RVClipboardMimeType = QStringLiteral("application/x-lingrove-rvf");

bool SelectionRange(const TCustomRVData& data, const TRVSelection& selection, TRVFRange& range)
{
    const TRVSelection bounds = selection.Normalized();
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

std::unique_ptr<QMimeData> CreateClipboardData(const TCustomRVData& data, const TRVFRange& range)
{
    auto mime = std::make_unique<QMimeData>();
    TRVFOptions options = DefaultRVFOptions();
    options.Exclude(rvfoSaveDocProperties);
    mime->setData(RVClipboardMimeType, SaveRVFToBytes(data, options, range));
    mime->setText(SaveTextToString(data, 80, range));
    return mime;
}

} // namespace rv
