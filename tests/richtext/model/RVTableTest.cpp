/*
 * Tests TRVTableItemInfo: how new cells are filled, merging cells, inserting and deleting rows and
 * columns around a merge, the WalkItems traversal, and streaming part of a table's rows.
 * NamedTable writes "rc" into item 0 of every cell, so moved content shows its origin. Layout
 * prints the grid as text, with rows joined by "/", cells by spaces, and "-" where Cells returns
 * null for a position covered by a merge. MergeCells takes the top-left row and column, then the
 * column span, then the row span. For example, (0, 0, 2, 1) covers row 0, columns 0 and 1.
 */
#include "richtext/model/RVTable.h"
#include "richtext/model/RVDocument.h"
#include "richtext/model/RVFStream.h"
#include "richtext/model/RVWalker.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

// Names each cell "rc" by its position, so moved content shows where it came from.
std::unique_ptr<TRVTableItemInfo> NamedTable(TCustomRVData& data, int rows, int cols)
{
    // Cells made this way hold one empty paragraph, which is what SetItemTextRaw on item 0 fills.
    auto table = std::make_unique<TRVTableItemInfo>(rows, cols, &data);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            table->Cells(row, col)->SetItemTextRaw(0, QStringLiteral("%1%2").arg(row).arg(col));
    return table;
}

// The table as text: a cell's first text, "-" for a position under a merge.
QString Layout(const TRVTableItemInfo& table)
{
    QStringList rows;
    for (int row = 0; row < table.RowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < table.ColCount(); ++col) {
            const TRVTableCellData* cell = table.Cells(row, col);
            cells << (cell ? cell->GetItemText(0) : QStringLiteral("-"));
        }
        rows << cells.join(QLatin1Char(' '));
    }
    return rows.join(QLatin1Char('/'));
}

} // namespace

TEST(RVTableTest, NewCellsHoldAnEmptyParagraphUnlessMadeWithoutItems)
{
    TRVDocument document;
    const TRVTableItemInfo plain(2, 3, &document.Data());
    // TRVNewCells::NoItems leaves every cell empty.
    const TRVTableItemInfo bare(2, 3, &document.Data(), TRVNewCells::NoItems);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            ASSERT_EQ(plain.Cells(row, col)->ItemCount(), 1);
            EXPECT_TRUE(plain.Cells(row, col)->GetItemText(0).isEmpty());
            EXPECT_EQ(bare.Cells(row, col)->ItemCount(), 0);
        }
    }
}

TEST(RVTableTest, MergeMovesContentIntoTheTopLeftCell)
{
    TRVDocument document;
    auto table = NamedTable(document.Data(), 3, 3);

    // The merge covers rows 0 to 1 and columns 1 to 2.
    ASSERT_TRUE(table->MergeCells(0, 1, 2, 2));

    EXPECT_EQ(Layout(*table), QStringLiteral("00 01 -/10 - -/20 21 22"));
    const TRVTableCellData* merged = table->Cells(0, 1);
    // The covered cells' texts are appended row by row after "01": "02", "11", "12". Each starts a
    // new paragraph, as IsParaStart(3) checks.
    ASSERT_EQ(merged->ItemCount(), 4);
    EXPECT_EQ(merged->GetItemText(3), QStringLiteral("12"));
    EXPECT_TRUE(merged->IsParaStart(3));
    int mainRow = 0;
    int mainCol = 0;
    // A covered position leads back to the merge's top-left cell, and the call also reports that
    // cell's row and column.
    EXPECT_EQ(table->GetMainCell(1, 2, mainRow, mainCol), merged);
    EXPECT_EQ(mainRow, 0);
    EXPECT_EQ(mainCol, 1);
}

TEST(RVTableTest, MergeRefusesRectanglesThatCutAnotherMerge)
{
    TRVDocument document;
    auto table = NamedTable(document.Data(), 3, 3);
    ASSERT_TRUE(table->MergeCells(0, 0, 2, 1));

    // This rectangle would take half of the merge on row 0. The next one starts in column 2 and
    // spans 2 columns, past the last column. Both calls fail and leave the grid as it was.
    EXPECT_FALSE(table->MergeCells(0, 1, 2, 2));
    EXPECT_FALSE(table->MergeCells(2, 2, 2, 1));
    EXPECT_EQ(Layout(*table), QStringLiteral("00 - 02/10 11 12/20 21 22"));
}

TEST(RVTableTest, RowAndColumnChangesKeepMergesWhole)
{
    const struct
    {
        const char* name;
        void (*change)(TRVTableItemInfo&);
        const char* layout;
    } cases[] = {
        {"insert row inside a merge", [](TRVTableItemInfo& t) { t.InsertRows(1, 1); },
         "00 01 -/ - -/10 - -/20 21 22"},
        {"insert row above", [](TRVTableItemInfo& t) { t.InsertRows(0, 1); }, "  /00 01 -/10 - -/20 21 22"},
        {"insert column inside a merge", [](TRVTableItemInfo& t) { t.InsertCols(2, 1); },
         "00 01 - -/10 - - -/20 21  22"},
        {"delete the merge's first row", [](TRVTableItemInfo& t) { t.DeleteRows(0, 1); }, "10 01 -/20 21 22"},
        {"delete the merge's last column", [](TRVTableItemInfo& t) { t.DeleteCols(2, 1); },
         "00 01/10 -/20 21"},
        {"delete the merge's first column", [](TRVTableItemInfo& t) { t.DeleteCols(1, 1); },
         "00 01/10 -/20 22"},
    };
    for (const auto& entry : cases) {
        TRVDocument document;
        auto table = NamedTable(document.Data(), 3, 3);
        ASSERT_TRUE(table->MergeCells(0, 1, 2, 2));
        entry.change(*table);
        EXPECT_EQ(Layout(*table), QString::fromUtf8(entry.layout)) << entry.name;
    }
}

TEST(RVTableTest, DeletingRowsShrinksSpansAndHeadingRows)
{
    TRVDocument document;
    auto table = NamedTable(document.Data(), 4, 1);
    table->HeadingRowCount = 3;
    // One column, four rows, all merged into cell (0, 0) with a row span of 4.
    ASSERT_TRUE(table->MergeCells(0, 0, 1, 4));

    // Deletes two rows starting at row 1. The test expects the span and the heading row count to
    // both come out as 2.
    table->DeleteRows(1, 2);

    EXPECT_EQ(table->RowCount(), 2);
    EXPECT_EQ(table->Cells(0, 0)->RowSpan, 2);
    EXPECT_EQ(table->HeadingRowCount, 2);
}

TEST(RVTableTest, WalkerVisitsCellsRowByRowAfterTheirTable)
{
    TRVDocument document;
    TCustomRVData& data = document.Data();
    data.AddNL(QStringLiteral("before"), 0, 0);
    auto table = NamedTable(data, 2, 2);
    // Row 1's two cells merge, so cell (1, 0) holds "10" followed by "11".
    ASSERT_TRUE(table->MergeCells(1, 0, 2, 1));
    // The nested table is created with cell (0, 1) as its owner data before it is added to that
    // cell.
    auto nested = std::make_unique<TRVTableItemInfo>(1, 1, table->Cells(0, 1));
    nested->Cells(0, 0)->SetItemTextRaw(0, QStringLiteral("inner"));
    table->Cells(0, 1)->AddItem(std::move(nested));
    data.AddItem(std::move(table));
    data.AddNL(QStringLiteral("after"), 0, 0);

    QStringList visited;
    WalkItems(data, [&](TCustomRVData& owner, int itemNo) {
        visited << (owner.GetItemStyle(itemNo) == rvsTable ? QStringLiteral("table")
                                                           : owner.GetItemText(itemNo));
        return true;
    });

    // The walker visits an item, then for a table, each cell row by row. A nested table's cells
    // follow the nested table item itself, before the outer walk moves on to the next cell.
    EXPECT_EQ(visited.join(QLatin1Char(',')), QStringLiteral("before,table,00,01,table,inner,10,11,after"));
}

TEST(RVTableTest, WalkerStopsWhenTheVisitorSaysSo)
{
    TRVDocument document;
    document.Data().AddItem(NamedTable(document.Data(), 2, 2));
    int visits = 0;
    const bool finished = WalkItems(document.Data(), [&](TCustomRVData& owner, int itemNo) {
        ++visits;
        return owner.GetItemText(itemNo) != QStringLiteral("01");
    });
    EXPECT_FALSE(finished);
    // The visits are the table, "00" and "01". The visitor returns false at "01", so WalkItems
    // stops and reports false.
    EXPECT_EQ(visits, 3);
}

TEST(RVTableTest, RowsBelowAMergeStartStreamAsATableOfTheirOwn)
{
    TRVDocument document;
    auto table = NamedTable(document.Data(), 3, 2);
    // Column 0 merges over rows 0 and 1, so row 1's first position is covered.
    ASSERT_TRUE(table->MergeCells(0, 0, 1, 2));
    TRVFWriter writer;
    // Writes the rows from row 1 on. The covered position has no cell of its own, so it reads back
    // as an empty cell, " 11".
    table->SaveRowsRVF(writer, 1);

    TRVTableItemInfo part(0, 0, &document.Data());
    TRVFReader reader(writer.Bytes());
    part.ReadRVFSubData(reader);

    EXPECT_EQ(Layout(part), QStringLiteral(" 11/20 21"));
    // The reader reaching its end shows that ReadRVFSubData used every byte SaveRowsRVF wrote.
    EXPECT_TRUE(reader.AtEnd());
}
