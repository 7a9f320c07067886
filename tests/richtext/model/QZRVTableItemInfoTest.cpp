/*
 * Tests the table item that keeps extra table settings (ID, style class, head and alternate row
 * colours, border collapse and the modified-property set) as KEY=value entries packed in its Tag
 * string, along with the helpers that rewrite its background, borders, spacing and row alignment.
 * Each fixture test gets a fresh 2x2 table made by CreateEx with the document's data as parent.
 * The last tests cover the property wrapper on a plain engine table, the table's layout record,
 * and a cell's path to the root style.
 */
#include "richtext/model/QZRVTableItemInfo.h"
#include "richtext/model/QZPackedTag.h"
#include "richtext/model/RVDocument.h"
#include "richtext/model/RVLayout.h"
#include "richtext/model/RVTableLayout.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

class QZRVTableItemInfoTest : public ::testing::Test
{
protected:
    // Declared before Table, so the document that the cells name as parent exists when the table
    // is built and outlives it.
    TRVDocument Document;
    // The table is built with the document's data as parent but is not added as an item; tests
    // that need layout or the root style add their own table.
    std::unique_ptr<TQZRVTableItemInfo> Table = TQZRVTableItemInfo::CreateEx(2, 2, &Document.Data());
};

TEST_F(QZRVTableItemInfoTest, NewTableIsNeutral)
{
    // New or not, the neutral settings leave the same tag.
    const QString newTag = Table->Tag;
    // A nonempty modified-property entry checks that applying standard properties with false
    // removes it, giving back the tag of a new table.
    Table->Tag = "MODPROP=5";
    Table->ApplyStandardProperties(false);
    EXPECT_EQ(Table->Tag, newTag);
    EXPECT_EQ(Table->StyleNo, rvsTable);
    EXPECT_EQ(Table->HeadRowBackgroundColor(), clNone);
    EXPECT_EQ(Table->AltRowBackgroundColor(), clNone);
    EXPECT_EQ(Table->BorderCollapse(), 0);
    EXPECT_TRUE(Table->GetModifiedProperties().IsEmpty());
    EXPECT_EQ(Table->BorderWidth + Table->CellBorderWidth + Table->CellHSpacing + Table->BorderHSpacing, 0);
    EXPECT_TRUE(Table->PrintOptions.Contains(rvtoRowsSplit));
    // With no entry, reading the index gives the decimal text of 0x1FFFFFFF, the same value the
    // colour getters return when the tag is empty.
    EXPECT_EQ(Table->GetByIndex(TQZRVTableItemInfo::piHeadRowBackgroundColor), "536870911");
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            const TRVTableCellData* cell = Table->Cells(row, col);
            // New cells compare equal to a default TRVBooleanRect, each holds one item, and each
            // names the document's data as parent.
            EXPECT_EQ(cell->VisibleBorders, TRVBooleanRect());
            EXPECT_EQ(cell->ItemCount(), 1);
            EXPECT_TRUE(cell->IsCell());
            EXPECT_EQ(cell->GetParentData(), &Document.Data());
        }
    }
}

TEST_F(QZRVTableItemInfoTest, MissingOrForeignTagValuesReadTheirDefaults)
{
    // An empty tag has no entries, so each getter falls back to its default: empty strings,
    // 0x1FFFFFFF for both row colours (also equal to clNone above), 0 for collapse, and an empty
    // set.
    Table->Tag = QString();
    EXPECT_EQ(Table->ID(), "");
    EXPECT_EQ(Table->Styleclass(), "");
    EXPECT_EQ(Table->HeadRowBackgroundColor(), 0x1FFFFFFF);
    EXPECT_EQ(Table->AltRowBackgroundColor(), 0x1FFFFFFF);
    EXPECT_EQ(Table->BorderCollapse(), 0);
    EXPECT_TRUE(Table->GetModifiedProperties().IsEmpty());

    // A value that is not a number reads as the default colour. Index 42 matches no property, so
    // reading it gives an empty string and writing it leaves the tag unchanged.
    Table->Tag = "HEADROWBG=red";
    EXPECT_EQ(Table->HeadRowBackgroundColor(), clNone);
    EXPECT_EQ(Table->GetByIndex(42), "");
    Table->SetByIndex(42, "x");
    EXPECT_EQ(Table->Tag, "HEADROWBG=red");
}

TEST_F(QZRVTableItemInfoTest, IndexedPropertiesLiveInTheTag)
{
    Table->Tag = QString();
    // The set is written under MODPROP as its bit mask in decimal, here 18, and Bits() still reads
    // 18 after other entries are added.
    Table->SetModifiedProperties({qzrvtiBackground, qzrvtiBorders});
    EXPECT_EQ(Table->Tag, "MODPROP=18");
    Table->SetStyleclass("Grid");
    Table->SetBorderCollapse(1);
    Table->SetAltRowBackgroundColor(0xC0C0C0);
    EXPECT_EQ(Table->GetByIndex(TQZRVTableItemInfo::piStyleclass), "Grid");
    EXPECT_EQ(Table->BorderCollapse(), 1);
    EXPECT_EQ(Table->AltRowBackgroundColor(), 0xC0C0C0);
    const TQZRVTableInfoProperties modified = Table->GetModifiedProperties();
    EXPECT_TRUE(modified.Contains(qzrvtiBorders));
    EXPECT_FALSE(modified.Contains(qzrvtiWidth));
    EXPECT_EQ(modified.Bits(), 18u);
}

TEST_F(QZRVTableItemInfoTest, SettingAnIndexedPropertyGivesTheTagThePackedSetterGives)
{
    // "|" stands for ESC.
    const struct
    {
        const char* Tag;
        const char* Value;
    } cases[] = {
        {"MODPROP=18", "18"},        {"MODPROP=18|ID=a", "18"},  {"ID=a|MODPROP=18", "18"},
        {"MODPROP=183|ID=a", "18"},  {"MODPROP=1|ID=a", "18"},   {"MODPROP=18|ID=a", ""},
        {"MODPROP=1|8|ID=a", "1|8"}, {"MODPROPX=18|ID=a", "18"}, {"", "18"},
    };
    // Turns each '|' into ESC, the separator between packed entries, so one table of cases can
    // cover keys and values that contain it.
    const auto esc = [](const char* text) {
        return QString::fromLatin1(text).replace('|', QChar(0x1B));
    };
    // The cases put MODPROP first, last or alone, and follow it with a longer value (183), a
    // longer key (MODPROPX), an empty value, a value holding ESC, and an empty tag. In each case
    // SetByIndex must produce exactly the tag that SetPackedTagValue makes.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Tag) + " / " + c.Value);
        Table->Tag = esc(c.Tag);
        Table->SetByIndex(TQZRVTableItemInfo::piModifiedProperties, esc(c.Value));
        EXPECT_EQ(Table->Tag, SetPackedTagValue(esc(c.Tag), "MODPROP", esc(c.Value)));
    }
}

TEST_F(QZRVTableItemInfoTest, UpdateBackgroundSetsColourPictureAndStyle)
{
    Table->UpdateBackground(rvbsCentered, RGBColor(1, 2, 3), "pic.png");
    EXPECT_EQ(Table->BackgroundStyle, rvbsCentered);
    EXPECT_EQ(Table->Color, RGBColor(1, 2, 3));
    EXPECT_EQ(Table->BackgroundImageFileName, "pic.png");
}

TEST_F(QZRVTableItemInfoTest, UpdateBordersMapsTheOldBorderStyleToTheCellBorders)
{
    const struct
    {
        TRVTableBorderStyle OldStyle;
        TRVTableBorderStyle OldCellStyle;
        TRVTableBorderStyle CellStyle;
    } cases[] = {
        {rvtbColor, rvtbRaised, rvtbColor},
        {rvtbRaisedColor, rvtbColor, rvtbLoweredColor},
        {rvtbLoweredColor, rvtbColor, rvtbRaisedColor},
        {rvtbRaised, rvtbLowered, rvtbLowered},
        {rvtbLowered, rvtbRaisedColor, rvtbRaisedColor},
    };
    // The expected styles fit one rule. After a table style of rvtbColor the cells become
    // rvtbColor. After rvtbRaisedColor they become rvtbLoweredColor, and the reverse. After plain
    // rvtbRaised or rvtbLowered the old cell style stays. In every case the table takes the new
    // rvtbRaised.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.OldStyle));
        Table->BorderStyle = c.OldStyle;
        Table->CellBorderStyle = c.OldCellStyle;
        Table->UpdateBordersAndSpacing(1, 1, 2, clBlack, rvtbRaised);
        EXPECT_EQ(Table->CellBorderStyle, c.CellStyle);
        EXPECT_EQ(Table->BorderStyle, rvtbRaised);
    }
}

TEST_F(QZRVTableItemInfoTest, UpdateBordersGivesLightTintsOfTheBorderColour)
{
    const struct
    {
        TColor Border;
        TColor Light;
    } cases[] = {
        {clBlack, 0xC0C0C0},
        {RGBColor(255, 0, 0), 0xC0C0FF},
        {RGBColor(128, 4, 255), RGBColor(224, 193, 255)},
        {clWindowText, 0xC0C0C0},
    };
    // Each expected tint fits every channel becoming c/4 + 192: 0 gives 192 (0xC0), 128 gives 224,
    // 4 gives 193 and 255 stays 255. Red sits in the low byte, so RGBColor(255, 0, 0) gives
    // 0xC0C0FF; clWindowText is expected to tint like black.
    for (const auto& c : cases) {
        Table->UpdateBordersAndSpacing(2, 1, 3, c.Border, rvtbColor);
        EXPECT_EQ(Table->BorderColor, c.Border);
        EXPECT_EQ(Table->CellBorderColor, c.Border);
        EXPECT_EQ(Table->BorderLightColor, c.Light) << std::hex << c.Border;
        EXPECT_EQ(Table->CellBorderLightColor, c.Light);
    }
}

TEST_F(QZRVTableItemInfoTest, UpdateBordersSetsSpacingAndOverlapsSingleColourCellBorders)
{
    const struct
    {
        int Spacing;
        int CellBorderWidth;
        TRVTableBorderStyle Style;
        int CellSpacing;
    } cases[] = {
        {0, 1, rvtbColor, -1}, {0, 2, rvtbColor, -2}, {0, 0, rvtbColor, 0},
        {0, 1, rvtbRaised, 0}, {3, 1, rvtbColor, 3},
    };
    // With zero spacing and single-colour borders, cell spacing becomes minus the cell border
    // width, so neighbouring cell borders overlap (width 1 gives -1, width 2 gives -2). Raised
    // borders or nonzero spacing keep the spacing as given. In every case the horizontal rule and
    // outer vertical rule set just before are cleared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Spacing * 100 + c.CellBorderWidth * 10 + int(c.Style));
        Table->HRuleWidth = 2;
        Table->VOutermostRule = true;
        Table->UpdateBordersAndSpacing(4, c.CellBorderWidth, c.Spacing, clBlack, c.Style);
        EXPECT_EQ(Table->BorderWidth, 4);
        EXPECT_EQ(Table->CellBorderWidth, c.CellBorderWidth);
        EXPECT_EQ(Table->BorderHSpacing, c.Spacing);
        EXPECT_EQ(Table->BorderVSpacing, c.Spacing);
        EXPECT_EQ(Table->CellHSpacing, c.CellSpacing);
        EXPECT_EQ(Table->CellVSpacing, c.CellSpacing);
        EXPECT_EQ(Table->HRuleWidth, 0);
        EXPECT_EQ(Table->HRuleColor, clNone);
        EXPECT_FALSE(Table->VOutermostRule);
    }
}

TEST_F(QZRVTableItemInfoTest, StandardPropertiesResetCellBordersOnRequest)
{
    // Cell (0, 1) gets hidden borders and a colour. Standard properties applied with false keep
    // both; applied with true they reset them.
    Table->Cells(0, 1)->VisibleBorders.SetAll(false);
    Table->Cells(0, 1)->BorderColor = clBlack;
    Table->ApplyStandardProperties(false);
    EXPECT_FALSE(Table->Cells(0, 1)->VisibleBorders.Left);
    Table->ApplyStandardProperties(true);
    EXPECT_TRUE(Table->Cells(0, 1)->VisibleBorders.Left);
    EXPECT_EQ(Table->Cells(0, 1)->BorderColor, clNone);
}

TEST_F(QZRVTableItemInfoTest, RowAlignmentAppliesToEveryRow)
{
    Table->UpdateRowVAlign(rvcMiddle);
    EXPECT_EQ(Table->Row(0).VAlign, rvcMiddle);
    EXPECT_EQ(Table->Row(1).VAlign, rvcMiddle);
}

TEST(QZRVTablePropertiesTest, TheEnginesTablesTakeTheTopicsPropertiesToo)
{
    TRVDocument document;
    // A plain engine table rather than the subclass. TQZRVTableProperties works on it through a
    // reference and writes only the entry it is given, so the tag ends as STYLECLASS=Grid alone.
    TRVTableItemInfo table(1, 2, &document.Data());
    TQZRVTableProperties properties(table);
    properties.SetStyleclass("Grid");
    properties.UpdateBordersAndSpacing(0, 1, 0, clBlack, rvtbColor);
    EXPECT_EQ(table.Tag, "STYLECLASS=Grid");
    EXPECT_EQ(properties.Styleclass(), "Grid");
    // Zero spacing with one-pixel colour borders gives -1 here too, the same overlap rule the
    // subclass applies.
    EXPECT_EQ(table.CellHSpacing, -1);
}

TEST(QZRVTablePropertiesTest, TheFormattingRecordIsTheTablesLayout)
{
    TRVDocument document;
    document.Data().AddNL("before", 0, 0);
    // The grid reference stays valid after the unique_ptr moves into the document, because the
    // move passes ownership of the same object.
    auto table = TQZRVTableItemInfo::CreateEx(2, 3, &document.Data());
    TQZRVTableItemInfo& grid = *table;
    TRVLayout layout(document.Data(), document.Style());
    // No record exists before the table is an item of formatted data. After AddItem and
    // Format(300) the layout holds one that points back to this table and has some height.
    EXPECT_EQ(grid.GetFmt(layout), nullptr);
    document.Data().AddItem(std::move(table));
    layout.Format(300);
    const TRVTableLayout* format = grid.GetFmt(layout);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(&format->Table(), &grid);
    EXPECT_GT(format->Height(), 0);
}

TEST(RVDocumentTest, CellsReachTheStyleOfTheRootDocument)
{
    TRVDocument document;
    auto table = TQZRVTableItemInfo::CreateEx(1, 1, &document.Data());
    // The cell pointer is taken before the move; the cell reaches the root style only through its
    // parent chain, which is checked after the table joins the document.
    TRVTableCellData* cell = table->Cells(0, 0);
    document.Data().AddItem(std::move(table));
    EXPECT_EQ(document.Data().ItemCount(), 1);
    EXPECT_EQ(cell->GetRVStyle(), &document.Style());
    EXPECT_EQ(&cell->GetRootData(), &document.Data());
    document.Data().DeleteItems(0, 1);
    EXPECT_EQ(document.Data().ItemCount(), 0);
}

} // namespace
