/*
 * Unit tests that drive an unshown TQZMemo through its text, selection and undo calls. They check
 * how text is stored, the order events fire in, how undo runs merge, indenting, trailing-blank
 * removal and selection direction. The two helpers imitate keystrokes through the Selection
 * object, so the undo merging sees edits the way it would from the keyboard.
 */
#include "editor/memo/QZMemo.h"

#include <gtest/gtest.h>

#include <QString>
#include <vector>

namespace {

// Types text one character at a time at the caret, as keys would.
void TypeInto(TQZMemo& Memo, const QString& Text)
{
    // Each character goes in as its own SetText call. A run of typed characters therefore reaches
    // the memo as separate one-character inserts, which is what the UndoSteps checks depend on.
    for (const QChar character : Text)
        Memo.Selection().SetText(QString(character));
}

// Deletes the character before the caret.
void Backspace(TQZMemo& Memo)
{
    // CursorPos is a 1-based character index, so caret - 1 is the character just left of the
    // caret.
    const int caret = Memo.Selection().CursorPos();
    // Moving the range start back one place takes in only that character, which Clear then
    // deletes.
    Memo.Selection().SetRStart(caret - 1);
    Memo.Selection().Clear();
}

} // namespace

// An empty memo still counts one row, yet its Lines list holds no entries.
TEST(MemoText, ANewMemoIsEmpty)
{
    TQZMemo memo;
    EXPECT_EQ(memo.Text(), "");
    EXPECT_EQ(memo.LineCount(), 1);
    EXPECT_EQ(memo.Lines().Count(), 0);
    EXPECT_EQ(memo.SelStart(), 0);
    EXPECT_EQ(memo.SelLength(), 0);
    EXPECT_FALSE(memo.CanUndo());
}

TEST(MemoText, SetTextStoresEveryLineBreakAsCrLf)
{
    TQZMemo memo;
    // Every break form becomes one CRLF, and "\n\r" counts as a single break. Five letters plus
    // four breaks of two characters each gives a length of 13 and five lines.
    memo.SetText("a\nb\rc\n\rd\r\ne");
    EXPECT_EQ(memo.Text(), "a\r\nb\r\nc\r\nd\r\ne");
    EXPECT_EQ(memo.TextLength(), 13);
    EXPECT_EQ(memo.LineCount(), 5);
    EXPECT_EQ(memo.Lines()[4], "e");
}

// Zero and negative sizes are both raised to 1.
TEST(MemoText, TabSizeIsAtLeastOne)
{
    TQZMemo memo;
    for (int value : {0, -3}) {
        memo.SetTabSize(value);
        EXPECT_EQ(memo.TabSize(), 1);
    }
}

// The replace event reports the 1-based position 1 and a gain of one character. It fires before
// the selection event, and each of the four events fires exactly once.
TEST(MemoEvents, OneTypedCharacterFiresChangeThenPrivateChangeOnce)
{
    TQZMemo memo;
    std::vector<QString> events;
    memo.SetOnChange([&](TQZMemo*) { events.push_back("change"); });
    memo.SetOnChangePrivate([&](TQZMemo*) { events.push_back("private"); });
    memo.SetOnSelectionChange([&](TQZMemo*) { events.push_back("selection"); });
    memo.SetOnReplaceText([&](TQZMemo*, int pos, int change) {
        events.push_back(QString("replace %1 %2").arg(pos).arg(change));
    });
    TypeInto(memo, "x");
    EXPECT_EQ(events, (std::vector<QString>{"replace 1 1", "selection", "change", "private"}));
}

// While DontNotify is set, neither typing nor SelectAll reaches any handler. The two counted calls
// come only from switching undo off afterwards.
TEST(MemoEvents, DontNotifySilencesChangeAndSelectionEvents)
{
    TQZMemo memo;
    int events = 0;
    memo.SetOnChange([&](TQZMemo*) { ++events; });
    memo.SetOnChangePrivate([&](TQZMemo*) { ++events; });
    memo.SetOnSelectionChange([&](TQZMemo*) { ++events; });
    memo.DontNotify = true;
    TypeInto(memo, "ab");
    memo.SelectAll();
    EXPECT_EQ(events, 0);
    memo.DontNotify = false;
    memo.SetAllowUndo(false);
    EXPECT_EQ(events, 2) << "switching undo off empties the stacks and reports a change";
}

// Three typed characters undo as one step, and undo puts the caret back at 0. The three backspaces
// then merge into a second step.
TEST(MemoUndo, TypingRunsAndDeletingRunsMergeIntoOneStepEach)
{
    TQZMemo memo;
    TypeInto(memo, "abc");
    EXPECT_EQ(memo.UndoSteps(), 1);
    memo.Undo();
    EXPECT_EQ(memo.Text(), "");
    EXPECT_EQ(memo.SelStart(), 0);
    EXPECT_EQ(memo.SelLength(), 0);

    memo.Redo();
    EXPECT_EQ(memo.Text(), "abc");
    // SetSelStart is 0-based, so 3 stands after "abc".
    memo.SetSelStart(3);
    for (int i = 0; i < 3; ++i)
        Backspace(memo);
    EXPECT_EQ(memo.Text(), "");
    EXPECT_EQ(memo.UndoSteps(), 2);
    memo.Undo();
    EXPECT_EQ(memo.Text(), "abc");
    EXPECT_EQ(memo.SelStart(), 0);
    EXPECT_EQ(memo.SelLength(), 3) << "the text put back is selected";
}

// Each pass deletes the character at offset 1, taking a, b and c in turn. Those three deletes are
// one undo step, and undoing it restores them in reading order.
TEST(MemoUndo, ForwardDeletesKeepReadingOrderAndANewEditEmptiesRedo)
{
    TQZMemo memo;
    memo.SetText("xabcx");
    memo.ClearUndo();
    for (int i = 0; i < 3; ++i) {
        memo.SetSelStart(1);
        memo.SetSelLength(1);
        memo.ClearSelection();
    }
    EXPECT_EQ(memo.Text(), "xx");
    EXPECT_EQ(memo.UndoSteps(), 1);
    memo.Undo();
    EXPECT_EQ(memo.Text(), "xabcx");
    EXPECT_TRUE(memo.CanRedo());
    memo.SetSelStart(0);
    // Any new edit after an undo clears the redo stack.
    TypeInto(memo, "y");
    EXPECT_FALSE(memo.CanRedo());
}

// Typing at a caret that jumped elsewhere does not join the earlier run.
TEST(MemoUndo, TypingElsewhereStartsASecondRun)
{
    TQZMemo memo;
    TypeInto(memo, "ab");
    memo.SetSelStart(0);
    TypeInto(memo, "c");
    EXPECT_EQ(memo.Text(), "cab");
    EXPECT_EQ(memo.UndoSteps(), 2);
}

TEST(MemoIndent, IndentingThreeRowsIsUndoneInOneStep)
{
    TQZMemo memo;
    memo.SetText("a\r\n b\r\nc");
    memo.ClearUndo();
    memo.SelectAll();
    // ChangeIndent(1) puts one tab at the start of every selected row, and all of them count as a
    // single undo step.
    memo.ChangeIndent(1);
    EXPECT_EQ(memo.Text(), "\ta\r\n\t b\r\n\tc");
    EXPECT_EQ(memo.SelStart(), 0) << "the selection takes in the first row's new tab";
    EXPECT_EQ(memo.UndoSteps(), 1);
    memo.Undo();
    EXPECT_EQ(memo.Text(), "a\r\n b\r\nc");
    // In "a\r\n b\r\nc" the third row starts at offset 7, which is where the last removed tab
    // stood.
    EXPECT_EQ(memo.SelStart(), 7) << "the caret stands after the right-most text changed";
    EXPECT_EQ(memo.SelLength(), 0);
    memo.Redo();
    EXPECT_EQ(memo.Text(), "\ta\r\n\t b\r\n\tc");
}

// Each case outdents by the given amount. "\t\x15\tx" loses its first two characters, while " \tx"
// is left alone because a leading blank is not removed.
TEST(MemoIndent, OutdentRemovesTabsAndCharacter21Only)
{
    struct Case
    {
        QString text;
        int change;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"\tx", -2, "x"},
        {"\t\x15\tx", -2, "\tx"},
        {" \tx", -1, " \tx"},
    };
    for (const Case& c : cases) {
        TQZMemo memo;
        memo.SetText(c.text);
        memo.ChangeIndent(c.change);
        EXPECT_EQ(memo.Text(), c.expected) << c.text.toStdString();
    }
}

// With undo switched off, indenting still changes the text and fires OnChange once, but it leaves
// no undo step.
TEST(MemoIndent, WithoutUndoNothingIsLeftToUndo)
{
    TQZMemo memo;
    memo.SetText("a");
    memo.SetAllowUndo(false);
    int changes = 0;
    memo.SetOnChange([&](TQZMemo*) { ++changes; });
    memo.ChangeIndent(1);
    EXPECT_EQ(memo.Text(), "\ta");
    EXPECT_FALSE(memo.CanUndo());
    EXPECT_EQ(changes, 1);
}

TEST(MemoTrailingBlanks, ATypedBlankStaysUntilTheCaretLeavesItsRow)
{
    TQZMemo memo;
    memo.SetText("first\r\n");
    memo.SetRemoveTrailingSpaces(true);
    memo.SetSelStart(0);
    // The typed blank comes before "first", so it is not trailing and stays.
    TypeInto(memo, "a ");
    EXPECT_EQ(memo.Text(), "a first\r\n");
    memo.SetSelStart(memo.TextLength());
    EXPECT_EQ(memo.Text(), "a first\r\n");

    // Offset 7 is the end of "a first", so the two blanks typed there are trailing.
    memo.SetSelStart(7);
    TypeInto(memo, "  ");
    EXPECT_EQ(memo.Text(), "a first  \r\n");
    // Moving the caret to the second row strips the blanks from the row it left.
    memo.SetSelStart(memo.TextLength());
    EXPECT_EQ(memo.Text(), "a first\r\n");
    memo.Undo();
    EXPECT_EQ(memo.Text(), "a first  \r\n") << "the removal is an undo step of its own";
}

TEST(MemoTrailingBlanks, SwitchingTheRemovalOnStripsEveryRowAndPastedText)
{
    TQZMemo memo;
    // Switching the removal on strips trailing blanks and tabs from every row at once.
    memo.SetText("a \t\r\nb  \r\nc ");
    memo.SetRemoveTrailingSpaces(true);
    EXPECT_EQ(memo.Text(), "a\r\nb\r\nc");
    memo.SetSelStart(memo.TextLength());
    // The pasted "\n" becomes CRLF. "x " loses its blank because the caret leaves that row, while
    // "y " keeps its blank because the caret stays on the last row.
    memo.Selection().SetText("x \r\ny ");
    EXPECT_EQ(memo.Text(), "a\r\nb\r\ncx\r\ny ");
}

TEST(MemoSelection, MovingTheCaretBeforeTheAnchorTurnsTheSelectionBackwards)
{
    TQZMemo memo;
    memo.SetText("abcdefg");
    // RStart and REnd are inclusive 1-based indices, so this selects characters 3 to 5.
    memo.Selection().SetRStart(3);
    memo.Selection().SetREnd(5);
    // The anchor stays before character 3. Moving the caret to stand before character 2 leaves
    // only character 2 selected, running backwards.
    memo.Selection().SetCursorPos(2);
    EXPECT_TRUE(memo.Selection().Backwards());
    EXPECT_EQ(memo.Selection().RStart(), 2);
    EXPECT_EQ(memo.Selection().REnd(), 2);
    // With the caret before character 6, the same characters 3 to 5 are selected again, running
    // forwards.
    memo.Selection().SetCursorPos(6);
    EXPECT_FALSE(memo.Selection().Backwards());
    EXPECT_EQ(memo.Selection().RStart(), 3);
    EXPECT_EQ(memo.Selection().REnd(), 5);
}
