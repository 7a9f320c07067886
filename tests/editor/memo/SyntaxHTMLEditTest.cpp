/*
 * Tests the syntax-colouring HTML edit box through its settings, simulated key clicks, its
 * formatted drawing runs and the pixels of its grabbed viewport. ProbedEdit applies the link
 * dialog colouring, then sets a fixed-pitch font and a zero left margin, so each character sits in
 * a cell whose position follows from its index. It also counts RecolorAll calls, so tests can
 * check that a font change or a batch of colouring changes recolours exactly once. Table-driven
 * cases cover Enter and brace auto-indent, Tab and Shift+Tab, how runs split at tokens, the
 * selection and row ends, recolouring after edits, split-on-fly ranges, copying rules and range
 * errors.
 */
#include "editor/memo/SyntaxQZHTMLEdit.h"
#include "editor/memo/SyntaxQZHTMLEditLinkDialog.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

namespace {

// A script box in a fixed-pitch font, shown, with its drawing runs and colourings in reach.
class ProbedEdit : public TSyntaxHTMLEdit
{
public:
    explicit ProbedEdit(const QString& Text = QString(), int PointSize = 10)
    {
        ApplyLinkDialogColoring(*this);
        setFont(QFont(QStringLiteral("DejaVu Sans Mono"), PointSize));
        // This must come after ApplyLinkDialogColoring, which sets a margin of 2 (see
        // TheLinkDialogSettingsMakeAScriptBox). With a margin of 0, the cell of character k starts
        // at x = (k-1)*FontWidth(), which is the mapping CellsShow relies on.
        SetLeftMargin(0);
        resize(500, 300);
        SetText(Text);
        show();
    }

    void RecolorAll() override
    {
        // Counts first, then defers to the base, so the colouring still happens and each call is
        // seen once.
        ++Recolorings;
        TSyntaxHTMLEdit::RecolorAll();
    }

    // The runs of the characters RStart..REnd.
    std::vector<TFormattedRun> Runs(int RStart, int REnd)
    {
        std::vector<TFormattedRun> runs;
        GetFormattedRanges(RStart, REnd, runs);
        return runs;
    }

    // The run that draws character Index.
    TFormattedRun RunAt(int Index)
    {
        // Character positions here are 1-based, so the whole text is 1..TextLength(). If no run
        // covers Index, a default-constructed run is returned.
        for (const TFormattedRun& run : Runs(1, TextLength())) {
            if (run.RStart <= Index && Index <= run.REnd)
                return run;
        }
        return {};
    }

    // Whether a pixel of exactly Color lies in the cells of characters First..Last of row 1.
    bool CellsShow(int First, int Last, const QColor& Color)
    {
        const QImage image = viewport()->grab().toImage();
        // The cells of First..Last, for example First=2 and Last=5 with FontWidth 10, span x =
        // 10..49. Only the top FontHeight pixel rows are scanned, which is row 1.
        for (int x = (First - 1) * FontWidth(); x < Last * FontWidth(); ++x) {
            for (int y = 0; y < FontHeight(); ++y) {
                // The match must be exact, so anti-aliased edges do not count; a single pure pixel
                // of the colour is enough.
                if (image.pixelColor(x, y) == Color)
                    return true;
            }
        }
        return false;
    }

    int Recolorings = 0;
};

// These are the exact colours the tests expect the link dialog rules to give: element names and
// symbols blue, numbers and quoted values green, comments fuchsia, and IF_CHM red.
const QColor blue(0, 0, 255);
const QColor green(0, 128, 0);
const QColor fuchsia(255, 0, 255);
const QColor red(255, 0, 0);

} // namespace

TEST(SyntaxHTMLEdit, StartsWithTheListedDefaults)
{
    // A bare edit has no colouring rules applied yet, so it has no first syntax range.
    TSyntaxHTMLEdit edit;
    EXPECT_TRUE(edit.AutoIndent());
    EXPECT_FALSE(edit.AutoIndentIncrease());
    EXPECT_EQ(edit.AutoIndentIncreaseStart(), u'{');
    EXPECT_EQ(edit.AutoIndentIncreaseEnd(), u'}');
    EXPECT_FALSE(edit.SplitOnFly());
    EXPECT_EQ(edit.FirstSyntaxRange(), nullptr);
}

TEST(SyntaxHTMLEdit, TheLinkDialogSettingsMakeAScriptBox)
{
    TSyntaxHTMLEdit edit;
    // Drag-drop editing is turned on first, so the check that ApplyLinkDialogColoring turns it off
    // means something.
    edit.SetDragDropEditing(true);
    ApplyLinkDialogColoring(edit);
    EXPECT_EQ(edit.TabSize(), 2);
    EXPECT_EQ(edit.LeftMargin(), 2);
    EXPECT_TRUE(edit.AutoIndent());
    EXPECT_FALSE(edit.DragDropEditing());
    EXPECT_EQ(edit.SyntaxColoring().WordLists().Count(), 2);
    EXPECT_EQ(edit.SyntaxColoring().CustomStyles().Count(), 3);
}

TEST(SyntaxHTMLEdit, EnterAndTheOpeningBraceIndentAndExpand)
{
    const struct
    {
        const char* name;
        QString text;
        int caret;
        bool increase;
        char key;
        QString expected;
        int selStart;
    } cases[] = {
        {"keeps two blanks", "  ab", 4, false, '\r', "  ab\r\n  ", 8},
        {"keeps only blanks before the caret", "  ab", 1, false, '\r', " \r\n  ab", 4},
        {"expands after a word and a brace", "word {", 6, true, '\r', "word {\r\n\t\r\n}", 9},
        {"expands with the row's indent", "  if (a) {", 10, true, '\r', "  if (a) {\r\n  \t\r\n  }", 15},
        {"leaves a brace after a tab", "\t{", 2, true, '\r', "\t{\r\n\t", 5},
        {"leaves a brace without expansion on", "word {", 6, false, '\r', "word {\r\n", 8},
        {"expands a brace typed on an empty row", "", 0, true, '{', "{\r\n\t\r\n}", 4},
        {"expands a brace typed after blanks", "x\r\n  ", 5, true, '{', "x\r\n  {\r\n  \t\r\n  }", 11},
    };
    // Worked case: "  if (a) {" with the caret at 10. Return inserts "\r\n", the row's two blanks,
    // a tab, "\r\n", the two blanks and "}". The caret lands after the tab, at 10+2+2+1 = 15. In
    // "keeps only blanks before the caret", only the one blank left of caret 1 is copied.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbedEdit edit(c.text);
        edit.SetAutoIndentIncrease(c.increase);
        edit.SetSelStart(c.caret);
        if (c.key == '\r')
            QTest::keyClick(&edit, Qt::Key_Return);
        else
            QTest::keyClick(&edit, c.key);
        EXPECT_EQ(edit.Text(), c.expected);
        EXPECT_EQ(edit.SelStart(), c.selStart);
        EXPECT_EQ(edit.SelLength(), 0);
        // After each insertion the scanner's token ranges must still leave no part of the text
        // uncovered.
        EXPECT_EQ(edit.Scanner().FindCoverageGap(), nullptr);
    }
}

TEST(SyntaxHTMLEdit, AnExpansionIsUndoneInOneStep)
{
    ProbedEdit edit("if (a) {");
    // ClearUndo empties the history, so the only step left comes from the keystroke, even though
    // the expansion inserts several pieces.
    edit.ClearUndo();
    edit.SetAutoIndentIncrease(true);
    edit.SetSelStart(8);
    QTest::keyClick(&edit, Qt::Key_Return);
    ASSERT_EQ(edit.UndoSteps(), 1);
    edit.Undo();
    EXPECT_EQ(edit.Text(), "if (a) {");
}

TEST(SyntaxHTMLEdit, ABraceTypedAfterTextOrBeforeTextIsLeftToTheMemo)
{
    // Only the expansion is checked here: the memo's own typing inserts the brace.
    const struct
    {
        const char* name;
        QString text;
        int caret;
    } cases[] = {{"after text", "ab", 2}, {"before text", "  ab", 2}};
    // With text before or after the caret on its row, no expansion happens: the text keeps one row
    // and gets no closing brace.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbedEdit edit(c.text);
        edit.SetAutoIndentIncrease(true);
        edit.SetSelStart(c.caret);
        QTest::keyClick(&edit, '{');
        EXPECT_EQ(edit.LineCount(), 1);
        EXPECT_FALSE(edit.Text().contains(u'}'));
    }
}

TEST(SyntaxHTMLEdit, ShiftTabRemovesOneLeadingTabFromTheCaretsRow)
{
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Backtab, Qt::ShiftModifier}, std::pair{Qt::Key_Tab, Qt::ShiftModifier}}) {
        // The caret at 6 is after "b" on the second row. Only one of the row's two leading tabs is
        // removed, whether the key is Backtab or Shift+Tab.
        ProbedEdit edit("a\r\n\t\tb");
        edit.SetSelStart(6);
        QTest::keyClick(&edit, key, modifiers);
        EXPECT_EQ(edit.Text(), "a\r\n\tb");
    }
}

TEST(SyntaxHTMLEdit, TabOverSeveralRowsIndentsThemAndOneUndoRestoresThem)
{
    ProbedEdit edit("a\r\nb\r\nc");
    edit.ClearUndo();
    // Selection positions are 1-based and inclusive, so 1..7 covers all of "a\r\nb\r\nc" across
    // three rows.
    edit.Selection().SetRStart(1);
    edit.Selection().SetREnd(7);
    QTest::keyClick(&edit, Qt::Key_Tab);
    EXPECT_EQ(edit.Text(), "\ta\r\n\tb\r\n\tc");
    edit.Undo();
    EXPECT_EQ(edit.Text(), "a\r\nb\r\nc");
    // ClearUndo ran before the Tab, so CanUndo being false shows that the indent of all three rows
    // was one undo step.
    EXPECT_FALSE(edit.CanUndo());
}

TEST(SyntaxHTMLEdit, TabInsideOneRowOrUpToALineBreakIndentsNoRow)
{
    // The selection "b" alone, and "a" with its line break: both stay on one row, so the
    // memo's Tab replaces them.
    const struct
    {
        int start, end;
        QString indented;
    } cases[] = {{4, 4, "a\r\n\tb\r\nc"}, {1, 3, "\ta\r\nb\r\nc"}};
    for (const auto& c : cases) {
        ProbedEdit edit("a\r\nb\r\nc");
        edit.Selection().SetRStart(c.start);
        edit.Selection().SetREnd(c.end);
        QTest::keyClick(&edit, Qt::Key_Tab);
        EXPECT_NE(edit.Text(), c.indented);
    }
}

TEST(SyntaxHTMLEdit, AReadOnlyEditorLeavesItsKeysToTheMemo)
{
    ProbedEdit edit("  if (a) {");
    edit.SetAutoIndentIncrease(true);
    // Read-only is set before the keys, so neither the Return expansion nor the Backtab outdent
    // may change the text.
    edit.SetReadOnly(true);
    edit.SetSelStart(10);
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Backtab);
    EXPECT_EQ(edit.Text(), "  if (a) {");
}

TEST(SyntaxHTMLEdit, RunsTakeTheTokensFontsAndTheSelectionCutsThem)
{
    ProbedEdit edit("<b>12 x</b>");
    const QColor text = edit.palette().color(QPalette::Text);
    const QColor highlight = edit.palette().color(QPalette::HighlightedText);
    // In "<b>12 x</b>", characters 4-5 are "12", 6-7 are " x" and 10 is the element name. Case one
    // has REnd before RStart, an empty selection, so no run is highlighted. In case two the
    // selection 5..6 cuts "12" and " x"; each selected character keeps its own run because a token
    // boundary lies between them.
    const struct
    {
        int selStart, selEnd;
        std::vector<std::tuple<int, int, QColor, bool>> runs;
    } cases[] = {
        {1,
         0,
         {{1, 1, blue, false},
          {2, 2, blue, true},
          {3, 3, blue, false},
          {4, 5, green, false},
          {6, 7, text, false},
          {8, 9, blue, false},
          {10, 10, blue, true},
          {11, 11, blue, false}}},
        {5,
         6,
         {{1, 1, blue, false},
          {2, 2, blue, true},
          {3, 3, blue, false},
          {4, 4, green, false},
          {5, 5, highlight, false},
          {6, 6, highlight, false},
          {7, 7, text, false},
          {8, 9, blue, false},
          {10, 10, blue, true},
          {11, 11, blue, false}}},
    };
    for (const auto& c : cases) {
        edit.Selection().SetRStart(c.selStart);
        edit.Selection().SetREnd(c.selEnd);
        const std::vector<TFormattedRun> runs = edit.Runs(1, 11);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.selStart;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const auto& [start, end, color, bold] = c.runs[i];
            SCOPED_TRACE(testing::Message() << "run " << i << " of selection " << c.selStart);
            EXPECT_EQ(runs[i].RStart, start);
            EXPECT_EQ(runs[i].REnd, end);
            EXPECT_EQ(runs[i].Color, color);
            EXPECT_EQ(runs[i].Font.bold(), bold);
        }
    }
}

TEST(SyntaxHTMLEdit, RunsOfARowStartInsideALongTokenAndEndWithTheRow)
{
    // The plain text " x\r\ny " and the comment both cross a line break.
    ProbedEdit edit("<b> x\r\ny <!-- a\r\nb -->c");
    const struct
    {
        int rStart, rEnd;
        std::vector<std::pair<int, int>> runs;
    } cases[] = {{1, 7, {{1, 1}, {2, 2}, {3, 3}, {4, 7}}},
                 {8, 17, {{8, 9}, {10, 17}}},
                 {18, 23, {{18, 22}, {23, 23}}}};
    for (const auto& c : cases) {
        const std::vector<TFormattedRun> runs = edit.Runs(c.rStart, c.rEnd);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.rStart;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].RStart, c.runs[i].first) << c.rStart;
            EXPECT_EQ(runs[i].REnd, c.runs[i].second) << c.rStart;
        }
    }
    // The comment's colour carries onto the row where the comment continues.
    EXPECT_EQ(edit.RunAt(18).Color, fuchsia);
}

TEST(SyntaxHTMLEdit, ElementNamesStringsCommentsAndConditionalsShowTheirColours)
{
    // Cells 2..5 hold "font" and 13..17 the quoted "red". The attribute name "color" at 7..11 must
    // not be blue, unlike the element name.
    ProbedEdit edit("<font color=\"red\"><!--c-->IF_CHM", 16);
    EXPECT_TRUE(edit.CellsShow(2, 5, blue));
    EXPECT_TRUE(edit.CellsShow(13, 17, green));
    EXPECT_TRUE(edit.CellsShow(19, 25, fuchsia));
    EXPECT_TRUE(edit.CellsShow(26, 31, red));
    EXPECT_FALSE(edit.CellsShow(7, 11, blue));
    EXPECT_TRUE(edit.RunAt(2).Font.bold());
}

TEST(SyntaxHTMLEdit, AnEditRecoloursTheTokensAroundIt)
{
    // The text has 15 characters, and the final "y" lies in an unclosed comment.
    ProbedEdit edit("<b>x</b> <!-- y");
    EXPECT_EQ(edit.RunAt(15).Color, fuchsia);
    edit.SetSelStart(15);
    // Inserting at offset 15 closes the comment, so the "z" that lands at position 20 goes back to
    // plain text colour.
    edit.Selection().SetText(QStringLiteral(" -->z"));
    EXPECT_EQ(edit.RunAt(20).Color, edit.palette().color(QPalette::Text));
    edit.Selection().SetRStart(2);
    edit.Selection().SetREnd(2);
    // Replacing "b" with "bx" renames the element, and its name is then drawn in the text colour
    // rather than the blue of "b".
    edit.Selection().SetText(QStringLiteral("bx"));
    EXPECT_EQ(edit.RunAt(2).Color, edit.palette().color(QPalette::Text));
    // After both edits, the token ranges must neither leave gaps nor overlap.
    EXPECT_EQ(edit.Scanner().FindCoverageGap(), nullptr);
    EXPECT_EQ(edit.Scanner().FindOverlap(), nullptr);
}

TEST(SyntaxHTMLEdit, SplitOnFlyStoresChunksAndStillDrawsTheirTokens)
{
    // 130 characters of words before the first symbol, then numbers, symbols and a listed word.
    const QString words = QString(QStringLiteral("word ")).repeated(26);
    ProbedEdit edit(words + QStringLiteral("=x+y 12 font#x"));
    edit.SetSplitOnFly(true);
    ASSERT_NE(edit.FirstSyntaxRange(), nullptr);
    EXPECT_EQ(edit.FirstSyntaxRange()->ClassName(), "TCustomTextRange");
    EXPECT_EQ(edit.FirstSyntaxRange()->REnd(), 130);
    const int base = int(words.size());
    const QColor text = edit.palette().color(QPalette::Text);
    // The offsets fall in "=x+y 12 font#x": 1 "=", 2 "x", 3 "+", 6 "1", 9 the listed word "font"
    // (bold), 13 "#" and 14 "x".
    const struct
    {
        int offset;
        QColor color;
        bool bold;
    } cases[] = {{1, blue, false}, {2, text, false},  {3, blue, false}, {6, green, false},
                 {9, blue, true},  {13, blue, false}, {14, text, false}};
    for (const auto& c : cases) {
        const TFormattedRun run = edit.RunAt(base + c.offset);
        EXPECT_EQ(run.Color, c.color) << c.offset;
        EXPECT_EQ(run.Font.bold(), c.bold) << c.offset;
    }
    edit.SetSplitOnFly(false);
    // Turning split-on-fly off swaps the first range back to the normal range class.
    EXPECT_EQ(edit.FirstSyntaxRange()->ClassName(), "TNormalTextRange");
}

TEST(SyntaxHTMLEdit, AFontChangeRecoloursWithFontsDerivedFromTheNewOne)
{
    ProbedEdit edit("<b>x</b>");
    const int before = edit.Recolorings;
    // One font change must cause exactly one recolouring. The derived fonts take the new point
    // size, and the element font stays bold.
    edit.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 15));
    EXPECT_EQ(edit.Recolorings, before + 1);
    const TFormattedRun element = edit.RunAt(2);
    EXPECT_EQ(element.Font.pointSize(), 15);
    EXPECT_TRUE(element.Font.bold());
    EXPECT_EQ(edit.RunAt(4).Font.pointSize(), 15);
}

TEST(SyntaxHTMLEdit, FiveChangesBetweenBeginUpdateAndEndUpdateRecolourOnce)
{
    ProbedEdit edit("<b>1</b>");
    const int before = edit.Recolorings;
    TSyntaxColoring& coloring = edit.SyntaxColoring();
    // BeginUpdate holds back recolouring through all five setters, and EndUpdate recolours once,
    // giving the digit at 4 the new number colour.
    coloring.BeginUpdate();
    coloring.SetSymbolColor(rv::RGBColor(1, 2, 3));
    coloring.SetNumberColor(rv::RGBColor(4, 5, 6));
    coloring.SetSymbolCustomStyle(true);
    coloring.SetNumberCustomStyle(true);
    coloring.SetParenthesisColors({QStringLiteral("$FF")});
    EXPECT_EQ(edit.Recolorings, before);
    coloring.EndUpdate();
    EXPECT_EQ(edit.Recolorings, before + 1);
    EXPECT_EQ(edit.RunAt(4).Color, QColor(4, 5, 6));
}

TEST(SyntaxHTMLEdit, ColouringOffDrawsAsThePlainMemo)
{
    ProbedEdit edit("<b>1</b>");
    // Turning colouring off drops every syntax range, so the whole text draws as a single run in
    // the palette's text colour.
    edit.SyntaxColoring().SetEnabled(false);
    EXPECT_EQ(edit.FirstSyntaxRange(), nullptr);
    const std::vector<TFormattedRun> runs = edit.Runs(1, 8);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Color, edit.palette().color(QPalette::Text));
}

TEST(SyntaxHTMLEdit, AssigningRulesCopiesThem)
{
    TSyntaxColoring rules;
    rules.SetNumberColor(rv::RGBColor(9, 9, 9));
    TSyntaxHTMLEdit edit;
    // The edit takes over the values of the rules, including the rules' empty word lists, rather
    // than keeping the two lists of its own.
    edit.SetSyntaxColoring(rules);
    EXPECT_EQ(edit.SyntaxColoring().NumberColor(), rv::RGBColor(9, 9, 9));
    EXPECT_EQ(edit.SyntaxColoring().WordLists().Count(), 0);
}

TEST(SyntaxHTMLEdit, ARangeOutsideAnEditorCannotTakeNeighbours)
{
    // This range has no owning editor, so inserting a neighbour either before or after it throws
    // ESourceEdit.
    TNormalTextRange loose;
    try {
        loose.InsertBefore<TNormalTextRange>();
        FAIL() << "no error";
    } catch (const ESourceEdit& error) {
        EXPECT_EQ(error.Message(), "Internal HTML edit error");
    }
    EXPECT_THROW(loose.InsertAfter<TSymbolRange>(), ESourceEdit);
}
