/*
 * Turns a document, or a range of it, into plain text. List markers are numbered first, and each
 * paragraph after the first starts on a new line. A table becomes the text of its cells joined by
 * line breaks, each cell exported as a document of its own.
 */
#include "richtext/model/RVExport.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVExportRange.h"
#include "richtext/model/RVListNumbering.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"

namespace rv {
namespace {

// One line (or more) per cell, row by row.
QString TableText(const TRVTableItemInfo& table, int lineWidth, bool textOnly)
{
    // Null cells add no line. Each cell is exported by a recursive call with a default range.
    QStringList cells;
    for (int row = 0; row < table.RowCount(); ++row)
        for (int col = 0; col < table.ColCount(); ++col)
            if (const TRVTableCellData* cell = table.Cells(row, col))
                cells.append(SaveTextToString(*cell, lineWidth, {}, textOnly));
    return cells.join(QStringLiteral("\r\n"));
}

} // namespace

QString SaveTextToString(const TCustomRVData& data, int lineWidth, const TRVFRange& range, bool textOnly)
{
    const TRVStyle* style = data.GetRVStyle();
    // Without a style, markers are neither numbered here nor written below.
    if (style)
        NumberListMarkers(data, *style);
    QString out;
    bool firstItem = true;
    ForEachExportItem(data, range, [&](const TRVExportItem& entry) {
        // Only the first exported item skips the break, so no line break goes before it.
        if (entry.ParaStart && !firstItem)
            out += QStringLiteral("\r\n");
        firstItem = false;
        if (entry.Item.IsText()) {
            out += entry.Text;
            return;
        }
        if (const auto* table = dynamic_cast<const TRVTableItemInfo*>(&entry.Item)) {
            out += TableText(*table, lineWidth, textOnly);
            return;
        }
        if (const auto* marker = dynamic_cast<const TRVMarkerItemInfo*>(&entry.Item)) {
            if (style)
                out += MarkerText(*style, *marker) + QLatin1Char(' ');
            return;
        }
        out += entry.Item.AsText(lineWidth, textOnly);
    });
    return out;
}

} // namespace rv
