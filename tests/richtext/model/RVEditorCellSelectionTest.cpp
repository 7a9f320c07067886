/*
 * Tests cell selection made through the editor on tables built by AddTable, whose cells read
 * "r<row>c<col>". It checks the normalized bounds, the selection given as text with tabs between
 * cells and CRLF between rows, and saving the selection as a smaller table. It also checks how a
 * merge widens the bounds and how deleting rows or the table item changes the selection.
 */
#include "RVEditTestDocument.h"
#include "richtext/model/RVEditor.h"

#include <gtest/gtest.h>

using namespace rv;
using namespace rvtest;

namespace {

TEST(RVEditorCellSelectionTest, SelectedCellsAreTheHeadlessEditorsToAnswerSaveAndGiveAsText)
{
    TRVDocument doc;
    AddParagraph(doc.Data(), QStringLiteral("before"));
    TRVTableItemInfo& table = AddTable(doc.Data(), 3, 3);
    TRVEditor editor(doc.Data());

    ASSERT_TRUE(editor.SelectCells(1, 1, 2, 0, 1));
    EXPECT_EQ(editor.GetSelectionKind(), rvskTableCells);
    int top = 0;
    int left = 0;
    int cols = 0;
    int rows = 0;
    ASSERT_TRUE(table.GetNormalizedSelectionBounds(top, left, cols, rows));
    // Bounds come back as top, left, column count and row count: rows 0 to 1 and columns 1 to 2.
    EXPECT_EQ(QList<int>({top, left, cols, rows}), QList<int>({0, 1, 2, 2}));
    EXPECT_TRUE(table.IsCellSelected(1, 2));
    EXPECT_FALSE(table.IsCellSelected(2, 1));
    EXPECT_EQ(editor.GetSelectedText(), QStringLiteral("r0c1\tr0c2\r\nr1c1\tr1c2"));

    TRVDocument saved;
    LoadRVFFromBytes(saved.Data(), editor.SaveSelectionRVF(DefaultRVFOptions()));
    ASSERT_EQ(saved.Data().ItemCount(), 1);
    const auto& copy = static_cast<const TRVTableItemInfo&>(saved.Data().GetItem(0));
    ASSERT_EQ(copy.RowCount(), 2);
    ASSERT_EQ(copy.ColCount(), 2);
    EXPECT_EQ(Describe(*copy.Cells(0, 0)), QStringLiteral("r0c1"));
    EXPECT_EQ(Describe(*copy.Cells(1, 1)), QStringLiteral("r1c2"));

    ASSERT_TRUE(editor.SelectAllCells(1));
    EXPECT_EQ(editor.GetSelectionKind(), rvskAllCells);
    editor.SetSelectionBounds(0, 1, 0, 1);
    EXPECT_EQ(editor.GetSelectionKind(), rvskNormal);
    // Setting a normal text selection clears the table's cell selection, and the bounds then read
    // -1.
    EXPECT_FALSE(table.GetNormalizedSelectionBounds(top, left, cols, rows));
    EXPECT_EQ(top, -1);
}

TEST(RVEditorCellSelectionTest, BoundsWidenToWholeMergedCellsAndFollowTheTable)
{
    TRVDocument doc;
    TRVTableItemInfo& table = AddTable(doc.Data(), 3, 3);
    ASSERT_TRUE(table.MergeCells(1, 1, 2, 2));
    TRVEditor editor(doc.Data());
    ASSERT_TRUE(editor.SelectCells(0, 0, 1, 1, 1));
    int top = 0;
    int left = 0;
    int cols = 0;
    int rows = 0;
    ASSERT_TRUE(table.GetNormalizedSelectionBounds(top, left, cols, rows));
    // The merged cell starting at (1, 1) spans two rows and two columns, so a selection that
    // reaches it widens to three rows.
    EXPECT_EQ(QList<int>({top, left, cols, rows}), QList<int>({0, 1, 2, 3}));

    ASSERT_TRUE(editor.DeleteRowsEd(0, 1, 2));
    EXPECT_EQ(editor.CellSelection().BottomRow(), 0);
    ASSERT_TRUE(editor.DeleteItemsEd(0, 1));
    // Deleting the table item ends the cell selection.
    EXPECT_FALSE(editor.CellSelection().IsActive());
}

} // namespace
