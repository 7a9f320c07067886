/*
 * Walks a document tree depth first. WalkItems visits each item; after a table item it descends
 * through WalkCells into each present cell, which recurses back into WalkItems. A false from any
 * visit unwinds all levels at once.
 */
#include "richtext/model/RVWalker.h"

#include "richtext/model/RVTable.h"

namespace rv {

bool WalkItems(TCustomRVData& data, const TRVItemVisitor& visit)
{
    for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo) {
        if (!visit(data, itemNo))
            return false;
        auto* table = dynamic_cast<TRVTableItemInfo*>(&data.GetItem(itemNo));
        if (table && !WalkCells(*table, visit))
            return false;
    }
    return true;
}

bool WalkCells(TRVTableItemInfo& table, const TRVItemVisitor& visit)
{
    for (int row = 0; row < table.RowCount(); ++row)
        for (int col = 0; col < table.ColCount(); ++col)
            if (TRVTableCellData* cell = table.Cells(row, col); cell && !WalkItems(*cell, visit))
                return false;
    return true;
}

} // namespace rv
