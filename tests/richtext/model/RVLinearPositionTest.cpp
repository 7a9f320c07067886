/*
 * Checks the two-way mapping between places in the document tree (a data object, an item number
 * and an offset) and one flat count of positions, through RVDataToLinear and LinearToRVData. The
 * fixture builds two paragraphs, a 2x2 table and a last paragraph. In the expected values, each
 * paragraph start after the first and each cell start add two positions. Tests check known values,
 * a round trip over every position, line breaks, clamping and merged cells.
 */
#include "richtext/model/RVLinearPosition.h"
#include "RVEditTestDocument.h"

#include <gtest/gtest.h>

using namespace rv;
using namespace rvtest;

namespace {

// ab / cd|ef / 2x2 table / end
class RVLinearPositionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // From the cases, "cd|ef" gives items 1 and 2 in one paragraph: "ab" spans 0 to 2, the
        // break takes 3 and 4, "cd" runs from 4 to 6 and "ef" goes on from 6 to 8 with no break.
        AddParagraphs(Doc.Data(), {QStringLiteral("ab"), QStringLiteral("cd|ef")});
        Table = &AddTable(Doc.Data(), 2, 2);
        AddParagraph(Doc.Data(), QStringLiteral("end"));
    }

    // The cell must exist; after a merge the covered cells are null, so this must not be called
    // for them.
    TCustomRVData& Cell(int row, int col) { return *Table->Cells(row, col); }

    TRVDocument Doc;
    TRVTableItemInfo* Table = nullptr;
};

TEST_F(RVLinearPositionTest, PlacesMapToPositionsAndBack)
{
    struct Case
    {
        TCustomRVData* Data;
        int ItemNo;
        int Offs;
        int Linear;
    };
    // Each paragraph start after the first counts two characters; cells start paragraphs.
    const Case cases[] = {
        {&Doc.Data(), 0, 1, 0},  {&Doc.Data(), 0, 3, 2},  {&Doc.Data(), 1, 1, 4},  {&Doc.Data(), 2, 2, 7},
        {&Doc.Data(), 2, 3, 8},  {&Doc.Data(), 3, 0, 10}, {&Cell(0, 0), 0, 1, 12}, {&Cell(0, 1), 0, 3, 20},
        {&Cell(1, 1), 0, 5, 34}, {&Doc.Data(), 3, 1, 34}, {&Doc.Data(), 4, 1, 36}, {&Doc.Data(), 4, 4, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Linear);
        // Offsets count from 1, before the first character, so item 0 at offset 3 is after "b",
        // which is position 2.
        EXPECT_EQ(RVDataToLinear(*c.Data, c.ItemNo, c.Offs), c.Linear);
        if (c.Data == &Doc.Data() && c.ItemNo == 3 && c.Offs == 1)
            continue; // the end of the last cell comes first
        // The reverse mapping always starts from the top-level data and descends into table cells
        // by itself.
        const TRVLinearLocation location = LinearToRVData(Doc.Data(), c.Linear);
        EXPECT_EQ(location.Data, c.Data);
        EXPECT_EQ(location.ItemNo, c.ItemNo);
        EXPECT_EQ(location.Offs, c.Offs);
    }
}

TEST_F(RVLinearPositionTest, EveryPositionSurvivesTheRoundTrip)
{
    // Item 4 is "end", and offset 4 is after its last character, so this is the last position, 39.
    const int end = RVDataToLinear(Doc.Data(), 4, 4);
    for (int linear = 0; linear <= end; ++linear) {
        const TRVLinearLocation location = LinearToRVData(Doc.Data(), linear);
        // For example, position 3, between "ab" and "cd", maps to the start of "cd", which reads
        // back as 4.
        const int back = RVDataToLinear(*location.Data, location.ItemNo, location.Offs);
        // Only the second character of a paragraph break has no place of its own.
        EXPECT_TRUE(back == linear || back == linear + 1) << linear;
    }
}

TEST_F(RVLinearPositionTest, LineBreakCountsLikeAParagraphBreak)
{
    Doc.Data().GetItem(2).ItemOptions.Include(rvioBR);
    // With item 2 marked as a line break, "ef" starts after two break positions, 6 + 2 = 8, and
    // every later position moves by two, so the end goes from 39 to 41.
    EXPECT_EQ(RVDataToLinear(Doc.Data(), 2, 1), 8);
    EXPECT_EQ(RVDataToLinear(Doc.Data(), 4, 4), 41);
}

TEST_F(RVLinearPositionTest, PositionsOutsideTheDocumentAreClamped)
{
    // A negative position clamps to the first place, item 0 at offset 1; a position past the end
    // clamps to the end of the top-level "end" paragraph.
    TRVLinearLocation before = LinearToRVData(Doc.Data(), -5);
    EXPECT_EQ(before.ItemNo, 0);
    EXPECT_EQ(before.Offs, 1);
    TRVLinearLocation after = LinearToRVData(Doc.Data(), 1000);
    EXPECT_EQ(after.Data, &Doc.Data());
    EXPECT_EQ(after.ItemNo, 4);
    EXPECT_EQ(after.Offs, 4);
}

TEST_F(RVLinearPositionTest, MergedCellsAreSkippedAndTheirContentCountsOnce)
{
    ASSERT_TRUE(Table->MergeCells(0, 0, 2, 1));
    ASSERT_EQ(Table->Cells(0, 1), nullptr);
    TCustomRVData& merged = Cell(0, 0);
    const int lastItem = merged.ItemCount() - 1;
    // The end of the merged cell is one past its last item's text length, because offsets count
    // from 1.
    const int mergedEnd = RVDataToLinear(merged, lastItem, merged.GetItemText(lastItem).size() + 1);
    // Two positions past that end, after the cell-start pair, the next cell in order is (1,0),
    // since (0,1) is covered by the merge.
    const TRVLinearLocation next = LinearToRVData(Doc.Data(), mergedEnd + 2);
    EXPECT_EQ(next.Data, &Cell(1, 0));
    EXPECT_EQ(next.Offs, 1);
    // Every third position is sampled, and a result one off is the second character of a break.
    for (int linear = 0; linear <= RVDataToLinear(Doc.Data(), 4, 4); linear += 3) {
        const TRVLinearLocation location = LinearToRVData(Doc.Data(), linear);
        EXPECT_NE(location.Data, nullptr);
        EXPECT_LE(std::abs(RVDataToLinear(*location.Data, location.ItemNo, location.Offs) - linear), 1);
    }
}

} // namespace
