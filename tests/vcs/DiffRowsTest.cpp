/*
 * Tests TQZDiffRows, which pairs the lines of two texts into rows of kind match, add, delete or
 * modify, and marks character runs inside modified rows. RowLines renders the rows as short
 * strings so a whole table is compared at once. Other tests copy row ranges from right to left
 * with CopyToLeft and check the renumbered rows and ResultLines. They also cover block navigation,
 * selected ranges, and the line length above which runs are skipped.
 */
#include "vcs/QZDiffRows.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Rows as "kind left right": "=" match, "+" added, "-" deleted, "~" modified; "-" for no line.
QStringList RowLines(const TQZDiffRows& ARows)
{
    // Indexed by the int value of the row kind, so the letters must follow the kind's order.
    static const char kKinds[] = {'=', '+', '-', '~'};
    QStringList lines;
    auto number = [](int ALine) {
        // Line number 0 means the row has no line on that side.
        return ALine == 0 ? QStringLiteral("-") : QString::number(ALine);
    };
    for (int row = 0; row < ARows.RowCount(); ++row)
        lines.append(QStringLiteral("%1 %2 %3")
                         .arg(QChar(kKinds[int(ARows.Kind(row))]), number(ARows.LeftLine(row)),
                              number(ARows.RightLine(row))));
    return lines;
}

struct RowCase
{
    const char* name;
    QStringList left;
    QStringList right;
    QStringList rows;
};

class DiffRowsCases : public testing::TestWithParam<RowCase>
{
};

TEST_P(DiffRowsCases, RowsPairTheLines)
{
    TQZDiffRows rows;
    const RowCase& c = GetParam();
    // Compare returns false when either side is empty, and then no rows are built.
    EXPECT_EQ(rows.Compare(c.left, c.right), !c.rows.isEmpty());
    EXPECT_EQ(RowLines(rows), c.rows);
    EXPECT_EQ(rows.Compared(), !c.rows.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    DiffRows, DiffRowsCases,
    testing::Values(RowCase{"Swapped", {"A", "B"}, {"B", "A"}, {"+ - 1", "= 1 2", "- 2 -"}},
                    RowCase{"Inserted", {"A", "B"}, {"A", "C", "B"}, {"= 1 1", "+ - 2", "= 2 3"}},
                    RowCase{"Modified", {"X"}, {"Y"}, {"~ 1 1"}},
                    RowCase{
                        "IndentationAndCaseOnly", {"\t<a>", "  Text"}, {"<A>", "text"}, {"= 1 1", "= 2 2"}},
                    RowCase{"EmptyLeft", {}, {"A", "B"}, {}}, RowCase{"EmptyRight", {"A"}, {}, {}}),
    [](const testing::TestParamInfo<RowCase>& AInfo) { return std::string(AInfo.param.name); });

TEST(DiffRows, CopyingALineOnlyOnTheRightInsertsItAndRenumbersTheLeft)
{
    TQZDiffRows rows;
    rows.Compare({"A", "B"}, {"A", "C", "B"});
    // Row 1 is the added line. Copying rows 1 to 1 gives the left side that line, and every left
    // number after it shifts by one.
    rows.CopyToLeft(1, 1);
    EXPECT_EQ(RowLines(rows), (QStringList{"= 1 1", "= 2 2", "= 3 3"}));
    EXPECT_EQ(rows.ResultLines(), (QStringList{"A", "C", "B"}));
    EXPECT_TRUE(rows.AnyChanged());
}

TEST(DiffRows, CopyingALineOnlyOnTheLeftRemovesTheRowFromBothSides)
{
    TQZDiffRows rows;
    rows.Compare({"A", "X", "B"}, {"A", "B"});
    // BlockStart and BlockEnd give the row range of the changed block containing row 1. Copying a
    // block that exists only on the left removes its row.
    rows.CopyToLeft(rows.BlockStart(1), rows.BlockEnd(1));
    EXPECT_EQ(RowLines(rows), (QStringList{"= 1 1", "= 2 2"}));
    EXPECT_EQ(rows.ResultLines(), (QStringList{"A", "B"}));
}

TEST(DiffRows, ABlockReachingTheLastRowIsFoundAndCopiedWhole)
{
    TQZDiffRows rows;
    rows.Compare({"A", "B", "C", "D"}, {"A", "x", "C", "y", "z"});
    // "~ 2 2" is the first block; "~ 4 4" and "+ - 5" the last.
    ASSERT_EQ(RowLines(rows), (QStringList{"= 1 1", "~ 2 2", "= 3 3", "~ 4 4", "+ - 5"}));
    EXPECT_EQ(rows.NextBlock(0), 1);
    EXPECT_EQ(rows.NextBlock(1), 3);
    EXPECT_EQ(rows.NextBlock(3), -1);
    EXPECT_EQ(rows.PrevBlock(4), 1);
    EXPECT_EQ(rows.PrevBlock(1), -1);
    EXPECT_EQ(rows.BlockEnd(3), 4);
    // Copying the last block takes both the modified row and the trailing added row, so the left
    // gains y and z. Afterwards no block follows row 1.
    rows.CopyToLeft(rows.BlockStart(4), rows.BlockEnd(4));
    EXPECT_EQ(rows.ResultLines(), (QStringList{"A", "B", "C", "y", "z"}));
    EXPECT_EQ(rows.NextBlock(1), -1);
}

TEST(DiffRows, ASelectedRangeMarksItsRowsInsteadOfTheChangedOnes)
{
    TQZDiffRows rows;
    rows.Compare({"A", "B", "C"}, {"A", "x", "C"});
    // The ends are given in either order. While a selection is set, BlockEnd and IsMarked follow
    // it, even over matching rows, and CopyToLeft clears it.
    rows.SelectRange(2, 0);
    EXPECT_TRUE(rows.IsMarked(0));
    EXPECT_EQ(rows.BlockEnd(0), 2);
    rows.CopyToLeft(0, 2);
    EXPECT_FALSE(rows.SelectedRange());
    EXPECT_EQ(rows.ResultLines(), (QStringList{"A", "x", "C"}));
}

struct RunCase
{
    const char* name;
    QString left;
    QString right;
    std::vector<TQZDiffRun> leftRuns;
    std::vector<TQZDiffRun> rightRuns;
};

class DiffRunCases : public testing::TestWithParam<RunCase>
{
};

TEST_P(DiffRunCases, OnlyTheDifferingCharactersAreRed)
{
    TDiff lineDiff;
    const RunCase& c = GetParam();
    // LineRuns compares the two lines character by character using the TDiff passed in. Each run
    // is a start and a length within its own line; for example, abXY against abc gives {2, 2} on
    // the right.
    const TQZRowRuns runs = TQZDiffRows::LineRuns(lineDiff, c.left, c.right);
    EXPECT_EQ(runs.Left, c.leftRuns);
    EXPECT_EQ(runs.Right, c.rightRuns);
}

INSTANTIATE_TEST_SUITE_P(
    DiffRows, DiffRunCases,
    testing::Values(RunCase{"OneCharacter", "abcdef", "abXdef", {{2, 1}}, {{2, 1}}},
                    // One equal character between two differences stays inside the run.
                    RunCase{"TwoCloseDifferences", "abcdef", "aXcYef", {{1, 3}}, {{1, 3}}},
                    // An insertion marks nothing on the side that lacks it.
                    RunCase{"Inserted", "abdef", "abcdef", {}, {{2, 1}}},
                    RunCase{"ChangedEnd", "abc", "abXY", {{2, 1}}, {{2, 2}}}),
    [](const testing::TestParamInfo<RunCase>& AInfo) { return std::string(AInfo.param.name); });

TEST(DiffRows, ARowOverTheLengthBoundGetsNoRuns)
{
    // One character over MaxRunLineLength is enough for the row to stay modified yet get no runs.
    const QString longLine(TQZDiffRows::MaxRunLineLength + 1, u'a');
    TQZDiffRows rows;
    rows.Compare({longLine}, {longLine + u'b'});
    ASSERT_EQ(rows.Kind(0), TChangeKind::ckModify);
    EXPECT_TRUE(rows.RowRuns(0).Left.empty());
    EXPECT_TRUE(rows.RowRuns(0).Right.empty());
}

} // namespace
