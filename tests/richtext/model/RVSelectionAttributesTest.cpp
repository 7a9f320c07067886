/*
 * Tests what GetSelectionAttributes reports for a selection that Editor makes over Doc: the text
 * style number, the font and paragraph properties shared by every selected piece, and whether
 * every selected paragraph is bulleted or numbered. SetUp adds the styles that the tests pick by
 * number. Each test then fills Doc.Data() with paragraphs, a table or list markers, selects
 * through Editor and reads the attributes. Editor wraps Doc.Data(), so a test must add its content
 * before it selects.
 */
#include "richtext/model/RVSelectionAttributes.h"
#include "RVEditTestDocument.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVMarkerItem.h"

#include <gtest/gtest.h>

using namespace rv;
using namespace rvtest;

namespace {

// Text styles 0 (plain), 1 (red), 2 (red, bold); paragraph styles 0 and 1 (indented).
class RVSelectionAttributesTest : public ::testing::Test
{
protected:
    // Style 0 is the document's own plain style, so each Add appends at the next index. The two
    // text styles get 1 and 2, and the paragraph style gets 1.
    void SetUp() override
    {
        TFontInfo& red = Doc.Style().TextStyles().Add();
        red.Color = RGBColor(255, 0, 0);
        TFontInfo& bold = Doc.Style().TextStyles().Add();
        bold.Color = RGBColor(255, 0, 0);
        bold.Style.Include(fsBold);
        Doc.Style().ParaStyles().Add().LeftIndent = 20;
    }

    TRVDocument Doc;
    // Members are initialised in declaration order, so Doc must stay above Editor, which needs
    // Doc.Data() to exist.
    TRVEditor Editor{Doc.Data()};
};

TEST_F(RVSelectionAttributesTest, StylesThatDifferOnlyInColourLeaveColourOut)
{
    // The third argument is a text style number here. Both paragraphs share one paragraph style,
    // which is why ConsistentPara keeps every property.
    AddParagraph(Doc.Data(), QStringLiteral("a"), 0);
    AddParagraph(Doc.Data(), QStringLiteral("b"), 1);
    Editor.SelectAll();

    const TRVSelectionAttributes attributes = GetSelectionAttributes(Editor);

    EXPECT_EQ(attributes.TextStyleNo, 0);
    // Style 1 differs from style 0 only by its red colour, so colour is the one font property that
    // drops out.
    EXPECT_FALSE(attributes.ConsistentFont.Contains(rvfiColor));
    EXPECT_TRUE(attributes.ConsistentFont.Contains(rvfiBold));
    EXPECT_TRUE(attributes.ConsistentFont.Contains(rvfiFontName));
    EXPECT_EQ(attributes.ConsistentPara, AllParaInfoProperties());
}

TEST_F(RVSelectionAttributesTest, CellsOfASelectedTableTakePart)
{
    AddParagraph(Doc.Data(), QStringLiteral("a"), 1);
    TRVTableItemInfo& table = AddTable(Doc.Data(), 1, 2);
    // The cast relies on AddTable giving each cell a text item at index 0.
    auto& cellText = static_cast<TRVTextItemInfo&>(table.Cells(0, 1)->GetItem(0));
    cellText.StyleNo = 2;
    cellText.ParaNo = 1;
    table.Cells(0, 0)->GetItem(0).StyleNo = 1;
    Editor.SelectAll();

    const TRVSelectionAttributes attributes = GetSelectionAttributes(Editor);

    // All three pieces are red (styles 1, 2 and 1), so colour is shared. Only style 2 is bold, so
    // bold is not.
    EXPECT_TRUE(attributes.ConsistentFont.Contains(rvfiColor));
    EXPECT_FALSE(attributes.ConsistentFont.Contains(rvfiBold));
    // The cell in paragraph style 1 is indented by 20 and the other paragraphs are not. Neither
    // style sets a right indent, so that one still agrees.
    EXPECT_FALSE(attributes.ConsistentPara.Contains(rvpiLeftIndent));
    EXPECT_TRUE(attributes.ConsistentPara.Contains(rvpiRightIndent));
}

TEST_F(RVSelectionAttributesTest, ListKindsAreSharedOnlyWhenEveryParagraphHasThem)
{
    TRVListInfo& bullets = Doc.Style().ListStyles().Add();
    bullets.Levels.resize(1);
    TRVListInfo& numbers = Doc.Style().ListStyles().Add();
    numbers.Levels.resize(1);
    numbers.Levels[0].ListType = rvlstDecimal;
    // A list paragraph is two items: a marker, then a text item that rvioSameAsPrev keeps in the
    // marker's paragraph. The first two calls fill items 0 to 3, and the numbered one adds items 4
    // and 5.
    const auto addListParagraph = [&](int listNo) {
        auto marker = std::make_unique<TRVMarkerItemInfo>();
        marker->ListNo = listNo;
        Doc.Data().AddItem(std::move(marker));
        auto text = std::make_unique<TRVTextItemInfo>(0, QStringLiteral("x"));
        text->ItemOptions.Include(rvioSameAsPrev);
        Doc.Data().AddItem(std::move(text));
    };
    addListParagraph(0);
    addListParagraph(0);

    Editor.SelectAll();
    EXPECT_TRUE(GetSelectionAttributes(Editor).AllBullets);
    EXPECT_FALSE(GetSelectionAttributes(Editor).AllNumbered);

    addListParagraph(1);
    Editor.SelectAll();
    EXPECT_FALSE(GetSelectionAttributes(Editor).AllBullets);

    // This bounds the selection inside item 5, the text of the decimal paragraph alone.
    Editor.SetSelectionBounds(5, 1, 5, 2);
    EXPECT_TRUE(GetSelectionAttributes(Editor).AllNumbered);

    AddParagraph(Doc.Data(), QStringLiteral("plain"));
    // The selection runs from the numbered paragraph's marker (item 4) into the plain paragraph
    // (item 6), so not every paragraph is numbered.
    Editor.SetSelectionBounds(4, 0, 6, 2);
    EXPECT_FALSE(GetSelectionAttributes(Editor).AllNumbered);
}

} // namespace
