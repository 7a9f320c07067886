/*
 * Tests the undo stack and edit gates of TRVEditor on "abc" and "def", with the caret after "abc".
 * The tests cover refusal while read-only, the order of OnChanging and OnChange, named and
 * kind-named undo groups, the undo limit, raw data changes emptying the stack, and nested
 * BeginUpdate and EndUpdate.
 */
#include "RVEditTestDocument.h"
#include "richtext/model/RVEditor.h"

#include <gtest/gtest.h>

using namespace rv;
using namespace rvtest;

namespace {

class RVEditorUndoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddParagraphs(Doc.Data(), {QStringLiteral("abc"), QStringLiteral("def")});
        // Offset 4 is after the three letters of "abc".
        Editor.SetSelectionBounds(0, 4, 0, 4);
    }

    TRVDocument Doc;
    TRVEditor Editor{Doc.Data()};
};

TEST_F(RVEditorUndoTest, ReadOnlyRefusesEveryEditAndUndo)
{
    ASSERT_TRUE(Editor.InsertText(QStringLiteral("x")));
    const QByteArray before = Snapshot(Doc.Data());
    Editor.SetReadOnly(true);

    EXPECT_FALSE(Editor.InsertText(QStringLiteral("y")));
    EXPECT_FALSE(Editor.DeleteItemsEd(0, 1));
    EXPECT_FALSE(Editor.SetItemTextEd(0, QStringLiteral("z")));
    // Undo counts as an edit and is refused too while read-only.
    EXPECT_FALSE(Editor.Undo());
    EXPECT_EQ(Snapshot(Doc.Data()), before);
}

TEST_F(RVEditorUndoTest, ChangingIsAskedOncePerOperationAndChangedFollows)
{
    QStringList events;
    bool allow = false;
    Editor.OnChanging = [&](bool& permitted) {
        events << QStringLiteral("changing");
        permitted = allow;
    };
    Editor.OnChange = [&] {
        events << QStringLiteral("changed");
    };
    const QByteArray before = Snapshot(Doc.Data());

    // Refused by the gate: the document is unchanged and OnChange is never called.
    EXPECT_FALSE(Editor.InsertText(QStringLiteral("x")));
    EXPECT_EQ(Snapshot(Doc.Data()), before);
    EXPECT_EQ(events, QStringList{QStringLiteral("changing")});

    events.clear();
    allow = true;
    // From after "a" to after "d" in the next paragraph, so the insert first deletes this range.
    Editor.SetSelectionBounds(0, 1, 1, 2);
    // Delete and insert inside one operation ask once.
    ASSERT_TRUE(Editor.InsertText(QStringLiteral("x")));
    EXPECT_EQ(events, (QStringList{QStringLiteral("changing"), QStringLiteral("changed")}));
}

TEST_F(RVEditorUndoTest, GroupModeMergesOperationsIntoOneNamedStep)
{
    const QByteArray before = Snapshot(Doc.Data());
    Editor.BeginUndoCustomGroup(QStringLiteral("PasteRVFIntoTable"));
    Editor.SetUndoGroupMode(true);
    ASSERT_TRUE(Editor.InsertText(QStringLiteral("x")));
    ASSERT_TRUE(Editor.InsertText(QStringLiteral("y")));
    ASSERT_TRUE(Editor.SetItemTextEd(1, QStringLiteral("new")));
    Editor.SetUndoGroupMode(false);
    ASSERT_TRUE(Editor.InsertText(QStringLiteral("z")));

    // Two steps: the group of three edits, and the "z" insert made outside it.
    EXPECT_EQ(Editor.UndoCount(), 2);
    ASSERT_TRUE(Editor.Undo());
    // With "z" undone, the named group is now on top.
    EXPECT_EQ(Editor.UndoName(), QStringLiteral("PasteRVFIntoTable"));
    ASSERT_TRUE(Editor.Undo());
    EXPECT_EQ(Snapshot(Doc.Data()), before);
    EXPECT_EQ(Editor.RedoCount(), 2);
}

TEST_F(RVEditorUndoTest, GroupKindNamesTheNextStepAndEmptyGroupsLeaveNoStep)
{
    // A group with nothing in it records no step.
    Editor.BeginUndoGroup(rvutModifyItem);
    Editor.SetUndoGroupMode(true);
    Editor.SetUndoGroupMode(false);
    EXPECT_EQ(Editor.UndoCount(), 0);

    // Without group mode, BeginUndoGroup only names the next step: the first insert is named
    // rvutPara, while the second keeps the name rvutInsert.
    Editor.BeginUndoGroup(rvutPara);
    ASSERT_TRUE(Editor.InsertText(QStringLiteral("x")));
    ASSERT_TRUE(Editor.InsertText(QStringLiteral("y")));
    EXPECT_EQ(Editor.UndoCount(), 2);
    EXPECT_EQ(Editor.UndoName(), UndoTypeName(rvutInsert));
    ASSERT_TRUE(Editor.Undo());
    EXPECT_EQ(Editor.UndoName(), UndoTypeName(rvutPara));
}

TEST_F(RVEditorUndoTest, UndoLimitKeepsTheNewestStepsAndZeroKeepsNone)
{
    // A limit of 2 drops the oldest of the three steps.
    Editor.SetUndoLimit(2);
    for (const char* text : {"1", "2", "3"})
        ASSERT_TRUE(Editor.InsertText(QString::fromLatin1(text)));
    EXPECT_EQ(Editor.UndoCount(), 2);

    // A limit of 0 keeps no steps, but the edits still apply, so the text holds all four inserts.
    Editor.SetUndoLimit(0);
    ASSERT_TRUE(Editor.InsertText(QStringLiteral("4")));
    EXPECT_EQ(Editor.UndoCount(), 0);
    EXPECT_FALSE(Editor.Undo());
    EXPECT_EQ(Doc.Data().GetItemText(0), QStringLiteral("abc1234"));
}

TEST_F(RVEditorUndoTest, RawDeleteClearsTheUndoStack)
{
    ASSERT_TRUE(Editor.InsertText(QStringLiteral("x")));
    Editor.BeginUndoCustomGroup(QStringLiteral("ReplaceTablePartSelection"));
    Editor.SetUndoGroupMode(true);
    ASSERT_TRUE(Editor.InsertText(QStringLiteral("y")));

    // Deletes "def" straight through the data, not the editor; afterwards the stack, including the
    // open group, is expected to be empty.
    Doc.Data().DeleteItems(1, 1);

    EXPECT_EQ(Editor.UndoCount(), 0);
    EXPECT_FALSE(Editor.Undo());
    Editor.SetUndoGroupMode(false);
    EXPECT_EQ(Describe(Doc.Data()), QStringLiteral("abcxy"));
}

TEST_F(RVEditorUndoTest, UpdatesNest)
{
    Editor.BeginUpdate();
    Editor.BeginUpdate();
    // Each BeginUpdate needs its own EndUpdate. The extra EndUpdate does not carry the count below
    // zero, because one BeginUpdate afterwards turns updating back on.
    Editor.EndUpdate();
    EXPECT_TRUE(Editor.IsUpdating());
    Editor.EndUpdate();
    Editor.EndUpdate();
    EXPECT_FALSE(Editor.IsUpdating());
    Editor.BeginUpdate();
    EXPECT_TRUE(Editor.IsUpdating());
}

} // namespace
