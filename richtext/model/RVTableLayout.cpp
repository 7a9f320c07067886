/*
 * Lays out a table. Format works in four steps: it takes column widths from the cells' best widths
 * and shares the rest of the width, formats each cell's document at its column width, makes rows
 * higher to fit cells that span rows, and places the rows from top to bottom. Placing a row sets
 * each cell's outer rectangle and its content origin after vertical alignment. Cell layouts are
 * kept in FCells by cell address across calls to Format. CellRect, CellContentOrigin and GetItemAt
 * read FBoxes, so they show the last Format.
 */
#include "richtext/model/RVTableLayout.h"

#include "richtext/model/RVDataLayout.h"
#include "richtext/model/RVLayoutContext.h"
#include "richtext/model/RVRectItem.h"
#include "richtext/model/RVTable.h"

#include <algorithm>
#include <numeric>

namespace rv {
namespace {

// A best width in units, or a negative percentage of the whole.
int WidthOf(int bestWidth, int whole, TRVLayoutContext& context)
{
    // The percentage is capped at 100: -50 of 600 gives 300, and -150 gives 600.
    if (bestWidth < 0)
        return whole * std::min(-bestWidth, 100) / 100;
    return context.UnitsToDocPixels(bestWidth);
}

// The narrowest a cell's content lets its column become: its widest object's
// minimum width (nested tables and text wrap).
int ContentMinWidth(const TRVTableCellData& cell, TRVLayoutContext& context)
{
    int width = 0;
    for (int itemNo = 0; itemNo < cell.ItemCount(); ++itemNo) {
        const TCustomRVItemInfo& item = cell.GetItem(itemNo);
        // Only objects that are neither text nor block items set a minimum.
        if (item.IsText() || item.IsBlock())
            continue;
        const auto* rect = dynamic_cast<const TRVRectItemInfo*>(&item);
        // Rectangle items add their outer spacing on both sides.
        const int outer = rect ? 2 * context.UnitsToDocPixels(rect->OuterHSpacing) : 0;
        width = std::max(width, item.GetMinWidth(&context.Style(), context.PixelsPerInch()) + outer);
    }
    return width;
}

} // namespace

TRVTableLayout::TRVTableLayout(const TRVTableItemInfo& table) : FTable(table) {}

TRVTableLayout::~TRVTableLayout() = default;

std::vector<int> TRVTableLayout::ColumnWidths(int contentWidth, bool stretch, int inset,
                                              TRVLayoutContext& context) const
{
    const int colCount = FTable.ColCount();
    std::vector<int> widths(std::size_t(colCount), 0);
    // Automatic columns do not become narrower than the objects in their cells.
    std::vector<int> minimums(std::size_t(colCount), 0);
    // Only cells spanning a single column count, each with its inset on both sides; these minimums
    // apply only to automatic columns.
    for (int row = 0; row < FTable.RowCount(); ++row)
        for (int col = 0; col < colCount; ++col)
            if (const TRVTableCellData* cell = FTable.Cells(row, col); cell && cell->ColSpan <= 1)
                if (const int content = ContentMinWidth(*cell, context); content > 0)
                    minimums[std::size_t(col)] = std::max(minimums[std::size_t(col)], content + 2 * inset);
    // The widest best width in a column wins, and cells spanning several columns are ignored; a
    // column left at 0 is automatic.
    for (int row = 0; row < FTable.RowCount(); ++row)
        for (int col = 0; col < colCount; ++col)
            if (const TRVTableCellData* cell = FTable.Cells(row, col);
                cell && cell->BestWidth != 0 && cell->ColSpan <= 1)
                widths[std::size_t(col)] =
                    std::max(widths[std::size_t(col)], WidthOf(cell->BestWidth, contentWidth, context));
    const int fixed = std::accumulate(widths.begin(), widths.end(), 0);
    // Searching from the end finds the last automatic column, which later takes the rounding
    // remainder.
    const auto lastAuto = std::find(widths.rbegin(), widths.rend(), 0);
    if (lastAuto == widths.rend()) {
        // Fixed columns never push the table past its width; a table of its own
        // width also never leaves room unused.
        if (fixed > contentWidth || (stretch && fixed > 0))
            for (int& width : widths)
                width = std::max(1, int(qint64(width) * contentWidth / std::max(1, fixed)));
        return widths;
    }
    const int autoCount = int(std::count(widths.begin(), widths.end(), 0));
    const int room = std::max(0, contentWidth - fixed);
    // Turns the reverse iterator into a forward index.
    const std::size_t last = std::size_t(widths.rend() - lastAuto) - 1;
    for (std::size_t col = 0; col < widths.size(); ++col) {
        if (widths[col] != 0)
            continue;
        // Equal shares, with the remainder going to the last automatic column: a room of 100 over
        // 3 columns gives 33, 33 and 34.
        const int share = col == last ? room - room / autoCount * (autoCount - 1) : room / autoCount;
        // A content minimum can push the sum past contentWidth; nothing shrinks the other columns
        // afterwards.
        widths[col] = std::max(share, minimums[col]);
    }
    // A share of 0 (no room left) still gives each column one pixel.
    for (int& width : widths)
        width = std::max(1, width);
    return widths;
}

TRVDataLayout& TRVTableLayout::CellLayoutFor(const TRVTableCellData& cell)
{
    // operator[] adds an empty entry for a new cell, which is filled at once, so each cell keeps
    // one layout across formats.
    auto& layout = FCells[&cell];
    if (!layout)
        layout = std::make_unique<TRVDataLayout>(cell);
    return *layout;
}

void TRVTableLayout::DropRemovedCells()
{
    // Rebuilds the map from the cells the table holds now, so layouts of cells removed since the
    // last format are freed.
    std::unordered_map<const TRVTableCellData*, std::unique_ptr<TRVDataLayout>> kept;
    for (int row = 0; row < FTable.RowCount(); ++row)
        for (int col = 0; col < FTable.ColCount(); ++col)
            if (auto found = FCells.find(FTable.Cells(row, col)); found != FCells.end())
                kept.emplace(found->first, std::move(found->second));
    FCells = std::move(kept);
}

void TRVTableLayout::Format(int availableWidth, TRVLayoutContext& context)
{
    DropRemovedCells();
    const int border = context.UnitsToDocPixels(FTable.BorderWidth);
    const int outerH = border + context.UnitsToDocPixels(FTable.BorderHSpacing);
    const int outerV = border + context.UnitsToDocPixels(FTable.BorderVSpacing);
    const int spacingH = context.UnitsToDocPixels(FTable.CellHSpacing);
    const int spacingV = context.UnitsToDocPixels(FTable.CellVSpacing);
    // The inset lies between a cell's outer edge and its content, on each side.
    const int inset =
        context.UnitsToDocPixels(FTable.CellBorderWidth) + context.UnitsToDocPixels(FTable.CellPadding);
    const int rowCount = FTable.RowCount();
    const int colCount = FTable.ColCount();

    const bool ownWidth = FTable.BestWidth != 0;
    // The table's own width, as units or as a percentage of the available width, never exceeds the
    // available width.
    const int width = ownWidth ? std::min(WidthOf(FTable.BestWidth, availableWidth, context), availableWidth)
                               : availableWidth;
    // Chrome is the outer border and spacing on both sides plus the gaps between columns; each
    // column keeps at least one pixel.
    const int chrome = 2 * outerH + std::max(0, colCount - 1) * spacingH;
    const std::vector<int> widths =
        ColumnWidths(std::max(colCount, width - chrome), ownWidth, inset, context);
    // lefts[c] is the left edge of column c. lefts[colCount] lies one gap past the last column,
    // which is why spacingH is taken off below: with outerH 2, widths 100 and 50 and spacing 4,
    // lefts are 2, 106 and 160, and FWidth is 158.
    std::vector<int> lefts(std::size_t(colCount + 1), outerH);
    for (int col = 0; col < colCount; ++col)
        lefts[std::size_t(col + 1)] = lefts[std::size_t(col)] + widths[std::size_t(col)] + spacingH;
    FWidth = lefts.back() - spacingH + outerH;

    // Positions covered by a merge keep a box with a null Cell.
    FBoxes.assign(std::size_t(rowCount), std::vector<TCellBox>(std::size_t(colCount)));
    std::vector<int> rowHeights(std::size_t(rowCount), 0);
    // Single-row cells fix the row heights first; cells spanning rows are only checked against
    // them afterwards.
    for (int row = 0; row < rowCount; ++row)
        for (int col = 0; col < colCount; ++col)
            if (const TRVTableCellData* cell = FTable.Cells(row, col))
                FormatCell(*cell, row, col, lefts, spacingH, inset, rowHeights, context);
    for (int row = 0; row < rowCount; ++row)
        for (int col = 0; col < colCount; ++col)
            if (const TRVTableCellData* cell = FTable.Cells(row, col); cell && cell->RowSpan > 1)
                GrowSpannedRows(FBoxes[std::size_t(row)][std::size_t(col)], row, cell->RowSpan, spacingV,
                                rowHeights);

    int top = outerV;
    for (int row = 0; row < rowCount; ++row) {
        PlaceRow(row, top, spacingV, rowHeights);
        top += rowHeights[std::size_t(row)] + (row + 1 < rowCount ? spacingV : 0);
    }
    FHeight = top + outerV;
}

void TRVTableLayout::FormatCell(const TRVTableCellData& cell, int row, int col, const std::vector<int>& lefts,
                                int spacingH, int inset, std::vector<int>& rowHeights,
                                TRVLayoutContext& context)
{
    // The span is clipped to the table, and the width runs across the merged columns and the gaps
    // between them.
    const int lastCol = std::clamp(col + cell.ColSpan, col + 1, FTable.ColCount());
    const int width = lefts[std::size_t(lastCol)] - spacingH - lefts[std::size_t(col)];
    TRVDataLayout& layout = CellLayoutFor(cell);
    layout.Format(std::max(1, width - 2 * inset), context);
    TCellBox& box = FBoxes[std::size_t(row)][std::size_t(col)];
    box.Cell = &cell;
    // BestHeight works as a minimum height.
    box.ContentHeight = std::max(layout.Height() + 2 * inset, context.UnitsToDocPixels(cell.BestHeight));
    // Top and height are set in PlaceRow. Until then the content origin's y is relative to the
    // row's top.
    box.Outer = QRect(lefts[std::size_t(col)], 0, width, box.ContentHeight);
    box.ContentOrigin = QPoint(lefts[std::size_t(col)] + inset, inset);
    if (cell.RowSpan <= 1)
        rowHeights[std::size_t(row)] = std::max(rowHeights[std::size_t(row)], box.ContentHeight);
}

void TRVTableLayout::GrowSpannedRows(const TCellBox& box, int row, int rowSpan, int spacingV,
                                     std::vector<int>& rowHeights) const
{
    // The span is clipped to the last row of the table.
    const int lastRow = std::min(row + rowSpan, FTable.RowCount()) - 1;
    int spanned = (lastRow - row) * spacingV;
    for (int index = row; index <= lastRow; ++index)
        spanned += rowHeights[std::size_t(index)];
    // A merged cell higher than its rows makes its last row higher.
    if (box.ContentHeight > spanned)
        rowHeights[std::size_t(lastRow)] += box.ContentHeight - spanned;
}

void TRVTableLayout::PlaceRow(int row, int top, int spacingV, const std::vector<int>& rowHeights)
{
    for (TCellBox& box : FBoxes[std::size_t(row)]) {
        if (!box.Cell)
            continue;
        // The same sum as in GrowSpannedRows, so a merged cell gets the full height it asked for.
        const int lastRow = std::min(row + std::max(1, box.Cell->RowSpan), FTable.RowCount()) - 1;
        int height = (lastRow - row) * spacingV;
        for (int index = row; index <= lastRow; ++index)
            height += rowHeights[std::size_t(index)];
        box.Outer.moveTop(top);
        box.Outer.setHeight(height);
        // Adds the row's top to the inset stored by FormatCell.
        box.ContentOrigin.ry() += top;
        // The cell's own alignment overrides the row's; rvcVDefault and rvcTop both keep the
        // content at the top.
        const TRVCellVAlign align =
            box.Cell->VAlign != rvcVDefault ? box.Cell->VAlign : FTable.Row(row).VAlign;
        const int room = height - box.ContentHeight;
        if (align == rvcMiddle)
            box.ContentOrigin.ry() += room / 2;
        else if (align == rvcBottom)
            box.ContentOrigin.ry() += room;
    }
}

QRect TRVTableLayout::CellRect(int row, int col) const
{
    return FBoxes.at(std::size_t(row)).at(std::size_t(col)).Outer;
}

QPoint TRVTableLayout::CellContentOrigin(int row, int col) const
{
    return FBoxes.at(std::size_t(row)).at(std::size_t(col)).ContentOrigin;
}

bool TRVTableLayout::GetItemAt(QPoint point, TRVItemHit& hit, TRVLayoutContext& context) const
{
    // The first box that contains the point decides the result, whether or not an item is found
    // there; the point is moved into the cell's content coordinates.
    for (const std::vector<TCellBox>& row : FBoxes)
        for (const TCellBox& box : row)
            if (box.Cell && box.Outer.contains(point))
                if (const TRVDataLayout* layout = CellLayout(box.Cell))
                    return layout->GetItemAt(point - box.ContentOrigin, hit, context);
    return false;
}

TRVDataLayout* TRVTableLayout::CellLayout(const TRVTableCellData* cell) const
{
    // Null for a cell that has not been formatted since it was added.
    auto found = FCells.find(cell);
    return found == FCells.end() ? nullptr : found->second.get();
}

} // namespace rv
