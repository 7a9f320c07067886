/*
 * Collects an RTF table cell by cell and turns it into a table item. The parser calls CurrentCell
 * for the document taking text, NextCell at each cell end and EndRow with the row's definition at
 * each row end. Build then lays all rows on a column grid made of every distinct right edge. It
 * joins cells that span several columns or are merged, moves each cell's items into the table and
 * clears the builder for the next table.
 */
#include "richtext/model/RVRTFTableBuilder.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVRTFReader.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVUnits.h"

#include <algorithm>

namespace rv {
namespace {

// The width given to cells past the row's definition; twips.
constexpr int ExtraCellTwips = 1440;

// A cell of the table built: its place, its spans and the documents it takes.
struct TMainCell
{
    int Row = 0;
    int Col = 0;
    // Inclusive last column and last row that the cell covers.
    int LastCol = 0;
    int LastRow = 0;
    // Width from the starting row only, summed over that row's cells merged into it.
    int Twips = 0;
    // Cell documents, owned by the rows, whose items are moved here in order.
    std::vector<TCustomRVData*> Contents;
};

} // namespace

TRVRTFTableBuilder::TRVRTFTableBuilder(TRVStyle& style) : FStyle(style) {}

TRVRTFTableBuilder::~TRVRTFTableBuilder() = default;

TCustomRVData& TRVRTFTableBuilder::CurrentCell()
{
    FActive = true;
    // Documents are made on demand, so CurrentCell can be called any number of times for one cell.
    while (FCells.size() <= FCellNo)
        FCells.push_back(std::make_unique<TCustomRVData>(nullptr, &FStyle));
    return *FCells[FCellNo];
}

bool TRVRTFTableBuilder::NextCell()
{
    FActive = true;
    CurrentCell();
    // At the bound the index stays put, so later text goes into the last allowed cell.
    if (FCellNo + 1 >= std::size_t(RTFMaxTableCells))
        return false;
    ++FCellNo;
    return true;
}

bool TRVRTFTableBuilder::EndRow(const TRVRTFRowDefinition& definition)
{
    FActive = true;
    TRow row;
    row.Definition = definition;
    std::vector<TRVRTFCellDefinition>& cells = row.Definition.Cells;
    // Edges only grow from left to right, and every cell read has one.
    int right = 0;
    // Example: edges 1000, 800, 0 become 1000, 1001, 1002.
    for (TRVRTFCellDefinition& cell : cells)
        right = cell.Right = std::max(cell.Right, right + 1);
    // Cells read beyond the definition get 1440 twips each past the last edge.
    while (cells.size() < std::max(FCellNo, FCells.size()))
        cells.push_back({right += ExtraCellTwips, 0, 0});
    std::set<int> edges = FEdges;
    for (const TRVRTFCellDefinition& cell : cells)
        edges.insert(cell.Right);
    // Rows times distinct edges bounds the cell count; passing it drops this row's cells but keeps
    // the earlier rows.
    if (qint64(FRows.size() + 1) * qint64(edges.size()) > RTFMaxTableCells) {
        FCells.clear();
        FCellNo = 0;
        return false;
    }
    FEdges = std::move(edges);
    row.Cells = std::move(FCells);
    FCells.clear();
    FCellNo = 0;
    FRows.push_back(std::move(row));
    return true;
}

std::unique_ptr<TRVTableItemInfo> TRVRTFTableBuilder::Build(TCustomRVData& owner, int styleNo, int paraNo)
{
    // Cells read after the last row end make a row of their own.
    if (!FCells.empty() &&
        std::any_of(FCells.begin(), FCells.end(), [](const auto& cell) { return cell->ItemCount() > 0; }))
        EndRow(FRows.empty() ? TRVRTFRowDefinition() : FRows.back().Definition);
    FActive = false;
    FCells.clear();
    FCellNo = 0;
    std::vector<TRow> rows = std::move(FRows);
    const std::vector<int> edges(FEdges.begin(), FEdges.end());
    FRows.clear();
    FEdges.clear();
    if (rows.empty() || edges.empty())
        return nullptr;

    const int rowCount = int(rows.size());
    const int colCount = int(edges.size());
    std::vector<TMainCell> mains;
    // The main cell standing at each place of the row above.
    std::vector<int> above(std::size_t(colCount), -1);
    for (int r = 0; r < rowCount; ++r) {
        std::vector<int> here(std::size_t(colCount), -1);
        int left = 0;
        int leftTwips = 0;
        int previous = -1;
        const std::vector<TRVRTFCellDefinition>& cells = rows[std::size_t(r)].Definition.Cells;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // The right edge is in edges, since EndRow added it, so lower_bound gives its column
            // index.
            const int last =
                int(std::lower_bound(edges.begin(), edges.end(), cells[c].Right) - edges.begin());
            TCustomRVData* content =
                c < rows[std::size_t(r)].Cells.size() ? rows[std::size_t(r)].Cells[c].get() : nullptr;
            int main = -1;
            // A horizontal merge joins the cell to the left only when that main cell started in
            // this row.
            if (cells[c].HMerge == 2 && previous >= 0 && mains[std::size_t(previous)].Row == r) {
                main = previous;
                mains[std::size_t(main)].LastCol = last;
            } else if (cells[c].VMerge == 2 && r > 0 && above[std::size_t(left)] >= 0 &&
                       mains[std::size_t(above[std::size_t(left)])].Col == left &&
                       mains[std::size_t(above[std::size_t(left)])].LastCol == last) {
                // A vertical merge joins the cell above only when that cell covers exactly the
                // same columns; otherwise a new main cell starts.
                main = above[std::size_t(left)];
                mains[std::size_t(main)].LastRow = r;
            } else {
                main = int(mains.size());
                mains.push_back({r, left, last, r, 0, {}});
            }
            TMainCell& cell = mains[std::size_t(main)];
            // Example: with edges 1000 and 2000, a row whose only cell ends at 2000 spans columns
            // 0 to 1 and gets 2000 - 0 = 2000 twips.
            if (cell.Row == r)
                cell.Twips += cells[c].Right - leftTwips;
            if (content)
                cell.Contents.push_back(content);
            for (int col = left; col <= last; ++col)
                here[std::size_t(col)] = main;
            previous = main;
            left = last + 1;
            leftTwips = cells[c].Right;
        }
        above = std::move(here);
    }

    auto table = std::make_unique<TRVTableItemInfo>(rowCount, colCount, &owner, TRVNewCells::NoItems);
    table->ParaNo = paraNo;
    if (std::any_of(rows.begin(), rows.end(), [](const TRow& row) { return row.Definition.Borders; })) {
        table->BorderWidth = table->CellBorderWidth = PixelsToUnits(1);
        table->BorderColor = table->CellBorderColor = clBlack;
    }
    for (const TMainCell& main : mains) {
        const int colSpan = main.LastCol - main.Col + 1;
        const int rowSpan = main.LastRow - main.Row + 1;
        if (colSpan > 1 || rowSpan > 1)
            table->MergeCells(main.Row, main.Col, colSpan, rowSpan);
        TRVTableCellData* cell = table->Cells(main.Row, main.Col);
        // Places for which the table gives no cell are skipped.
        if (!cell)
            continue;
        // Twips are 1440 per inch.
        cell->BestWidth = DevicePixelsToUnits(main.Twips, 1440, &FStyle);
        for (TCustomRVData* content : main.Contents)
            cell->MoveItemsFrom(*content, cell->ItemCount());
    }
    // Every cell left without items, including places no row filled, gets an empty paragraph.
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < colCount; ++c)
            if (TRVTableCellData* cell = table->Cells(r, c); cell && cell->ItemCount() == 0)
                cell->AddNL(QString(), styleNo, paraNo);
    return table;
}

} // namespace rv
