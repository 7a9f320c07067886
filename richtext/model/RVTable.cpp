#include "richtext/model/RVTable.h"

namespace rv {

TRVTableItemInfo::TRVTableItemInfo(int rows, int cols, TCustomRVData* data)
    : TCustomRVItemInfo(rvsTable), FData(data), FColCount(cols)
{
    for (int row = 0; row < rows; ++row) {
        auto tableRow = std::make_unique<TRVTableRow>();
        for (int col = 0; col < cols; ++col) {
            auto cell = std::make_unique<TRVTableCellData>(data);
            cell->AddNL(QString(), 0, 0);
            tableRow->FCells.push_back(std::move(cell));
        }
        FRows.push_back(std::move(tableRow));
    }
}

} // namespace rv
