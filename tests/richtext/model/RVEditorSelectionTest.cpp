/*
 * Tests selection handling on a document of "hello world" and "!" as two items of one paragraph,
 * then a 2x2 table (item 2) and "end". The tests cover clamping and normalising bounds, the
 * selection commands, word selection with delimiters, and linear selections. A linear selection is
 * a start and length over the whole document, including cell text. StoreSelection,
 * RestoreSelection and SetLinearSelection turn it back into item bounds, opening a cell editor
 * when the range lies inside one cell.
 */
#include "RVEditTestDocument.h"
#include "richtext/model/RVEditor.h"

#include <gtest/gtest.h>

using namespace rv;
using namespace rvtest;

namespace {

// hello world|! / [2x2 table] / end
class RVEditorSelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddParagraph(Doc.Data(), QStringLiteral("hello world|!"));
        Table = &AddTable(Doc.Data(), 2, 2);
        AddParagraph(Doc.Data(), QStringLiteral("end"));
    }

    TRVDocument Doc;
    TRVTableItemInfo* Table = nullptr;
    TRVEditor Editor{Doc.Data()};
};

TEST_F(RVEditorSelectionTest, BoundsAreNormalisedAndClamped)
{
    // "!" has offsets 1 to 2, so 9 is clamped to 2. GetSelectionBounds keeps the end-before-start
    // order; only the normalised form swaps it.
    Editor.SetSelectionBounds(1, 9, 0, 0);
    EXPECT_EQ(Editor.GetSelectionBounds(), (TRVSelection{1, 2, 0, 1}));
    EXPECT_EQ(Editor.GetNormalizedSelectionBounds(), (TRVSelection{0, 1, 1, 2}));
    EXPECT_TRUE(Editor.SelectionExists());

    // There is no item 7, so the selection becomes invalid and there is no current item.
    Editor.SetSelectionBounds(0, 1, 7, 1);
    EXPECT_FALSE(Editor.GetSelectionBounds().IsValid());
    EXPECT_EQ(Editor.GetCurrentItem(), nullptr);
}

TEST_F(RVEditorSelectionTest, SelectionCommands)
{
    Editor.SelectAll();
    // From before "hello" to after "end", offset 4.
    EXPECT_EQ(Editor.GetSelectionBounds(), (TRVSelection{0, 1, 3, 4}));
    Editor.Deselect();
    // Deselect collapses the selection to its end point.
    EXPECT_EQ(Editor.GetSelectionBounds(), (TRVSelection{3, 4, 3, 4}));
    EXPECT_FALSE(Editor.SelectionExists());

    Editor.SelectItem(2);
    // An item that isn't text runs from offset 0 to offset 1.
    EXPECT_EQ(Editor.GetSelectionBounds(), (TRVSelection{2, 0, 2, 1}));
    Editor.SelectItemToParaEnd(0);
    // From the start of item 0 to the paragraph's end, after "!".
    EXPECT_EQ(Editor.GetSelectionBounds(), (TRVSelection{0, 1, 1, 2}));
    Editor.SetCaretAfterItem(2);
    EXPECT_EQ(Editor.GetCurrentItemNo(), 2);
    EXPECT_EQ(Editor.GetOffsetInCurrentItem(), 1);
}

TEST_F(RVEditorSelectionTest, SelectWordStopsAtDelimiters)
{
    struct Case
    {
        int Caret;
        QString Delimiters;
        bool Found;
        TRVSelection Word;
    };
    // "hello" spans offsets 1 to 6 and "world" 7 to 12. Even with no delimiters given, the space
    // ends a word. With "r" the word from offset 9 stops before the r, at 9. With "w" at offset 7,
    // nothing is found and the caret stays.
    const Case cases[] = {
        {3, QString(), true, {0, 1, 0, 6}},
        {9, QString(), true, {0, 7, 0, 12}},
        {9, QStringLiteral("r"), true, {0, 7, 0, 9}},
        {7, QStringLiteral("w"), false, {0, 7, 0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caret);
        Editor.SetSelectionBounds(0, c.Caret, 0, c.Caret);
        EXPECT_EQ(Editor.SelectWord(c.Delimiters), c.Found);
        EXPECT_EQ(Editor.GetSelectionBounds(), c.Word);
    }
}

TEST_F(RVEditorSelectionTest, LinearSelectionReachesIntoCellsAndIsRestored)
{
    // Cell (1,0) holds "r1c0"; offsets 2 to 4 cover "1c", so the stored length is 2.
    TRVEditor& cell = Editor.EditCell(2, 1, 0);
    cell.SetSelectionBounds(0, 2, 0, 4);
    const TRVLinearSelection stored = Editor.StoreSelection();
    EXPECT_EQ(stored.SelLength, 2);

    Editor.EndCellEditing();
    Editor.SelectAll();
    // Restoring after SelectAll reopens the same cell with the same bounds.
    Editor.RestoreSelection(stored);

    ASSERT_NE(Editor.InplaceEditor(), nullptr);
    EXPECT_EQ(&Editor.GetTopLevelEditor().RVData(), Table->Cells(1, 0));
    EXPECT_EQ(Editor.GetTopLevelEditor().GetSelectionBounds(), (TRVSelection{0, 2, 0, 4}));
}

TEST_F(RVEditorSelectionTest, LinearSelectionAcrossDocumentsSelectsTheWholeTable)
{
    const int start = Editor.GetLinearSelection().SelStart;
    Editor.EditCell(2, 0, 1).SetSelectionBounds(0, 3, 0, 3);
    const int inCell = Editor.GetLinearSelection().SelStart;

    // This range runs from outside the table into a cell, which no single cell editor can hold, so
    // the root selects through the whole table instead, ending after it at item 2, offset 1.
    Editor.SetLinearSelection({start, inCell - start});

    EXPECT_EQ(Editor.InplaceEditor(), nullptr);
    EXPECT_EQ(Editor.GetSelectionBounds(), (TRVSelection{0, 1, 2, 1}));
}

} // namespace
