/*
 * Turns a cell document into a path of table item numbers and cell positions from the root
 * downward, and follows such a path back to a cell. Of climbs through parent documents to find
 * each cell inside its parent's tables, and Resolve walks the steps down again from a given root.
 */
#include "richtext/model/RVDataPath.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVTable.h"

#include <algorithm>
#include <optional>

namespace rv {

namespace {

// Checks each table item of the parent in turn; the first table that reports the cell gives the
// step.
std::optional<TRVDataPath::TStep> FindCell(const TCustomRVData& parent, const TCustomRVData& cell)
{
    for (int itemNo = 0; itemNo < parent.ItemCount(); ++itemNo) {
        if (parent.GetItemStyle(itemNo) != rvsTable)
            continue;
        const auto& table = static_cast<const TRVTableItemInfo&>(parent.GetItem(itemNo));
        int row = 0;
        int col = 0;
        if (table.GetCellPosition(&cell, row, col))
            return TRVDataPath::TStep{itemNo, row, col};
    }
    return std::nullopt;
}

} // namespace

TRVDataPath TRVDataPath::Of(const TCustomRVData& data)
{
    TRVDataPath path;
    const TCustomRVData* current = &data;
    while (const TCustomRVData* parent = current->GetParentData()) {
        const std::optional<TStep> step = FindCell(*parent, *current);
        // When a parent holds the document in none of its tables, the climb stops there and the
        // path starts at that level.
        if (!step)
            break;
        path.FSteps.push_back(*step);
        current = parent;
    }
    // The steps are found from the cell upward, so they are reversed to run from the root down.
    std::reverse(path.FSteps.begin(), path.FSteps.end());
    return path;
}

TCustomRVData* TRVDataPath::Resolve(TCustomRVData& root) const
{
    TCustomRVData* data = &root;
    for (const TStep& step : FSteps) {
        TRVTableItemInfo* table = TableItemAt(*data, step.ItemNo);
        // A step whose item is not a table, or whose row or column lies beyond the table's current
        // size, means the path no longer fits the document.
        if (!table || step.Row >= table->RowCount() || step.Col >= table->ColCount())
            return nullptr;
        data = table->Cells(step.Row, step.Col);
        if (!data)
            return nullptr;
    }
    return data;
}

} // namespace rv
