/*
 * Drives an EditorControl with simulated key presses and checks the document text, the caret and
 * the selection after each step. Each test loads paragraphs through the fixture and reads the
 * results back through Text(), Selection(), SelectedText() or whole-document snapshots. In the
 * expected strings, '/' starts a new paragraph and '|' separates items within one paragraph.
 */
#include "EditorTestFixture.h"

#include <QSignalSpy>

using namespace rv;

namespace {

TEST_F(EditorTest, TypingEnterAndDeletingEditTheDocument)
{
    Load({QStringLiteral("ab"), QStringLiteral("cd")});

    // End puts the caret after "ab", so "xy" joins the first item, and Return opens a new
    // paragraph ahead of "cd" for "new".
    QTest::keyClick(&View, Qt::Key_End);
    QTest::keyClicks(&View, QStringLiteral("xy"));
    QTest::keyClick(&View, Qt::Key_Return);
    QTest::keyClicks(&View, QStringLiteral("new"));
    EXPECT_EQ(Text(), QStringLiteral("abxy/new/cd"));

    // Backspace at a paragraph start joins it to the one before; Delete at the end joins the next.
    QTest::keyClick(&View, Qt::Key_Home);
    // Home goes to the start of "new". Backspace joins that paragraph to "abxy" but leaves the two
    // as separate items, hence the '|'.
    QTest::keyClick(&View, Qt::Key_Backspace);
    EXPECT_EQ(Text(), QStringLiteral("abxy|new/cd"));
    QTest::keyClick(&View, Qt::Key_End);
    // The caret is at the end of "new", so Delete pulls "cd" into the same paragraph as a third
    // item.
    QTest::keyClick(&View, Qt::Key_Delete);
    EXPECT_EQ(Text(), QStringLiteral("abxy|new|cd"));
    // The caret still sits between "new" and "cd", so Backspace removes the "w".
    QTest::keyClick(&View, Qt::Key_Backspace);
    EXPECT_EQ(Text(), QStringLiteral("abxy|ne|cd"));
    // A word runs on over runs of text that touch.
    QTest::keyClick(&View, Qt::Key_Backspace, Qt::ControlModifier);
    // From between "ne" and "cd", the word reaching back through "ne" and "abxy" is deleted, which
    // leaves only "cd".
    EXPECT_EQ(Text(), QStringLiteral("cd"));
    QTest::keyClick(&View, Qt::Key_Tab);
    // Tab inserts an item of its own before "cd", which Text() shows as "<-12>".
    EXPECT_EQ(Text(), QStringLiteral("<-12>|cd"));
}

TEST_F(EditorTest, ShiftArrowsSelectAndTypingReplacesTheSelection)
{
    Load({QStringLiteral("hello world"), QStringLiteral("second line")});

    // Five Shift+Right presses from the document start select exactly the five letters of "hello".
    for (int step = 0; step < 5; ++step)
        QTest::keyClick(&View, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(View.SelectedText(), QStringLiteral("hello"));
    // Ctrl+Shift+Right extends to the start of the next word, so the space is taken too.
    QTest::keyClick(&View, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(View.SelectedText(), QStringLiteral("hello "));
    // Shift+Down and then Shift+End carry the selection end to the close of the second paragraph.
    // SelectedText joins paragraphs with "\r\n".
    QTest::keyClick(&View, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&View, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(View.SelectedText(), QStringLiteral("hello world\r\nsecond line"));

    // Typing over a selection that spans both paragraphs replaces all of it, leaving the single
    // paragraph "J".
    QTest::keyClicks(&View, QStringLiteral("J"));
    EXPECT_EQ(Text(), QStringLiteral("J"));
    EXPECT_FALSE(View.SelectionExists());
}

TEST_F(EditorTest, ArrowsHomeEndAndWordsMoveTheCaret)
{
    Load({QStringLiteral("one two three"), QStringLiteral("four")});
    struct Case
    {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        TRVSelection Expected;
    };
    // Each case starts from the caret the previous case left. Offsets are 1-based and run up to
    // length+1. "one two three" has 13 characters, so End gives 14. Ctrl+Right from 1 stops at 5,
    // just before "two", and Ctrl+Left from 14 stops at 9, before "three". "four" ends at 5.
    const Case cases[] = {
        {Qt::Key_Right, Qt::ControlModifier, {0, 5, 0, 5}}, {Qt::Key_End, Qt::NoModifier, {0, 14, 0, 14}},
        {Qt::Key_Right, Qt::NoModifier, {1, 1, 1, 1}},      {Qt::Key_Left, Qt::NoModifier, {0, 14, 0, 14}},
        {Qt::Key_Left, Qt::ControlModifier, {0, 9, 0, 9}},  {Qt::Key_Home, Qt::NoModifier, {0, 1, 0, 1}},
        {Qt::Key_Down, Qt::NoModifier, {1, 1, 1, 1}},       {Qt::Key_End, Qt::ControlModifier, {1, 5, 1, 5}},
        {Qt::Key_Home, Qt::ControlModifier, {0, 1, 0, 1}},
    };
    for (const Case& step : cases) {
        QTest::keyClick(&View, step.Key, step.Modifiers);
        EXPECT_EQ(Selection(), step.Expected) << "key " << step.Key;
    }
}

TEST_F(EditorTest, UndoAndRedoKeys)
{
    Load({QStringLiteral("text")});
    // Snapshots let undo and redo be compared byte for byte against the states before and after
    // typing "!".
    const QByteArray before = rvtest::Snapshot(View.RVData());
    QTest::keyClick(&View, Qt::Key_End);
    QTest::keyClicks(&View, QStringLiteral("!"));
    const QByteArray after = rvtest::Snapshot(View.RVData());

    QTest::keyClick(&View, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rvtest::Snapshot(View.RVData()), before);
    QTest::keyClick(&View, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(rvtest::Snapshot(View.RVData()), after);
    // After one more undo, Ctrl+Shift+Z must redo just as Ctrl+Y did.
    QTest::keyClick(&View, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&View, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(rvtest::Snapshot(View.RVData()), after);
}

TEST_F(EditorTest, StyleConversionMakesTheSelectionBold)
{
    TFontInfo bold;
    bold.Style.Include(fsBold);
    const int boldStyle = View.Style().AddNewTextStyle(bold);
    // The handler ignores what it is given and maps every converted run to the new bold style.
    View.Model().OnStyleConversion = [&](int, void*, bool, int& newStyleNo) {
        newStyleNo = boldStyle;
    };
    Load({QStringLiteral("plain words here")});

    // Offsets 7 to 12 cover "words" in "plain words here".
    View.SetSelectionBounds(0, 7, 0, 12);
    // The conversion splits the one item into three, the middle one taking the bold style, and the
    // selection stays on that middle item.
    ASSERT_TRUE(View.ApplyStyleConversion(nullptr));
    EXPECT_EQ(Text(), QStringLiteral("plain |words| here"));
    EXPECT_EQ(View.RVData().GetItemStyle(1), boldStyle);
    EXPECT_EQ(View.SelectedText(), QStringLiteral("words"));

    // A single undo merges the three items back into one plain item.
    QTest::keyClick(&View, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(), QStringLiteral("plain words here"));
}

TEST_F(EditorTest, TheGateRefusesEditsAndSignalsFollowChanges)
{
    Load({QStringLiteral("locked")});
    QSignalSpy changed(&View, &EditorControl::Changed);
    QSignalSpy selection(&View, &EditorControl::SelectionChanged);
    bool allow = false;
    // The handler reads allow by reference, so flipping allow later changes the verdict for the
    // next keystroke.
    QObject::connect(&View, &EditorControl::Changing, [&](bool& permit) { permit = allow; });

    // While permit stays false, the keystroke is dropped and Changed is not emitted.
    QTest::keyClicks(&View, QStringLiteral("x"));
    EXPECT_EQ(Text(), QStringLiteral("locked"));
    EXPECT_EQ(changed.count(), 0);

    allow = true;
    QTest::keyClicks(&View, QStringLiteral("x"));
    // Load leaves the caret at the document start, so the "x" lands before "locked".
    EXPECT_EQ(Text(), QStringLiteral("xlocked"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_GE(selection.count(), 1);

    // Read-only mode blocks Delete even though the gate would now permit the edit.
    View.SetReadOnly(true);
    QTest::keyClick(&View, Qt::Key_Delete);
    EXPECT_EQ(Text(), QStringLiteral("xlocked"));
}

TEST_F(EditorTest, EnterBesideATableMakesOneEmptyParagraph)
{
    // The document holds only the table, and offset 1 on item 0 places the caret after it.
    rvtest::AddTable(View.RVData(), 1, 1);
    View.Format();
    View.SetSelectionBounds(0, 1, 0, 1);

    // Return beside the table adds exactly one empty paragraph, and the typed text goes into it.
    QTest::keyClick(&View, Qt::Key_Return);
    EXPECT_EQ(Text(), QStringLiteral("[table]/"));
    QTest::keyClicks(&View, QStringLiteral("after"));
    EXPECT_EQ(Text(), QStringLiteral("[table]/after"));
}

} // namespace
