/*
 * Tests drag-and-drop editing in TQZMemo through the InputMemo mouse and key helpers. While the
 * button is held the text moves live: Ctrl switches between moving and copying at once, and Escape
 * restores the text and selection. On release the whole drag counts as one undo step and sends one
 * change and one selection notification. DragFixture starts each drag with "abc" selected in
 * "abcdefgh" and the button pressed inside the selection.
 */
#include "MemoInputFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// "abc" selected in "abcdefgh" with drag editing on, the button pressed on "b".
struct DragFixture : InputMemo
{
    // Select takes a start and a length, so (0, 3) selects "abc". Column 2 lies inside it, so the
    // press starts a drag.
    DragFixture() : InputMemo("abcdefgh")
    {
        memo.SetDragDropEditing(true);
        Select(0, 3);
        Press(PointOf(2));
    }
};

} // namespace

TEST(MemoDrag, DroppedTextIsUndoneInOneStep)
{
    struct Case
    {
        const char* what;
        std::vector<int> path;
        Qt::KeyboardModifiers modifiers;
        QString dropped;
        QString selected;
    };
    // Each path is the columns the mouse passes through, and the drag is released on the last one.
    // With Ctrl held, the original "abc" stays where it was.
    const Case cases[] = {
        {"move three to the right", {3, 5, 7}, Qt::NoModifier, "defabcgh", "abc"},
        {"move to the end", {9}, Qt::NoModifier, "defghabc", "abc"},
        {"copy", {4, 7, 10}, Qt::ControlModifier, "abcdefabcgh", "abc"},
    };
    for (const Case& test : cases) {
        DragFixture drag;
        for (int column : test.path)
            drag.MoveTo(drag.PointOf(column), test.modifiers);
        drag.Release(drag.PointOf(test.path.back()), test.modifiers);
        EXPECT_EQ(drag.memo.Text(), test.dropped) << test.what;
        EXPECT_EQ(drag.memo.Selection().Text(), test.selected) << test.what;
        // However many moves the drag made, it undoes in one step, leaves nothing more to undo,
        // and redoes to the dropped text.
        EXPECT_EQ(drag.memo.UndoSteps(), 1) << test.what;
        drag.memo.Undo();
        EXPECT_EQ(drag.memo.Text(), "abcdefgh") << test.what;
        EXPECT_FALSE(drag.memo.CanUndo()) << test.what;
        drag.memo.Redo();
        EXPECT_EQ(drag.memo.Text(), test.dropped) << test.what;
    }
}

TEST(MemoDrag, ShortMovesToTheLeftCarryThePassedTextAcross)
{
    InputMemo input("abcdefgh");
    input.memo.SetDragDropEditing(true);
    // "fgh" is dragged from column 7 to column 3, so it lands before "cde", the text it passed.
    input.Select(5, 3);
    input.Press(input.PointOf(7));
    for (int column : {5, 4, 3})
        input.MoveTo(input.PointOf(column));
    EXPECT_EQ(input.memo.Text(), "abfghcde");
    input.Release(input.PointOf(3));
    input.memo.Undo();
    EXPECT_EQ(input.memo.Text(), "abcdefgh");
}

TEST(MemoDrag, AShortMoveAwayFromALetGoCopyKeepsTheOrigin)
{
    InputMemo input("abcdefgh");
    input.memo.SetDragDropEditing(true);
    input.Select(3, 3);
    input.Press(input.PointOf(5));
    // Holding Ctrl after a short move places the copy right behind the dragged text. Letting go of
    // Ctrl turns it back into a move.
    QTest::keyPress(&input.memo, Qt::Key_Control, Qt::ControlModifier);
    input.MoveTo(input.PointOf(4), Qt::ControlModifier);
    EXPECT_EQ(input.memo.Text(), "abcdefdefgh") << "the copy stands right behind the dragged text";
    QTest::keyRelease(&input.memo, Qt::Key_Control, Qt::NoModifier);
    input.MoveTo(input.PointOf(3));
    EXPECT_EQ(input.memo.Text(), "abdefcgh");
    input.Release(input.PointOf(3));
    input.memo.Undo();
    EXPECT_EQ(input.memo.Text(), "abcdefgh");
}

TEST(MemoDrag, CtrlSwitchesBetweenMovingAndCopyingAtOnce)
{
    DragFixture drag;
    drag.MoveTo(drag.PointOf(7));
    EXPECT_EQ(drag.memo.Text(), "defabcgh");
    // A Ctrl press or release alone flips between copy and move with no mouse movement, and
    // release keeps the moved text.
    QTest::keyPress(&drag.memo, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(drag.memo.Text(), "abcdefabcgh");
    QTest::keyRelease(&drag.memo, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(drag.memo.Text(), "defabcgh");
    drag.Release(drag.PointOf(7));
    EXPECT_EQ(drag.memo.Text(), "defabcgh");
}

TEST(MemoDrag, EscapeRestoresTheTextAndRecordsNothing)
{
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        DragFixture drag;
        drag.MoveTo(drag.PointOf(8), modifiers);
        ASSERT_NE(drag.memo.Text(), "abcdefgh");
        // Escape restores the text and selection at start 0 whether the drag was a move or a copy.
        // Later moves and the release change nothing and record nothing.
        drag.Key(Qt::Key_Escape);
        EXPECT_EQ(drag.memo.Text(), "abcdefgh");
        EXPECT_EQ(drag.memo.Selection().Text(), "abc");
        EXPECT_EQ(drag.memo.SelStart(), 0);
        drag.MoveTo(drag.PointOf(6), modifiers);
        drag.Release(drag.PointOf(6), modifiers);
        EXPECT_EQ(drag.memo.Text(), "abcdefgh");
        EXPECT_FALSE(drag.memo.CanUndo());
    }
}

TEST(MemoDrag, ADragReportsItsChangeOnceAtTheEndAlsoWithoutUndo)
{
    for (const bool allowUndo : {true, false}) {
        DragFixture drag;
        // Notifications stay silent while dragging and come once each at release, whether or not
        // undo is allowed; CanUndo follows allowUndo.
        drag.memo.SetAllowUndo(allowUndo);
        int changes = 0;
        int selections = 0;
        drag.memo.SetOnChange([&](TQZMemo*) { ++changes; });
        drag.memo.SetOnSelectionChange([&](TQZMemo*) { ++selections; });
        drag.MoveTo(drag.PointOf(5));
        drag.MoveTo(drag.PointOf(7));
        EXPECT_EQ(changes + selections, 0) << "silent while dragging";
        drag.Release(drag.PointOf(7));
        EXPECT_EQ(drag.memo.Text(), "defabcgh");
        EXPECT_EQ(changes, 1) << "allow undo " << allowUndo;
        EXPECT_EQ(selections, 1) << "allow undo " << allowUndo;
        EXPECT_EQ(drag.memo.CanUndo(), allowUndo);
    }
}

TEST(MemoDrag, ADragBackToItsOriginChangesNothing)
{
    DragFixture drag;
    int changes = 0;
    drag.memo.SetOnChange([&](TQZMemo*) { ++changes; });
    // The drag goes out to column 7 and back to column 1, leaving the text as it was, with no
    // change event and nothing to undo.
    drag.MoveTo(drag.PointOf(7));
    drag.MoveTo(drag.PointOf(1));
    drag.Release(drag.PointOf(1));
    EXPECT_EQ(drag.memo.Text(), "abcdefgh");
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(drag.memo.CanUndo());
}
