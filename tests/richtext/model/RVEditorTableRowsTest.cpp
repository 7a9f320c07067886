/*
 * Tests row and column edits on a 2x2 table after "before", and how undo handles table changes it
 * did not record. Cells renders the grid as text, and TypeInCell types through a cell editor as
 * one recorded step. Recorded edits must undo and redo while keeping the same cell objects. After
 * a raw change made straight on the table, the undo stack is expected to be empty, and edits that
 * would remove every row or column, or that target an item that isn't a table, must fail.
 */
#include "RVEditTestDocument.h"
#include "richtext/model/RVEditor.h"

#include <gtest/gtest.h>

using namespace rv;
using namespace rvtest;

namespace {

// The texts of a table's cells, rows split by "/", a missing cell as "-".
QString Cells(const TRVTableItemInfo& table)
{
    QStringList rows;
    for (int row = 0; row < table.RowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < table.ColCount(); ++col)
            cells << (table.Cells(row, col) ? Describe(*table.Cells(row, col)) : QStringLiteral("-"));
        rows << cells.join(QLatin1Char(' '));
    }
    return rows.join(QLatin1Char('/'));
}

class RVEditorTableRowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddParagraph(Doc.Data(), QStringLiteral("before"));
        Table = &AddTable(Doc.Data(), 2, 2);
    }

    void TypeInCell(int row, int col, const QString& text)
    {
        TRVEditor& cell = Editor.EditCell(1, row, col);
        // Offset 1 is the start of the cell's text, so the text goes in front of the existing
        // "r<row>c<col>".
        cell.SetSelectionBounds(0, 1, 0, 1);
        ASSERT_TRUE(cell.InsertText(text));
        // Closes the cell so that the next call starts from the root again.
        Editor.EndCellEditing();
    }

    TRVDocument Doc;
    TRVTableItemInfo* Table = nullptr;
    TRVEditor Editor{Doc.Data()};
};

TEST_F(RVEditorTableRowsTest, UndoAfterARawChangeOfRowsWritesIntoNoShiftedCell)
{
    const struct
    {
        const char* Name;
        std::function<void(TRVTableItemInfo&)> Change;
    } changes[] = {
        {"unmerge",
         [](TRVTableItemInfo& table) {
             table.UnmergeCell(0, 0);
         }},
        {"rows",
         [](TRVTableItemInfo& table) {
             table.InsertRows(0, 1);
         }},
        {"columns",
         [](TRVTableItemInfo& table) {
             table.InsertCols(0, 1);
         }},
    };
    // The merge is done before the loop; each change then alters Table directly, without going
    // through the editor.
    ASSERT_TRUE(Table->MergeCells(0, 0, 1, 2));
    for (const auto& change : changes) {
        SCOPED_TRACE(change.Name);
        // Types into the current last cell, whose position moves as earlier passes add rows and
        // columns.
        TypeInCell(Table->RowCount() - 1, Table->ColCount() - 1, QStringLiteral("Y"));
        change.Change(*Table);
        const QString changed = Cells(*Table);

        // The raw change dropped the typed step, so there is nothing to undo and the grid stays as
        // changed.
        EXPECT_EQ(Editor.UndoCount(), 0);
        EXPECT_FALSE(Editor.Undo());
        EXPECT_EQ(Cells(*Table), changed);
    }
}

TEST_F(RVEditorTableRowsTest, RowAndColumnChangesUndoAndRedoWithTheirCells)
{
    // The arguments are table item 1, the start row or column, and the count. So InsertRowsEd(1,
    // 1, 2) puts two empty rows between the original two, and DeleteRowsEd(1, 0, 1) leaves only
    // row 1.
    const struct
    {
        const char* Name;
        std::function<bool(TRVEditor&)> Change;
        const char* Expected;
    } cases[] = {
        {"insert rows", [](TRVEditor& e) { return e.InsertRowsEd(1, 1, 2); }, "r0c0 r0c1/ / /r1c0 r1c1"},
        {"insert columns", [](TRVEditor& e) { return e.InsertColsEd(1, 0, 1); }, " r0c0 r0c1/ r1c0 r1c1"},
        {"delete a row", [](TRVEditor& e) { return e.DeleteRowsEd(1, 0, 1); }, "r1c0 r1c1"},
        {"delete a column", [](TRVEditor& e) { return e.DeleteColsEd(1, 1, 1); }, "r0c0/r1c0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray before = Snapshot(Doc.Data());
        // Undo must put this same cell object back at (1,0), not a copy.
        const TRVTableCellData* kept = Table->Cells(1, 0);

        ASSERT_TRUE(c.Change(Editor));
        EXPECT_EQ(Cells(*Table), QString::fromUtf8(c.Expected));
        const QByteArray after = Snapshot(Doc.Data());
        // The new shape holds the same cell objects when redone.
        std::vector<const TRVTableCellData*> cells;
        for (int row = 0; row < Table->RowCount(); ++row)
            for (int col = 0; col < Table->ColCount(); ++col)
                cells.push_back(Table->Cells(row, col));

        ASSERT_TRUE(Editor.Undo());
        EXPECT_EQ(Snapshot(Doc.Data()), before);
        EXPECT_EQ(Table->Cells(1, 0), kept);
        ASSERT_TRUE(Editor.Redo());
        EXPECT_EQ(Snapshot(Doc.Data()), after);
        std::vector<const TRVTableCellData*> redone;
        for (int row = 0; row < Table->RowCount(); ++row)
            for (int col = 0; col < Table->ColCount(); ++col)
                redone.push_back(Table->Cells(row, col));
        EXPECT_EQ(redone, cells);
        // Undoes again so the next case starts from the original 2x2 table.
        ASSERT_TRUE(Editor.Undo());
    }
}

TEST_F(RVEditorTableRowsTest, TypingAfterARecordedRowInsertUndoesInOrder)
{
    const QByteArray before = Snapshot(Doc.Data());
    // Adds one empty row on top, so the old row 1 becomes row 2 and the typing goes into "r1c1".
    ASSERT_TRUE(Editor.InsertRowsEd(1, 0, 1));
    TypeInCell(2, 1, QStringLiteral("Z"));
    EXPECT_EQ(Cells(*Table), QStringLiteral(" /r0c0 r0c1/r1c0 Zr1c1"));

    // Undoes the typing first, then the row insert.
    ASSERT_TRUE(Editor.Undo());
    ASSERT_TRUE(Editor.Undo());
    EXPECT_EQ(Snapshot(Doc.Data()), before);
}

TEST_F(RVEditorTableRowsTest, ATableKeepsOneRowAndOneColumn)
{
    // Deleting both rows, or five columns of two, would leave an empty table. Item 0 is "before",
    // not a table.
    EXPECT_FALSE(Editor.DeleteRowsEd(1, 0, 2));
    EXPECT_FALSE(Editor.DeleteColsEd(1, 0, 5));
    EXPECT_FALSE(Editor.InsertRowsEd(0, 0, 1));
    EXPECT_EQ(Editor.UndoCount(), 0);
}

} // namespace
