/*
 * Tests editing inside tables. It covers typing and Tab through the in-place cell editor, nested
 * in-place editors for a table inside a cell, and hit tests that reach items in cells. It also
 * covers rectangular cell selection by mouse and from code, emptying and undoing selected cells,
 * and style conversion over them. The View's InplaceEditor edits one cell and may hold its own
 * InplaceEditor; TopLevelEditor is the innermost one, which gets the keys.
 */
#include "EditorTestFixture.h"

#include "richtext/model/RVTable.h"

using namespace rv;

namespace {

// before / [2 x 3 table, cells "r0c0" ...] / after
class EditorTableTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        rvtest::AddParagraph(View.RVData(), QStringLiteral("before"));
        Table = &rvtest::AddTable(View.RVData(), 2, 3);
        Table->CellBorderWidth = 1;
        Table->CellPadding = 2;
        rvtest::AddParagraph(View.RVData(), QStringLiteral("after"));
        View.Format();
        // The caret is placed again after Format, since this fixture does not use Load.
        View.SetSelectionBounds(0, 1, 0, 1);
    }

    // Returns the cell's own data, whose item numbers start at 0, so PointIn(Cell(r, c), 0) is the
    // cell's first run.
    const TCustomRVData& Cell(int row, int col) { return *Table->Cells(row, col); }
    QWidget* Viewport() { return View.viewport(); }

    TRVTableItemInfo* Table = nullptr;
};

TEST_F(EditorTableTest, TypingInACellGoesThroughTheInplaceEditor)
{
    // A snapshot of the whole document, compared after undo to show the cell edits are taken back
    // fully.
    const QByteArray before = rvtest::Snapshot(View.RVData());
    // Clicking near the end of cell (1, 0)'s text opens an in-place editor there with the caret
    // after "r1c0".
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, PointIn(Cell(1, 0), 0, 0.99));

    CellEditor* inplace = View.InplaceEditor();
    ASSERT_NE(inplace, nullptr);
    EXPECT_EQ(&inplace->RVData(), &Cell(1, 0));
    EXPECT_EQ(&View.TopLevelEditor(), inplace);
    QTest::keyClicks(&View, QStringLiteral("X"));
    EXPECT_EQ(rvtest::Describe(Cell(1, 0)), QStringLiteral("r1c0X"));
    // The top level still reads as before: the typed "X" lives in the cell.
    EXPECT_EQ(Text(), QStringLiteral("before/[table]/after"));

    // Tab goes on to the next cell with its text selected; typing replaces it.
    QTest::keyClick(&View, Qt::Key_Tab);
    EXPECT_EQ(&View.TopLevelEditor().RVData(), &Cell(1, 1));
    QTest::keyClicks(&View, QStringLiteral("Y"));
    // "Y" replaces the selected "r1c1" whole.
    EXPECT_EQ(rvtest::Describe(Cell(1, 1)), QStringLiteral("Y"));

    QTest::keyClick(&View, Qt::Key_Z, Qt::ControlModifier);
    // Two undos take back "Y" and "X", typed in different cells, and restore the snapshot.
    QTest::keyClick(&View, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rvtest::Snapshot(View.RVData()), before);
    // The in-place editor's own calls work on the cell.
    ASSERT_TRUE(View.EditCell(View.RVData(), 1, 0, 2));
    EXPECT_TRUE(View.InplaceEditor()->InsertText(QStringLiteral("Z")));
    EXPECT_EQ(rvtest::Describe(Cell(0, 2)), QStringLiteral("Zr0c2"));
}

TEST_F(EditorTableTest, CellEditorsNestForTablesInCells)
{
    TCustomRVData& outer = *Table->Cells(0, 0);
    TRVTableItemInfo& inner = rvtest::AddTable(outer, 1, 2);
    View.Format();
    // The inner table is item 1 of cell (0, 0), after its text; editing its cell (0, 1) opens one
    // editor for the outer cell and, inside it, one for the inner cell.
    ASSERT_TRUE(View.EditCell(outer, 1, 0, 1));

    CellEditor* first = View.InplaceEditor();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->RVData(), &outer);
    CellEditor* second = first->InplaceEditor();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(&second->RVData(), inner.Cells(0, 1));
    EXPECT_EQ(&View.TopLevelEditor(), second);
    EXPECT_TRUE(second->InsertText(QStringLiteral("Z")));
    EXPECT_EQ(rvtest::Describe(*inner.Cells(0, 1)), QStringLiteral("Zr0c1"));

    // Selecting in the outer cell ends the editing of the inner one.
    first->SelectAll();
    EXPECT_EQ(View.InplaceEditor(), first);
    EXPECT_EQ(first->InplaceEditor(), nullptr);
    EXPECT_EQ(&View.TopLevelEditor(), first);
}

TEST_F(EditorTableTest, HitTestsFindItemsInCells)
{
    TRVItemHit hit;
    ASSERT_TRUE(View.GetItemAt(PointIn(Cell(0, 1), 0), hit, true));
    // The hit names the cell's own data and an item number within it, not the table's place in the
    // document.
    EXPECT_EQ(hit.Data, &Cell(0, 1));
    EXPECT_EQ(hit.ItemNo, 0);
    ASSERT_TRUE(View.GetItemAt(PointIn(View.RVData(), 2), hit, true));
    EXPECT_EQ(hit.Data, &View.RVData());
    EXPECT_EQ(hit.ItemNo, 2);
    // Far right of the short first paragraph lies on no item, though the nearest one is found.
    const QPoint beside(View.viewport()->width() - 10, PointIn(View.RVData(), 0).y());
    EXPECT_FALSE(View.GetItemAt(beside, hit, true));
    EXPECT_TRUE(View.GetItemAt(beside, hit, false));
}

TEST_F(EditorTableTest, DraggingAcrossCellsSelectsARectangle)
{
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, PointIn(Cell(0, 0), 0));
    QTest::mouseMove(Viewport(), PointIn(Cell(1, 1), 0));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, PointIn(Cell(1, 1), 0));
    EXPECT_EQ(View.SelectionKind(), rvskTableCells);
    const TRVCellSelection cells = View.CellSelection();
    EXPECT_EQ(cells.Data, &View.RVData());
    EXPECT_EQ(cells.TableItemNo, 1);
    EXPECT_EQ((QRect(QPoint(cells.LeftCol(), cells.TopRow()), QPoint(cells.RightCol(), cells.BottomRow()))),
              QRect(QPoint(0, 0), QPoint(1, 1)));
    // Selected cells read as tab-separated columns and CRLF-separated rows.
    EXPECT_EQ(View.SelectedText(), QStringLiteral("r0c0\tr0c1\r\nr1c0\tr1c1"));

    // On out of the table the table is selected whole with the text after it.
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, PointIn(Cell(0, 0), 0));
    QTest::mouseMove(Viewport(), PointIn(View.RVData(), 2, 0.99));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, PointIn(View.RVData(), 2, 0.99));
    EXPECT_EQ(View.SelectionKind(), rvskNormal);
    // The selection runs from offset 0 of the table item to offset 6 of "after", just past its
    // five characters.
    EXPECT_EQ(View.Model().GetSelectionBounds(), (TRVSelection{1, 0, 2, 6}));
}

TEST_F(EditorTableTest, CellSelectionsFromCodeAndTheirEdits)
{
    // Item 1's cells from row 0, column 1 to row 1, column 2.
    ASSERT_TRUE(View.SelectCells(View.RVData(), 1, 0, 1, 1, 2));
    EXPECT_EQ(View.SelectionKind(), rvskTableCells);
    ASSERT_TRUE(View.SelectAllCells(View.RVData(), 1));
    // Selecting all cells and selecting the table are different kinds: every cell versus the table
    // as one item.
    EXPECT_EQ(View.SelectionKind(), rvskAllCells);
    ASSERT_TRUE(View.SelectTable(View.RVData(), 1));
    EXPECT_EQ(View.SelectionKind(), rvskWholeTable);
    // Item 0 is a paragraph, not a table, and row 2 lies outside a two-row table, so both calls
    // fail.
    EXPECT_FALSE(View.SelectCells(View.RVData(), 0, 0, 0, 0, 0));
    EXPECT_FALSE(View.SelectCells(View.RVData(), 1, 0, 0, 2, 0));

    // Delete empties the selected cells in one undo step.
    const QByteArray before = rvtest::Snapshot(View.RVData());
    View.SelectCells(View.RVData(), 1, 0, 1, 1, 2);
    // Delete empties the cells (0, 1), (0, 2), (1, 1) and (1, 2) in the rectangle; cell (1, 0)
    // outside it keeps its text and the cell selection stays.
    QTest::keyClick(&View, Qt::Key_Delete);
    EXPECT_EQ(rvtest::Describe(Cell(0, 1)), QString());
    EXPECT_EQ(rvtest::Describe(Cell(1, 2)), QString());
    EXPECT_EQ(rvtest::Describe(Cell(1, 0)), QStringLiteral("r1c0"));
    EXPECT_EQ(View.SelectionKind(), rvskTableCells);
    QTest::keyClick(&View, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rvtest::Snapshot(View.RVData()), before);
}

TEST_F(EditorTableTest, StyleConversionCoversSelectedCells)
{
    TFontInfo bold;
    bold.Style.Include(fsBold);
    const int boldStyle = View.Style().AddNewTextStyle(bold);
    // The handler gives every item it is called for the bold style, whatever its old style.
    View.Model().OnStyleConversion = [&](int, void*, bool, int& newStyleNo) {
        newStyleNo = boldStyle;
    };

    // Row 1, columns 0 to 1.
    View.SelectCells(View.RVData(), 1, 1, 0, 1, 1);
    // The handler ignores its pointer argument, so nullptr is passed.
    ASSERT_TRUE(View.ApplyStyleConversion(nullptr));
    EXPECT_EQ(Cell(1, 0).GetItemStyle(0), boldStyle);
    EXPECT_EQ(Cell(1, 1).GetItemStyle(0), boldStyle);
    EXPECT_EQ(Cell(0, 0).GetItemStyle(0), 0);
    // Both cells change within one undo step.
    EXPECT_EQ(View.Model().UndoCount(), 1);
}

} // namespace
