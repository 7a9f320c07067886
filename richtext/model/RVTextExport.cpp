#include "richtext/model/RVExport.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVExportRange.h"
#include "richtext/model/RVTable.h"

namespace rv {
namespace {

// One line (or more) per cell, row by row.
QString TableText(const TRVTableItemInfo& table, int lineWidth)
{
    QStringList cells;
    for (int row = 0; row < table.RowCount(); ++row)
        for (int col = 0; col < table.ColCount(); ++col)
            if (const TRVTableCellData* cell = table.Cells(row, col))
                cells.append(SaveTextToString(*cell, lineWidth));
    return cells.join(QStringLiteral("\r\n"));
}

} // namespace

QString SaveTextToString(const TCustomRVData& data, int lineWidth, const TRVFRange& range)
{
    QString out;
    bool firstItem = true;
    ForEachExportItem(data, range, [&](const TRVExportItem& entry) {
        if (entry.ParaStart && !firstItem)
            out += QStringLiteral("\r\n");
        firstItem = false;
        if (entry.Item.IsText()) {
            out += entry.Text;
            return;
        }
        if (const auto* table = dynamic_cast<const TRVTableItemInfo*>(&entry.Item)) {
            out += TableText(*table, lineWidth);
            return;
        }
        out += entry.Item.AsText(lineWidth);
    });
    return out;
}

} // namespace rv
