/*
 * Mouse tests that send synthetic press, move, release and double-click events to the memo's
 * viewport. The events land at character cells found by PointOf, and the tests then check the
 * selection, the text, scrolling and the cursor shape. A move selects only while a button is held,
 * and a press in the middle of a drag or a keystroke can end the drag.
 */
#include "MemoInputFixture.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

TEST(MemoMouse, PressAndMoveSelectAndShiftClickExtends)
{
    InputMemo input("abcdef\r\nghij");
    // PointOf is 1-based, so pressing at 3 anchors before "c". Moving to 6 then selects characters
    // 3 to 5, "cde".
    input.Press(input.PointOf(3));
    input.MoveTo(input.PointOf(6));
    EXPECT_EQ(input.memo.Selection().Text(), "cde");
    // Moving left of the anchor leaves "b" selected, running backwards.
    input.MoveTo(input.PointOf(2));
    EXPECT_EQ(input.memo.Selection().Text(), "b");
    EXPECT_TRUE(input.memo.Selection().Backwards());
    input.Release(input.PointOf(2));
    input.MoveTo(input.PointOf(5));
    EXPECT_EQ(input.memo.Selection().Text(), "b") << "a released button selects no more";

    // Shift+click keeps the anchor before "c" and moves the caret before character 11, "i", so the
    // selection covers "cdef\r\ngh".
    input.Press(input.PointOf(11), Qt::ShiftModifier);
    input.Release(input.PointOf(11), Qt::ShiftModifier);
    EXPECT_EQ(input.memo.Selection().Text(), "cdef\r\ngh") << "Shift moves the caret end from the anchor";
}

TEST(MemoMouse, ClicksInsideASelection)
{
    struct Case
    {
        const char* what;
        Qt::MouseButton button;
        bool dragEditing;
        int selStart;
        int selLength;
    };
    // Left clicks inside the selection at character 3 leave the caret at offset 2. That holds with
    // drag editing too, as long as the mouse did not move. Right and middle clicks keep the
    // selection at 1..3.
    const Case cases[] = {
        {"left click places the caret", Qt::LeftButton, false, 2, 0},
        {"left click without a move places the caret when a drag could start", Qt::LeftButton, true, 2, 0},
        {"right click keeps the selection", Qt::RightButton, false, 1, 3},
        {"middle click keeps the selection", Qt::MiddleButton, false, 1, 3},
    };
    for (const Case& test : cases) {
        InputMemo input("abcdef");
        input.memo.SetDragDropEditing(test.dragEditing);
        input.Select(1, 3);
        input.Press(input.PointOf(3), Qt::NoModifier, test.button);
        input.Release(input.PointOf(3), Qt::NoModifier, test.button);
        EXPECT_EQ(input.memo.Text(), "abcdef") << test.what;
        EXPECT_EQ(input.memo.SelStart(), test.selStart) << test.what;
        EXPECT_EQ(input.memo.SelLength(), test.selLength) << test.what;
    }
}

TEST(MemoMouse, RightButtonSelectsWhenNothingIsSelected)
{
    InputMemo input("abcdef");
    // With nothing selected, a right-button drag from character 2 to character 4 selects.
    input.Press(input.PointOf(2), Qt::NoModifier, Qt::RightButton);
    input.Mouse(QEvent::MouseMove, Qt::RightButton, input.PointOf(4));
    input.Release(input.PointOf(4), Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(input.memo.Selection().Text(), "bc");
}

TEST(MemoMouse, DoubleClickSelectsTheWordAroundTheCaret)
{
    struct Case
    {
        QString text;
        int clickAt;
        QString word;
    };
    // "$", "_", digits, "#" and accented letters all count as word characters. In "a, b",
    // character 3 is the blank after the comma, and double-clicking there selects nothing.
    const Case cases[] = {
        {"one $two_2# three", 7, "$two_2#"},
        {"is été, ok", 5, QString::fromUtf8("été")},
        {"a, b", 3, ""},
    };
    for (const Case& test : cases) {
        InputMemo input(test.text);
        const QPoint point = input.PointOf(test.clickAt);
        input.Press(point);
        input.Release(point);
        input.Press(point);
        input.Mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, point);
        // The move to character 1 and the release after the double-click must leave exactly the
        // word selected.
        input.MoveTo(input.PointOf(1));
        input.Release(input.PointOf(1));
        EXPECT_EQ(input.memo.Selection().Text(), test.word) << test.text.toStdString();
    }
}

TEST(MemoMouse, TheMouseBelowThePageScrollsWhileTheButtonIsHeld)
{
    QStringList lines;
    for (int line = 1; line <= 200; ++line)
        lines << QString::number(line);
    InputMemo input(lines.join("\r\n"));
    input.Press(input.PointOf(1));
    // Holding the button 25 pixels below the viewport starts the automatic scrolling.
    input.MoveTo(QPoint(10, input.memo.viewport()->height() + 25));
    QElapsedTimer waited;
    waited.start();
    // qWait runs the event loop so the scrolling timer can fire. The loop gives up after five
    // seconds.
    while (input.memo.VisibleRange().TopRow() < 10 && waited.elapsed() < 5000)
        QTest::qWait(20);
    EXPECT_GE(input.memo.VisibleRange().TopRow(), 10);
    const TQZMemoText& store = input.memo.Store();
    EXPECT_GT(store.CharIdxToCell(input.memo.Selection().CursorPos()).Row, input.memo.PageHeight())
        << "the selection follows the page";

    // After the release, the top row must stay still for the 200 ms that follow.
    input.Release(QPoint(10, input.memo.viewport()->height() + 25));
    const int stopped = input.memo.VisibleRange().TopRow();
    QTest::qWait(200);
    EXPECT_EQ(input.memo.VisibleRange().TopRow(), stopped);
}

TEST(MemoMouse, TypingDuringAMouseSelectionEndsIt)
{
    InputMemo input("abcdef");
    input.Press(input.PointOf(1));
    // Pressing at 1 and moving to 3 selects "ab".
    input.MoveTo(input.PointOf(3));
    // The typed "x" replaces "ab" and ends the drag, so the later move selects nothing.
    input.Type("x");
    input.MoveTo(input.PointOf(5));
    EXPECT_EQ(input.memo.Text(), "xcdef");
    EXPECT_EQ(input.memo.SelLength(), 0);
    EXPECT_EQ(input.memo.SelStart(), 1);
}

TEST(MemoMouse, WithDragEditingTheCursorShowsWhereADragWouldStart)
{
    InputMemo input("abcdef");
    input.memo.SetDragDropEditing(true);
    input.Select(1, 3);
    // Character 3 lies inside the selection, which covers characters 2 to 4. Character 6 lies
    // outside it.
    input.Hover(input.PointOf(3));
    EXPECT_EQ(input.memo.viewport()->cursor().shape(), Qt::ArrowCursor);
    input.Hover(input.PointOf(6));
    EXPECT_EQ(input.memo.viewport()->cursor().shape(), Qt::IBeamCursor);

    input.Press(input.PointOf(3));
    input.MoveTo(input.PointOf(4));
    // Pressing inside the selection and moving starts a drag, which shows the drag-move cursor.
    EXPECT_EQ(input.memo.viewport()->cursor().shape(), Qt::DragMoveCursor);
    input.Release(input.PointOf(4));
    EXPECT_EQ(input.memo.viewport()->cursor().shape(), Qt::ArrowCursor) << "over the dropped text";
}
