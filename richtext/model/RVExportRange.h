#pragma once

#include "richtext/model/RVFDocument.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVSelection.h"

#include <QString>

namespace rv {

class TCustomRVData;
class TCustomRVItemInfo;

// One item of an exported range with the part of its text that belongs to it.
struct TRVExportItem
{
    int ItemNo;
    const TCustomRVItemInfo& Item;
    QString Text;
    bool ParaStart;
};

// Calls visit for each item of the range in order; the first item of a range
// always starts a paragraph.
template <typename Visit>
void ForEachExportItem(const TCustomRVData& data, const TRVFRange& range, Visit visit);

// A selection of a document as a range; false when it holds nothing.
bool SelectionRange(const TCustomRVData& data, const TRVSelection& selection, TRVFRange& range);

// The range's item bounds clipped to the document.
int ExportFirstItem(const TCustomRVData& data, const TRVFRange& range);
int ExportLastItem(const TCustomRVData& data, const TRVFRange& range);
QString ExportItemText(const TCustomRVData& data, const TRVFRange& range, int itemNo);

template <typename Visit>
void ForEachExportItem(const TCustomRVData& data, const TRVFRange& range, Visit visit)
{
    const int first = ExportFirstItem(data, range);
    const int last = ExportLastItem(data, range);
    for (int itemNo = first; itemNo <= last; ++itemNo) {
        const TCustomRVItemInfo& item = data.GetItem(itemNo);
        visit(TRVExportItem{itemNo, item, ExportItemText(data, range, itemNo),
                            itemNo == first || item.IsParaStart()});
    }
}

} // namespace rv
