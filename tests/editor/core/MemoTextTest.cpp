/*
 * Tests TQZMemoText as text with a line index: line starts, conversions between character indexes
 * and cells, screen columns with tab stops, line breaks entered as CR LF, the Lines view and
 * widest-row tracking. It also tests how TQZMemoGrid maps pixels to cells. Indexes and cells are
 * 1-based, and a row starts two characters after the CR of its break. The random test checks the
 * memo against text built directly with QString.
 */
#include "editor/core/QZMemoGrid.h"
#include "editor/core/QZMemoText.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::vector<int> LineStartsOf(const TQZMemoText& AMemo)
{
    std::vector<int> starts;
    for (int index = 0; index < AMemo.LineStarts().Count(); ++index)
        starts.push_back(AMemo.LineStarts()[index]);
    return starts;
}

// The line starts as the text itself gives them.
std::vector<int> ExpectedLineStarts(const QString& AText)
{
    // A CR at 0-based index i starts the next row at the 1-based position i + 3, so "ab\r\nc"
    // gives 1 and 5.
    std::vector<int> starts{1};
    for (qsizetype index = 0; index + 1 < AText.size(); ++index) {
        if (AText[index] == u'\r' && AText[index + 1] == u'\n')
            starts.push_back(int(index) + 3);
    }
    return starts;
}

// Replaces the characters AStart..AEnd through an untracked range.
TQZMemoReplacement ReplaceTextSpan(TQZMemoText& AMemo, int AStart, int AEnd, const QString& AText)
{
    // The span is not tracked, and the returned record carries LineDelta, NewLength and
    // LongestLineChanged.
    TMCRange span;
    span.SetEditor(&AMemo);
    span.SetRStart(AStart);
    span.SetREnd(AEnd);
    return AMemo.Replace(span, AText);
}

QString Escaped(QString AText)
{
    // CR and LF are written out as \r and \n so that failure messages stay on one line.
    return AText.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
}

} // namespace

TEST(MemoText, TwoRowsGiveTheirStartsCellsAndLengths)
{
    TQZMemoText memo;
    memo.SetText(QStringLiteral("ab\r\nc"));
    EXPECT_EQ(LineStartsOf(memo), (std::vector<int>{1, 5}));
    // The CR at index 3 still belongs to row 1 as its third column; Lines gives rows without their
    // breaks.
    EXPECT_EQ(memo.CharIdxToCell(3), (TTextCell{1, 3}));
    EXPECT_EQ(memo.CharIdxToCell(5), (TTextCell{2, 1}));
    EXPECT_EQ(memo.GetLineLength(1), 2);
    EXPECT_EQ(memo.GetLineLength(2), 1);
    EXPECT_EQ(memo.Lines().Count(), 2);
    EXPECT_EQ(memo.Lines()[0], QStringLiteral("ab"));
    EXPECT_EQ(memo.Lines()[1], QStringLiteral("c"));
}

TEST(MemoText, EmptyTextAndTrailingBreakHaveAnEmptyLastLine)
{
    TQZMemoText memo;
    // Empty text has one row for the conversions, but Lines lists none; after a trailing break,
    // the empty last row counts in both.
    EXPECT_EQ(memo.LineCount(), 1);
    EXPECT_EQ(memo.CharIdxToCell(1), (TTextCell{1, 1}));
    EXPECT_EQ(memo.Lines().Count(), 0);

    memo.SetText(QStringLiteral("ab\r\n"));
    EXPECT_EQ(memo.LineCount(), 2);
    EXPECT_EQ(memo.Lines().Count(), 2);
    EXPECT_EQ(memo.Lines()[1], QString());
    EXPECT_EQ(memo.CharIdxToCell(5), (TTextCell{2, 1}));
}

TEST(MemoText, ConversionsClampInsteadOfFailing)
{
    TQZMemoText memo;
    memo.SetText(QStringLiteral("ab\r\ncde\r\n\r\nf")); // rows start at 1, 5, 10, 12
    const struct
    {
        int CharIdx;
        TTextCell Cell;
    } toCell[] = {{-3, {1, -3}}, {0, {1, 0}},  {4, {1, 4}},  {9, {2, 5}},  {11, {3, 2}},
                  {12, {4, 1}},  {13, {4, 2}}, {14, {4, 3}}, {40, {4, 29}}};
    // An index outside the text keeps its offset instead of clamping the column: below 1 it stays
    // in row 1 with the same value, and past the end it stays in the last row, so 40 gives 40 - 12
    // + 1 = 29.
    for (const auto& entry : toCell)
        EXPECT_EQ(memo.CharIdxToCell(entry.CharIdx), entry.Cell) << entry.CharIdx;

    const struct
    {
        TTextCell Cell;
        int CharIdx;
    } toIndex[] = {{{0, 5}, 5},  {{-1, 2}, 2}, {{5, 1}, 15}, {{2, 0}, 4},
                   {{2, -1}, 3}, {{3, 1}, 10}, {{4, 9}, 20}};
    // Rows below 1 become row 1, and the column is added to the row start unchecked: {2,0} gives 5
    // + 0 - 1 = 4 and {4,9} gives 12 + 9 - 1 = 20, while {5,1}, past the last row, gives 15.
    for (const auto& entry : toIndex)
        EXPECT_EQ(memo.CellToCharIdx(entry.Cell), entry.CharIdx) << entry.Cell.Row << "," << entry.Cell.Col;
}

TEST(MemoText, TabsAdvanceToTheNextStop)
{
    TQZMemoText memo;
    memo.SetText(QStringLiteral("\tx\r\nab\tc"));
    memo.SetTabSize(4);
    // With stops every four columns from column 1, the tab fills screen columns 1..4 and x lands
    // on 5; in row 2 the tab after ab fills 3..4, so c is on 5 as well.
    EXPECT_EQ(memo.CellToScrCol({1, 2}), 5);
    EXPECT_EQ(memo.CellToScrCol({2, 4}), 5);
    EXPECT_EQ(memo.GetVisualLineLength(1), 5);
    EXPECT_EQ(memo.LongestLineLength(), 5);
    // The argument is a character index: 6 is the b at screen column 2, three short of the stop at
    // 5, and 8 is the c at column 5, four short of 9.
    EXPECT_EQ(memo.TabSpacesAtPos(1), 4);
    EXPECT_EQ(memo.TabSpacesAtPos(6), 3);
    EXPECT_EQ(memo.TabSpacesAtPos(8), 4);

    // Screen column in, character column and the chosen character's screen column out.
    const struct
    {
        TTextCell In;
        TTextCell Out;
        int ScrCol;
    } cases[] = {{{1, 1}, {1, 1}, 1}, {{1, 3}, {1, 1}, 1},  {{1, 4}, {1, 1}, 1}, {{1, 5}, {1, 2}, 5},
                 {{1, 6}, {1, 3}, 6}, {{1, 99}, {1, 3}, 6}, {{0, 0}, {1, 1}, 1}, {{9, 3}, {2, 3}, 3}};
    // A screen column inside a tab maps to the tab's own column; past the row end the column
    // clamps to one after the last character, and the row clamps to 1 or to the last row.
    for (const auto& entry : cases) {
        TTextCell cell = entry.In;
        EXPECT_EQ(memo.CellFromScrColToScrCol(cell), entry.ScrCol) << entry.In.Row << "," << entry.In.Col;
        EXPECT_EQ(cell, entry.Out) << entry.In.Row << "," << entry.In.Col;
    }
}

TEST(MemoText, TabSizeOneKeepsColumnsAndSmallerSizesBecomeOne)
{
    TQZMemoText memo;
    memo.SetText(QStringLiteral("a\t\tb"));
    // Sizes below one are stored as one, so each tab takes one column and screen columns equal
    // character columns.
    for (int size : {0, -3, 1}) {
        memo.SetTabSize(size);
        EXPECT_EQ(memo.TabSize(), 1);
    }
    for (int column = 1; column <= 5; ++column) {
        TTextCell cell{1, column};
        EXPECT_EQ(memo.CellToScrCol(cell), column);
        memo.CellFromScrCol(cell);
        EXPECT_EQ(cell.Col, column);
    }
    EXPECT_EQ(memo.TabSpacesAtPos(2), 1);
}

TEST(MemoText, EveryLineBreakEntersAsCrLf)
{
    const struct
    {
        const char* In;
        const char* Out;
    } cases[] = {{"a\rb", "a\r\nb"},    {"a\nb", "a\r\nb"},       {"a\n\rb", "a\r\nb"},
                 {"a\r\nb", "a\r\nb"},  {"a\n\nb", "a\r\n\r\nb"}, {"a\r\n\r\nb", "a\r\n\r\nb"},
                 {"\n\r\n", "\r\n\r\n"}};
    // A lone CR, a lone LF and an LF CR pair each become one CR LF, while "\n\n" is two breaks.
    for (const auto& entry : cases) {
        TQZMemoText memo;
        memo.SetText(QString::fromLatin1(entry.In));
        EXPECT_EQ(memo.Text(), QString::fromLatin1(entry.Out))
            << Escaped(QString::fromLatin1(entry.In)).toStdString();
        EXPECT_EQ(LineStartsOf(memo), ExpectedLineStarts(memo.Text()));
    }

    TQZMemoText memo;
    memo.SetText(QStringLiteral("ab"));
    // End 1 with start 2 is a pure insertion; x\ny enters as the four characters x, CR, LF, y and
    // adds one row.
    const TQZMemoReplacement replacement = ReplaceTextSpan(memo, 2, 1, QStringLiteral("x\ny"));
    EXPECT_EQ(memo.Text(), QStringLiteral("ax\r\nyb"));
    EXPECT_EQ(LineStartsOf(memo), (std::vector<int>{1, 5}));
    EXPECT_EQ(replacement.LineDelta, 1);
    EXPECT_EQ(replacement.NewLength, 4);
}

TEST(MemoText, LineStartsAndLongestLineFollowRandomReplacements)
{
    std::mt19937 random(48);
    const QString pieces[] = {QStringLiteral("a"),    QStringLiteral("bc"), QStringLiteral("\t"),
                              QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("xyz\tw")};
    TQZMemoText memo;
    memo.SetTabSize(3);
    for (int step = 0; step < 600; ++step) {
        QString inserted;
        for (int count = int(random() % 4); count > 0; --count)
            inserted += pieces[random() % std::size(pieces)];
        // start runs from 1 to length + 1 and the end up to eight characters on, so each span
        // stays inside the text.
        int start = 1 + int(random() % (memo.TextLength() + 1));
        int end = start - 1 + int(random() % (std::min(memo.TextLength() - start + 1, 8) + 1));
        // Edits take or keep line breaks whole.
        const QString& text = memo.Text();
        // text[start - 1] is the character at position start; a start on the LF of a pair moves
        // back to its CR, and an end on a CR moves onto its LF, so no edit splits a CR LF pair.
        if (start > 1 && start <= text.size() && text[start - 1] == u'\n')
            --start;
        if (end >= 1 && text[end - 1] == u'\r')
            ++end;
        const int linesBefore = memo.LineCount();
        QString expected = memo.Text();
        // The expected text comes from QString replace with the normalised insertion, without
        // going through the memo.
        expected.replace(start - 1, end - start + 1, TQZMemoText::NormalizeLineBreaks(inserted));
        const TQZMemoReplacement replacement = ReplaceTextSpan(memo, start, end, inserted);

        ASSERT_EQ(LineStartsOf(memo), ExpectedLineStarts(memo.Text())) << step;
        ASSERT_EQ(memo.Text(), expected) << step;
        ASSERT_EQ(replacement.LineDelta, memo.LineCount() - linesBefore) << step;
        int longest = 0;
        for (const QString& line : memo.Text().split(QStringLiteral("\r\n"))) {
            int column = 0;
            for (QChar character : line)
                column = character == u'\t' ? (column / 3 + 1) * 3 : column + 1;
            longest = std::max(longest, column);
        }
        // Rows are measured again only where the widest may have changed; the width never
        // falls short of the widest row.
        ASSERT_GE(memo.LongestLineLength(), longest) << step;
    }
}

TEST(MemoText, LinesReadAndEditTheText)
{
    TQZMemoText memo;
    // Index 5 on a two-line list appends d, and c then goes in before it.
    memo.Lines().Insert(0, QStringLiteral("b"));
    memo.Lines().Insert(0, QStringLiteral("a"));
    memo.Lines().Insert(5, QStringLiteral("d"));
    memo.Lines().Insert(2, QStringLiteral("c"));
    EXPECT_EQ(memo.Text(), QStringLiteral("a\r\nb\r\nc\r\nd"));
    // A line break in the new value turns one line into two.
    memo.Lines().Put(1, QStringLiteral("B\nB"));
    EXPECT_EQ(memo.Lines().Text(), QStringLiteral("a\r\nB\r\nB\r\nc\r\nd"));
    memo.Lines().Delete(0);
    memo.Lines().Delete(3);
    EXPECT_EQ(memo.Text(), QStringLiteral("B\r\nB\r\nc"));
    memo.Lines().Delete(1);
    memo.Lines().Delete(1);
    memo.Lines().Delete(0);
    EXPECT_EQ(memo.Text(), QString());
    memo.Lines().SetText(QStringLiteral("x\ny"));
    EXPECT_EQ(memo.Lines().Count(), 2);
    // Clear leaves no text but still one empty row.
    memo.Lines().Clear();
    EXPECT_EQ(memo.TextLength(), 0);
    EXPECT_EQ(memo.LineCount(), 1);
}

TEST(MemoText, PixelPointsSnapToTheNearestCellBoundary)
{
    // The point for {3,2} shows x = 2 + 8 × (column - 1) and y = 3 + 16 × (row - 1).
    const TQZMemoGrid grid{8, 16, 2, 3};
    const struct
    {
        QPoint Point;
        TTextCell Cell;
    } cases[] = {
        {{2, 3}, {1, 1}}, {{5, 18}, {1, 1}}, {{6, 19}, {2, 2}}, {{13, 35}, {3, 2}}, {{14, 35}, {3, 3}}};
    // The cases show columns going to the nearest boundary with ties going right, since (6,19) is
    // 4 from both 2 and 10 and gives column 2, while rows take the band that contains y: 18 is
    // still row 1, and 19 starts row 2.
    for (const auto& entry : cases)
        EXPECT_EQ(grid.ScrPointToScrCell(entry.Point), entry.Cell)
            << entry.Point.x() << "," << entry.Point.y();
    EXPECT_EQ(grid.ScrCellToScrPoint({3, 2}), QPoint(10, 35));
}

TEST(MemoText, TheWidestRowIsMeasuredAgainWhenItChanges)
{
    TQZMemoText memo;
    memo.SetText(QStringLiteral("abcdef\r\nab\r\nabcd"));
    EXPECT_EQ(memo.LongestLineLength(), 6);
    // Cutting ef leaves the first row abcd, so the widest row is now 4 wide and the record reports
    // the change.
    EXPECT_TRUE(ReplaceTextSpan(memo, 5, 6, QString()).LongestLineChanged);
    EXPECT_EQ(memo.LongestLineLength(), 4);
    // A tab after abcd widens the first row again, to 6 at the default tab size.
    ReplaceTextSpan(memo, 5, 4, QStringLiteral("\t"));
    EXPECT_EQ(memo.LongestLineLength(), 6);
    // Character 10 is the CR that ends row 2; an x there makes that row three wide, less than 6,
    // so the widest row is unchanged.
    EXPECT_FALSE(ReplaceTextSpan(memo, 10, 9, QStringLiteral("x")).LongestLineChanged);
}
