/*
 * Keyboard tests on a shown, focused memo. The InputMemo fixture sends key clicks through QTest,
 * then each test checks the text, the caret, the selection or the clipboard. Table cases build a
 * new memo for every row, so no caret, undo or selection state carries from one case to the next.
 * The window tests place the memo among other widgets to check how it shares Tab and Ctrl
 * shortcuts with them. The read-only tests check that keys scroll the view instead of moving the
 * caret.
 */
#include "MemoInputFixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Builds "1\r\n2\r\n…" up to Count, with no break after the last line, so the text has exactly
// Count rows.
QString NumberedLines(int Count)
{
    QStringList lines;
    for (int line = 1; line <= Count; ++line)
        lines << QString::number(line);
    return lines.join("\r\n");
}

} // namespace

TEST(MemoKeys, DeletingKeysTakeWholeLineBreaksAndStopAtTheTextsEnds)
{
    struct Case
    {
        QString text;
        int caret;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString expected;
        int expectedCaret;
    };
    // Backspace at 4 and Delete at 2 each remove the whole CR LF pair, leaving the caret at 2.
    // Shift+Backspace behaves like Backspace. At the start or end of the text the key changes
    // nothing.
    const Case cases[] = {
        {"ab\r\ncd", 4, Qt::Key_Backspace, Qt::NoModifier, "abcd", 2},
        {"ab\r\ncd", 2, Qt::Key_Delete, Qt::NoModifier, "abcd", 2},
        {"abc", 2, Qt::Key_Backspace, Qt::ShiftModifier, "ac", 1},
        {"abc", 0, Qt::Key_Backspace, Qt::NoModifier, "abc", 0},
        {"abc", 3, Qt::Key_Delete, Qt::NoModifier, "abc", 3},
    };
    for (const Case& test : cases) {
        InputMemo input(test.text);
        input.memo.SetSelStart(test.caret);
        input.Key(test.key, test.modifiers);
        EXPECT_EQ(input.memo.Text(), test.expected) << test.text.toStdString() << " caret " << test.caret;
        EXPECT_EQ(input.memo.SelStart(), test.expectedCaret)
            << test.text.toStdString() << " caret " << test.caret;
    }
}

TEST(MemoKeys, CaretKeysMoveCollapseAndExtend)
{
    struct Case
    {
        const char* what;
        QString text;
        int selStart;
        int selLength;
        int key;
        Qt::KeyboardModifiers modifiers;
        int expectedStart;
        int expectedLength;
    };
    const QString words = "word, word";
    // In "word, word", Ctrl+Right from 0 stops at 4 after the word, and from 4 it skips ", " to 6.
    // In "ab \r\ncd", Ctrl+Right from 2 skips the blank and the break to land at 5. Ctrl+Shift+End
    // from 1 on the seven-character text selects the six characters after the caret.
    const Case cases[] = {
        {"Left collapses to the start", "abcdef", 1, 3, Qt::Key_Left, Qt::NoModifier, 1, 0},
        {"Right collapses to the end", "abcdef", 1, 3, Qt::Key_Right, Qt::NoModifier, 4, 0},
        {"Shift+Left extends", "abcdef", 1, 3, Qt::Key_Left, Qt::ShiftModifier, 1, 2},
        {"Left steps over CR LF", "ab\r\ncd", 4, 0, Qt::Key_Left, Qt::NoModifier, 2, 0},
        {"Right steps over CR LF", "ab\r\ncd", 2, 0, Qt::Key_Right, Qt::NoModifier, 4, 0},
        {"Left stops at the start", "ab", 0, 0, Qt::Key_Left, Qt::NoModifier, 0, 0},
        {"Down on the last row goes to the end", "abc\r\nde", 5, 0, Qt::Key_Down, Qt::NoModifier, 7, 0},
        {"Up on the first row keeps the column", "abcdef\r\nx", 3, 0, Qt::Key_Up, Qt::NoModifier, 3, 0},
        {"Up collapses to the start", "ab\r\ncd", 1, 4, Qt::Key_Up, Qt::NoModifier, 1, 0},
        {"Home", "ab\r\ncde", 6, 0, Qt::Key_Home, Qt::NoModifier, 4, 0},
        {"End", "ab\r\ncde", 4, 0, Qt::Key_End, Qt::NoModifier, 7, 0},
        {"Ctrl+Home", "ab\r\ncde", 6, 0, Qt::Key_Home, Qt::ControlModifier, 0, 0},
        {"Ctrl+Shift+End", "ab\r\ncde", 1, 0, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, 1, 6},
        {"Ctrl+Right stops after the word", words, 0, 0, Qt::Key_Right, Qt::ControlModifier, 4, 0},
        {"Ctrl+Right skips comma and blank", words, 4, 0, Qt::Key_Right, Qt::ControlModifier, 6, 0},
        {"Ctrl+Right runs to the end", words, 6, 0, Qt::Key_Right, Qt::ControlModifier, 10, 0},
        {"Ctrl+Left skips blank and comma", words, 6, 0, Qt::Key_Left, Qt::ControlModifier, 4, 0},
        {"Ctrl+Left to the word's start", words, 3, 0, Qt::Key_Left, Qt::ControlModifier, 0, 0},
        {"Ctrl+Right takes a line break as a non-word", "ab \r\ncd", 2, 0, Qt::Key_Right, Qt::ControlModifier,
         5, 0},
        {"Ctrl+Shift+Right extends by a word", words, 0, 0, Qt::Key_Right,
         Qt::ControlModifier | Qt::ShiftModifier, 0, 4},
    };
    // A new memo for each case keeps the remembered column and the undo stack from leaking into
    // the next case.
    for (const Case& test : cases) {
        InputMemo input(test.text);
        input.Select(test.selStart, test.selLength);
        input.Key(test.key, test.modifiers);
        EXPECT_EQ(input.memo.SelStart(), test.expectedStart) << test.what;
        EXPECT_EQ(input.memo.SelLength(), test.expectedLength) << test.what;
    }
}

TEST(MemoKeys, VerticalMovesKeepTheScreenColumnAcrossShortRows)
{
    // Rows run over offsets 0–5, 8–9 and 12–17, so 18 is the end of the third row.
    InputMemo input("abcdef\r\nab\r\nabcdef");
    input.memo.SetSelStart(18);
    // The short row cannot reach that column, so the caret stops at its end, offset 10.
    input.Key(Qt::Key_Up);
    EXPECT_EQ(input.memo.SelStart(), 10) << "end of the short row";
    // The remembered column is kept, so the next Up returns to the end of the first row at offset
    // 6.
    input.Key(Qt::Key_Up);
    EXPECT_EQ(input.memo.SelStart(), 6) << "back at the starting column";
    input.Key(Qt::Key_Down);
    input.Key(Qt::Key_Down);
    EXPECT_EQ(input.memo.SelStart(), 18);
}

TEST(MemoKeys, PageKeysMoveByThePageLessOneRowAndScrollTheCaretIntoView)
{
    InputMemo input(NumberedLines(100));
    const int page = input.memo.PageHeight();
    ASSERT_GT(page, 2);
    // From row 1 the first PageDown lands on row `page`, a move of page − 1 rows.
    input.Key(Qt::Key_PageDown);
    const TQZMemoText& store = input.memo.Store();
    EXPECT_EQ(store.CharIdxToCell(input.memo.Selection().CursorPos()).Row, page);
    input.Key(Qt::Key_PageDown);
    // The second PageDown lands on 2·page − 1. With the top row at `page`, that is the last row
    // shown, so the view scrolled just far enough.
    EXPECT_EQ(store.CharIdxToCell(input.memo.Selection().CursorPos()).Row, 2 * page - 1);
    EXPECT_EQ(input.memo.VisibleRange().TopRow(), page) << "the caret row is the page's last";
    // Shift+PageUp moves the caret above the anchor, so the selection runs backwards.
    input.Key(Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(store.CharIdxToCell(input.memo.Selection().CursorPos()).Row, page);
    EXPECT_TRUE(input.memo.Selection().Backwards());
}

TEST(MemoKeys, TypedCharactersReplaceTheSelectionAndEnterBreaksTheLine)
{
    InputMemo input("");
    input.Type("ab");
    // Enter inserts CR LF and joins the typing run, so "ab", the break and "c" together make one
    // undo step.
    input.Key(Qt::Key_Return);
    input.Type("c");
    EXPECT_EQ(input.memo.Text(), "ab\r\nc");
    EXPECT_EQ(input.memo.SelStart(), 5);
    EXPECT_EQ(input.memo.UndoSteps(), 1);

    input.Select(0, 2);
    input.Type("x");
    // None of these three keys may change the text; only the text is checked here.
    input.Key(Qt::Key_A, Qt::ControlModifier);
    input.Key(Qt::Key_Escape);
    input.Key(Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(input.memo.Text(), "x\r\nc") << "control characters and Alt keys type nothing";
}

TEST(MemoKeys, TabTypesATabInsteadOfMovingTheFocus)
{
    QWidget window;
    // The layout and both widgets are given the window as parent, so the window frees them.
    auto* layout = new QVBoxLayout(&window);
    auto* memo = new TQZMemo;
    auto* next = new QLineEdit;
    layout->addWidget(memo);
    layout->addWidget(next);
    window.show();
    window.activateWindow();
    // Focus and key events reach the widgets only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    memo->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), memo);

    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_EQ(memo->Text(), "\t");
    EXPECT_EQ(QApplication::focusWidget(), memo);

    // A read-only memo types no tab, and Tab moves the focus to the next widget in the layout.
    memo->SetReadOnly(true);
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_EQ(memo->Text(), "\t");
    EXPECT_EQ(QApplication::focusWidget(), next) << "a read-only memo passes the focus on";
}

TEST(MemoKeys, UndoAndRedoKeys)
{
    InputMemo input("");
    // "abc" is a single undo step, so each undo below empties the text and each redo restores all
    // of it.
    input.Type("abc");
    struct Step
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString expected;
    };
    // Alt+Backspace and Ctrl+Z undo. Adding Shift to either redoes.
    const Step steps[] = {
        {Qt::Key_Backspace, Qt::AltModifier, ""},
        {Qt::Key_Backspace, Qt::ShiftModifier | Qt::AltModifier, "abc"},
        {Qt::Key_Z, Qt::ControlModifier, ""},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "abc"},
    };
    for (const Step& step : steps) {
        input.Key(step.key, step.modifiers);
        EXPECT_EQ(input.memo.Text(), step.expected) << step.key << " " << step.modifiers.toInt();
    }
}

// A QAction on the window also claims Ctrl+Z.
TEST(MemoKeys, TheMemosCtrlKeysWinOverWindowShortcuts)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* memo = new TQZMemo;
    layout->addWidget(memo);
    int triggered = 0;
    QAction undoAction(&window);
    undoAction.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QObject::connect(&undoAction, &QAction::triggered, [&] { ++triggered; });
    window.addAction(&undoAction);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    memo->setFocus();

    QTest::keyClicks(memo, "ab");
    // The editable memo takes Ctrl+Z itself, so the window action never fires.
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo->Text(), "");
    EXPECT_EQ(triggered, 0);

    // Once the memo is read-only, Ctrl+Z reaches the window action.
    memo->SetReadOnly(true);
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(triggered, 1) << "a read-only memo leaves Ctrl+Z to the window";
}

TEST(MemoKeys, AReadOnlyMemoCopiesButNeitherPastesNorCuts)
{
    InputMemo input("abc");
    input.memo.SetReadOnly(true);
    input.Select(1, 1);
    QApplication::clipboard()->setText("z");
    // Copying still works on a read-only memo.
    input.Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "b");
    // Paste, cut, both Shift keys, Backspace and typing must all leave the text and the selection
    // as they were.
    input.Key(Qt::Key_V, Qt::ControlModifier);
    input.Key(Qt::Key_X, Qt::ControlModifier);
    input.Key(Qt::Key_Insert, Qt::ShiftModifier);
    input.Key(Qt::Key_Delete, Qt::ShiftModifier);
    input.Key(Qt::Key_Backspace);
    input.Type("q");
    EXPECT_EQ(input.memo.Text(), "abc");
    EXPECT_EQ(input.memo.SelStart(), 1);
    EXPECT_EQ(input.memo.SelLength(), 1);
}

TEST(MemoKeys, ClipboardAndClearKeysOfAnEditableMemo)
{
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        QString clipboard;
    };
    // Ctrl+C and Ctrl+Insert copy, while Ctrl+X and Shift+Delete cut. Ctrl+V and Shift+Insert
    // paste. Clear and Delete remove the selection without touching the clipboard, and Ctrl+Alt+C
    // does nothing.
    const Case cases[] = {
        {Qt::Key_C, Qt::ControlModifier, "abc", "b"},
        {Qt::Key_Insert, Qt::ControlModifier, "abc", "b"},
        {Qt::Key_X, Qt::ControlModifier, "ac", "b"},
        {Qt::Key_Delete, Qt::ShiftModifier, "ac", "b"},
        {Qt::Key_V, Qt::ControlModifier, "azc", "z"},
        {Qt::Key_Insert, Qt::ShiftModifier, "azc", "z"},
        {Qt::Key_Clear, Qt::NoModifier, "ac", "z"},
        {Qt::Key_Delete, Qt::NoModifier, "ac", "z"},
        {Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, "abc", "z"},
    };
    for (const Case& test : cases) {
        InputMemo input("abc");
        input.Select(1, 1);
        // The clipboard is reset before every key, so an expected "z" means the key left the
        // clipboard alone.
        QApplication::clipboard()->setText("z");
        input.Key(test.key, test.modifiers);
        EXPECT_EQ(input.memo.Text(), test.text) << test.key << " " << test.modifiers.toInt();
        EXPECT_EQ(QApplication::clipboard()->text(), test.clipboard)
            << test.key << " " << test.modifiers.toInt();
    }
}

TEST(MemoKeys, AReadOnlyMemosKeysScrollAndLeaveTheCaret)
{
    // The 200-character first row leaves room to scroll sideways.
    const QString longLine(200, u'x');
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        int topRow;
        int leftCol;
    };
    // The probe has the same font and size as every case's memo, so its page size holds for all of
    // them.
    InputMemo probe("");
    const int page = probe.memo.PageHeight();
    // Starting from top row 10 and left column 5, arrows scroll one row or column and page keys
    // scroll a whole page. PageUp stops at row 1. Ctrl+End shows the last of the 100 rows at the
    // bottom. End scrolls just far enough for column 200 to be the last one visible.
    const Case cases[] = {
        {Qt::Key_Down, Qt::NoModifier, 11, 5},
        {Qt::Key_Up, Qt::NoModifier, 9, 5},
        {Qt::Key_Right, Qt::NoModifier, 10, 6},
        {Qt::Key_Left, Qt::NoModifier, 10, 4},
        {Qt::Key_PageDown, Qt::NoModifier, 10 + page, 5},
        {Qt::Key_PageUp, Qt::NoModifier, std::max(1, 10 - page), 5},
        {Qt::Key_Home, Qt::NoModifier, 10, 1},
        {Qt::Key_Home, Qt::ControlModifier, 1, 1},
        {Qt::Key_End, Qt::ControlModifier, 100 - page + 1, 5},
        {Qt::Key_End, Qt::NoModifier, 10, 200 - probe.memo.PageWidth() + 1},
    };
    for (const Case& test : cases) {
        // One long row plus 99 numbered rows gives 100 rows.
        InputMemo input(longLine + "\r\n" + NumberedLines(99));
        input.memo.SetReadOnly(true);
        input.memo.VisibleRange().SetTopRow(10);
        input.memo.VisibleRange().SetLeftCol(5);
        input.Key(test.key, test.modifiers);
        EXPECT_EQ(input.memo.VisibleRange().TopRow(), test.topRow)
            << test.key << " " << test.modifiers.toInt();
        EXPECT_EQ(input.memo.VisibleRange().LeftCol(), test.leftCol)
            << test.key << " " << test.modifiers.toInt();
        // The caret stays at 0 whatever the key did to the view.
        EXPECT_EQ(input.memo.SelStart(), 0);
    }
}
