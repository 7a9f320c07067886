/*
 * Tests editing inside table cells through a root TRVEditor on "before", a 3x3 table and "after".
 * The table is item 1, and each cell starts with the text "r<row>c<col>". EditCell returns a cell
 * editor that shares the root's undo stack, so edits can be made in the cell or sent through the
 * root and are undone from the root. The tests also check that cell edits pass the root's
 * OnChanging gate and read-only flag, that merged cells refuse covered positions, that custom
 * groups can span cells, and that edits at the table's edges never put text into the table's
 * paragraph.
 */
#include "RVEditTestDocument.h"
#include "richtext/model/RVEditor.h"

#include <gtest/gtest.h>

using namespace rv;
using namespace rvtest;

namespace {

// before / [3x3 table] / after
class RVEditorCellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddParagraph(Doc.Data(), QStringLiteral("before"));
        // Table points into Doc's item list; the last test checks that undo brings back this same
        // object, so the pointer stays usable.
        Table = &AddTable(Doc.Data(), 3, 3);
        AddParagraph(Doc.Data(), QStringLiteral("after"));
    }

    TRVDocument Doc;
    TRVTableItemInfo* Table = nullptr;
    // Declared after Doc because members are built in declaration order, so Doc.Data() already
    // exists when the editor is built.
    TRVEditor Editor{Doc.Data()};
};

TEST_F(RVEditorCellTest, EditsGoToTheCellEditorAndUndoThere)
{
    // Item 1 is the table, and (1, 2) picks row 1, column 2.
    TRVEditor& cell = Editor.EditCell(1, 1, 2);
    EXPECT_EQ(&cell.UndoStack(), &Editor.UndoStack());
    // Offsets count from 1 before the first character, so offset 3 in "r1c2" falls after "r1" and
    // the insert gives "r1Xc2".
    cell.SetSelectionBounds(0, 3, 0, 3);
    const QByteArray before = Snapshot(Doc.Data());

    // Called on the root, not on cell: the root sends the insert to the open cell, and the
    // top-level layout stays the same.
    ASSERT_TRUE(Editor.InsertText(QStringLiteral("X")));
    EXPECT_EQ(Describe(*Table->Cells(1, 2)), QStringLiteral("r1Xc2"));
    EXPECT_EQ(Describe(Doc.Data()), QStringLiteral("before/[table]/after"));
    const QByteArray after = Snapshot(Doc.Data());

    // Closing the cell first shows that Undo itself reopens the cell its step belongs to.
    Editor.EndCellEditing();
    ASSERT_TRUE(Editor.Undo());
    EXPECT_EQ(Snapshot(Doc.Data()), before);
    // Undo reopens the cell it happened in, with the selection it had.
    EXPECT_EQ(&Editor.GetTopLevelEditor().RVData(), Table->Cells(1, 2));
    EXPECT_EQ(Editor.GetTopLevelEditor().GetSelectionBounds(), (TRVSelection{0, 3, 0, 3}));
    ASSERT_TRUE(Editor.Redo());
    EXPECT_EQ(Snapshot(Doc.Data()), after);
}

TEST_F(RVEditorCellTest, CellEditsShareTheRootGate)
{
    // Counts each time the gate is asked; the gate always refuses.
    int asked = 0;
    Editor.OnChanging = [&](bool& allow) {
        ++asked;
        allow = false;
    };
    TRVEditor& cell = Editor.EditCell(1, 0, 0);
    cell.SelectAll();

    EXPECT_FALSE(cell.DeleteSelection());
    EXPECT_EQ(asked, 1);
    // With the root read-only, the insert is refused before OnChanging is asked, so the count
    // stays at 1.
    Editor.SetReadOnly(true);
    EXPECT_FALSE(cell.InsertText(QStringLiteral("x")));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Describe(*Table->Cells(0, 0)), QStringLiteral("r0c0"));
}

TEST_F(RVEditorCellTest, MergedCellIsEditedAsOneDocument)
{
    ASSERT_TRUE(Table->MergeCells(0, 0, 2, 2));
    TRVEditor& merged = Editor.EditCell(1, 0, 0);
    // Cell (1,1) is covered by the merge, so it can't be opened as a document of its own.
    EXPECT_THROW(Editor.EditCell(1, 1, 1), ERVEditError);
    merged.SelectAll();
    const QByteArray before = Snapshot(Doc.Data());

    ASSERT_TRUE(Editor.InsertText(QStringLiteral("merged")));
    // SelectAll selected the whole merged text, so only the inserted word remains.
    EXPECT_EQ(Describe(*Table->Cells(0, 0)), QStringLiteral("merged"));

    ASSERT_TRUE(Editor.Undo());
    EXPECT_EQ(Snapshot(Doc.Data()), before);
}

TEST_F(RVEditorCellTest, GroupSpanningSeveralCellsUndoesAsOne)
{
    const QByteArray before = Snapshot(Doc.Data());
    // The group's name is set first; group mode then gathers every edit, in all three cells, into
    // one step until it is turned off.
    Editor.BeginUndoCustomGroup(QStringLiteral("PasteTableIntoTable"));
    Editor.SetUndoGroupMode(true);
    for (int row = 0; row < 3; ++row) {
        TRVEditor& cell = Editor.EditCell(1, row, 1);
        cell.SelectAll();
        ASSERT_TRUE(cell.InsertText(QStringLiteral("new")));
    }
    Editor.SetUndoGroupMode(false);
    Editor.EndCellEditing();
    // Deletes item 0, "before", as a separate step, so two steps are expected: the group and this
    // delete.
    ASSERT_TRUE(Editor.DeleteItemsEd(0, 1));

    ASSERT_EQ(Editor.UndoCount(), 2);
    ASSERT_TRUE(Editor.Undo());
    ASSERT_TRUE(Editor.Undo());
    EXPECT_EQ(Snapshot(Doc.Data()), before);
}

TEST_F(RVEditorCellTest, NothingJoinsTheTablesParagraph)
{
    struct Case
    {
        TRVSelection Selection;
        std::function<bool(TRVEditor&)> Operation;
        QString Expected;
    };
    // Item 1 offset 0 is before the table and offset 1 after it. The third case runs from after
    // the table to offset 3 of "after", leaving "ter". The fourth runs from after "before" (offset
    // 7) to before the table, which deletes nothing visible.
    const Case cases[] = {
        {{1, 1, 1, 1},
         [](TRVEditor& e) { return e.InsertText(QStringLiteral("x")); },
         "before/[table]/x/after"},
        {{1, 0, 1, 0},
         [](TRVEditor& e) { return e.InsertText(QStringLiteral("x")); },
         "before/x/[table]/after"},
        {{1, 1, 2, 3}, [](TRVEditor& e) { return e.DeleteSelection(); }, "before/[table]/ter"},
        {{0, 7, 1, 0}, [](TRVEditor& e) { return e.DeleteSelection(); }, "before/[table]/after"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected.toStdString());
        const QByteArray before = Snapshot(Doc.Data());
        const int steps = Editor.UndoCount();
        Editor.SetSelection(c.Selection);
        ASSERT_TRUE(c.Operation(Editor));
        EXPECT_EQ(Describe(Doc.Data()), c.Expected);
        // An edit that changes nothing leaves no step.
        if (Editor.UndoCount() > steps) {
            ASSERT_TRUE(Editor.Undo());
        }
        EXPECT_EQ(Snapshot(Doc.Data()), before);
    }
}

TEST_F(RVEditorCellTest, UndoOfTheTableEndsCellEditing)
{
    Editor.EditCell(1, 0, 0);
    Editor.EndCellEditing();
    Editor.SelectItem(1);
    // SelectItem(1) selects the whole table as one item.
    ASSERT_TRUE(Editor.DeleteSelection());
    // The paragraph break stays outside the selection, so an empty line is left.
    EXPECT_EQ(Describe(Doc.Data()), QStringLiteral("before//after"));

    ASSERT_TRUE(Editor.Undo());
    // Undo reinserts the same table object, so Table is still valid for the edit below.
    EXPECT_EQ(&Doc.Data().GetItem(1), static_cast<TCustomRVItemInfo*>(Table));
    TRVEditor& cell = Editor.EditCell(1, 2, 2);
    cell.SelectAll();
    ASSERT_TRUE(cell.InsertText(QStringLiteral("ok")));
    EXPECT_EQ(Describe(*Table->Cells(2, 2)), QStringLiteral("ok"));
}

} // namespace
