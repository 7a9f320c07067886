/*
 * Tests how TQZTopicDocument brings a document's text, paragraph and list styles, tables and
 * pictures into line with named templates, and how attribute summaries and style conversions
 * behave over a selection. TTemplates keeps each template alive and lists it by name in a string
 * list, the form the update calls take. The fixture writes styles, lists and list paragraphs
 * straight into the document's style and data before each call. Results are read back from the
 * style collections and items afterwards.
 */
#include "core/delphi/StringList.h"
#include "project/styles/QZRVStyleTemplate.h"
#include "richtext/model/QZRVTableItemInfo.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "tests/topic/TopicTestDocument.h"
#include "topic/QZTopicDocument.h"

#include <gtest/gtest.h>

using namespace topictest;

namespace {

constexpr rv::TColor Red = 0x0000FF;
constexpr rv::TColor Grey = 0xC0C0C0;

// Templates with their names, as a style sheet lists them.
class TTemplates
{
public:
    // Parses the template's items from CRLF-separated name=value lines; the string list holds only
    // a raw pointer, so the vector owns the template for as long as this object lives.
    TQZRVStyleTemplate& Add(const QString& name, const QString& lines)
    {
        auto styleTemplate = std::make_unique<TQZRVStyleTemplate>(name);
        styleTemplate->Items().SetText(lines);
        FList.AddObject(name, styleTemplate.get());
        FTemplates.push_back(std::move(styleTemplate));
        return *FTemplates.back();
    }
    const delphi::TStrings* List() const { return &FList; }

private:
    delphi::TStringList FList;
    std::vector<std::unique_ptr<TQZRVStyleTemplate>> FTemplates;
};

class TopicStylesTest : public ::testing::Test
{
protected:
    rv::TCustomRVData& Data() { return Document.RVData(); }
    rv::TRVStyle& Style() { return Document.Style(); }

    // A text style of a name and size; its number.
    int AddTextStyle(const QString& name, int size, bool bold = false)
    {
        rv::TFontInfo& font = Style().TextStyles().Add();
        font.StyleName = name;
        font.Size = size;
        if (bold)
            font.Style.Include(rv::fsBold);
        // The new style is the last one, so its number is the count less one; with only the
        // default style present, the first call returns 1.
        return Style().TextStyles().Count() - 1;
    }

    // A list paragraph: the marker of list listNo, then its text.
    void AddListParagraph(int listNo, const QString& text, int styleNo, int paraNo = 0)
    {
        // Each call adds two items, marker first and then the text, so after two calls the markers
        // are items 0 and 2.
        auto marker = std::make_unique<rv::TRVMarkerItemInfo>();
        marker->ListNo = listNo;
        marker->ParaNo = paraNo;
        Data().AddItem(std::move(marker));
        auto item = std::make_unique<rv::TRVTextItemInfo>(styleNo, text);
        item->ParaNo = paraNo;
        AddInline(Data(), std::move(item));
    }

    rv::TRVListInfo& AddList(rv::TRVListType type, const QString& format = QString())
    {
        // Adds a list style with a single level of the given type and format string.
        rv::TRVListInfo& list = Style().ListStyles().Add();
        rv::TRVListLevel& level = list.Levels.emplace_back();
        level.ListType = type;
        level.FormatStringW = format;
        return list;
    }

    TQZTopicDocument Document;
    TTemplates Templates;
};

TEST_F(TopicStylesTest, TextStylesTakeTheirTemplatesAndNextStyles)
{
    Style().TextStyles()[0].StyleName = "Normal";
    const int heading = AddTextStyle("Heading1", 10);
    // A style named by a single space matches no template, so it keeps size 9; the test also
    // expects it to be marked non-standard.
    const int local = AddTextStyle(" ", 9);
    Templates.Add("Normal", "Size0=11");
    Templates.Add("Heading1", "Size0=16\r\nBold0=1\r\nNextName=Normal");
    Templates.Add("Intro", "Size0=12\r\nNextName=Body");
    Templates.Add("Body", "Size0=9");
    // Intro is added after the templates but before the update; its template names Body as the
    // next style, and the document has no style of that name.
    const int intro = AddTextStyle("Intro", 10);

    Document.UpdateStyles(Templates.List(), smScreen);
    const rv::TFontInfos& fonts = Style().TextStyles();
    EXPECT_EQ(fonts[0].Size, 11);
    EXPECT_EQ(fonts[heading].Size, 16);
    EXPECT_TRUE(fonts[heading].Style.Contains(rv::fsBold));
    // Heading1's next name is Normal, which is style 0.
    EXPECT_EQ(fonts[heading].NextStyleNo, 0);
    // A next style the document lacks is added.
    ASSERT_EQ(fonts.Count(), 5);
    // Body is appended as style 4, after Normal, Heading1, the space-named style and Intro, and it
    // takes size 9 from its own template.
    EXPECT_EQ(fonts[intro].NextStyleNo, 4);
    EXPECT_EQ(fonts[4].StyleName, "Body");
    EXPECT_EQ(fonts[4].Size, 9);
    EXPECT_FALSE(fonts[4].Standard);
    EXPECT_EQ(fonts[local].Size, 9);
    EXPECT_FALSE(fonts[local].Standard);

    // Renaming paragraph style 0 to Heading1 makes Normal its next paragraph style, and Normal is
    // expected to be added as paragraph style 1.
    Style().ParaStyles()[0].StyleName = "Heading1";
    Document.UpdateStyles(Templates.List(), smScreen);
    EXPECT_EQ(Style().ParaStyles()[0].NextParaNo, 1);
    EXPECT_EQ(Style().ParaStyles()[1].StyleName, "Normal");
}

TEST_F(TopicStylesTest, TablesTakeTheirClassRowColoursAndBackground)
{
    Templates.Add("Grid", "TableBorderWidth0=2");
    auto table = std::make_unique<rv::TRVTableItemInfo>(7, 1, &Data());
    rv::TRVTableItemInfo& grid = *table;
    Data().AddItem(std::move(table));
    // The row colours are marked as modified, so the head and alternate colours set here are the
    // ones the update applies.
    TQZRVTableProperties properties(grid);
    properties.SetStyleclass("Grid");
    properties.SetModifiedProperties({qzrvtiRowColors});
    properties.SetHeadRowBackgroundColor(Red);
    properties.SetAltRowBackgroundColor(Grey);
    grid.HeadingRowCount = 2;
    for (int row = 0; row < 7; ++row)
        grid.Cells(row, 0)->Color = rv::clWhite;
    grid.Cells(3, 0)->Hint = "kept";
    int requests = 0;
    Document.OnLinkPictureRequest = [&](QObject*, rv::TCustomRVItemInfo* item, bool&) {
        EXPECT_EQ(item, &grid);
        ++requests;
    };

    Document.UpdateTable(grid, Templates.List(), smScreen, true);
    // The template's width of 2 is stored as 30, the same factor of 15 that the picture border
    // shows below.
    EXPECT_EQ(grid.BorderWidth, 30);
    // The two heading rows take the head colour. Body rows are cleared to no colour, and rows 3
    // and 5 take the alternate colour, except that row 3 has a hint and keeps its white.
    const rv::TColor full[] = {Red, Red, rv::clNone, rv::clWhite, rv::clNone, Grey, rv::clNone};
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(grid.Cells(row, 0)->Color, full[row]) << row;
    // No background image is set, so the picture request handler is never called.
    EXPECT_EQ(requests, 0);

    // With more heading rows than the table has, row 5 turns to the head colour, while row 6, just
    // set to white, is expected to stay white.
    grid.HeadingRowCount = 9;
    properties.SetAltRowBackgroundColor(rv::clNone);
    grid.Cells(6, 0)->Color = rv::clWhite;
    grid.BackgroundImageFileName = "back.png";
    // A background image file name triggers one picture request for this table.
    Document.UpdateTable(grid, nullptr, smScreen, false);
    EXPECT_EQ(grid.Cells(5, 0)->Color, Red);
    EXPECT_EQ(grid.Cells(6, 0)->Color, rv::clWhite);
    EXPECT_EQ(requests, 1);
    grid.BackgroundImageFileName.clear();
    // With no file name set, stored image data is expected to be cleared.
    grid.BackgroundImage = "bytes";
    Document.UpdateTable(grid, nullptr, smScreen, false);
    EXPECT_TRUE(grid.BackgroundImage.isEmpty());
}

TEST_F(TopicStylesTest, PicturesTakeTheirClassAndTablesAreWalkedOnlyWithTableClasses)
{
    // The negative image width is expected to become a flex width of 80, with zoom reset from 40
    // to 100.
    Templates.Add("Flex",
                  "ImageWidth0=-80\r\nImageBorderStyle0=2\r\nImageBorderWidth0=2\r\nImageCaptionAlign0=0");
    auto table = std::make_unique<rv::TRVTableItemInfo>(1, 1, &Data());
    rv::TRVTableCellData& cell = *table->Cells(0, 0);
    auto inCell = Object(cell, otPicture, odPicture);
    inCell->ImageStyleClass = "flex";
    // The cell picture's class is in lower case; it gets the template only once table classes are
    // passed, and its class name is then rewritten in the template's case.
    auto& cellPicture = static_cast<TQZLink&>(AddInline(cell, std::move(inCell)));
    Data().AddItem(std::move(table));
    auto picture = Object(Data(), otPicture, odPicture);
    picture->ImageStyleClass = "Flex";
    picture->PictureZoom = 40;
    TQZLink& top = *picture;
    Data().AddItem(std::move(picture));

    // With no table templates, cells are not walked, so the cell picture keeps a flex width of 0.
    Document.UpdateTablesAndPictures(nullptr, Templates.List(), smScreen);
    EXPECT_EQ(top.FlexWidth, 80);
    EXPECT_EQ(top.PictureZoom, 100);
    EXPECT_EQ(top.ImageBorderStyle, ibsSolid);
    EXPECT_EQ(top.ImageBorderWidth, 30);
    EXPECT_EQ(top.ImageCaptionAlign, taLeftJustify);
    EXPECT_EQ(cellPicture.FlexWidth, 0);

    TTemplates tables;
    // An empty but non-null list of table templates is enough for the cells to be visited.
    Document.UpdateTablesAndPictures(tables.List(), Templates.List(), smScreen);
    EXPECT_EQ(cellPicture.FlexWidth, 80);
    EXPECT_EQ(cellPicture.ImageStyleClass, "Flex");
}

TEST_F(TopicStylesTest, ConsistentAttributesNarrowOverTheSelection)
{
    // Both styles are named with spaces around them, yet the template name reported is trimmed to
    // Body.
    Style().TextStyles()[0].StyleName = " Body ";
    const int red = AddTextStyle(" Body ", 10);
    Style().TextStyles()[red].Color = Red;
    Data().AddNL("plain ", 0, 0);
    AddInline(Data(), std::make_unique<rv::TRVTextItemInfo>(red, "red"));
    // The selection lies inside the first item, so every attribute of its one style is consistent.
    Document.RVEditor().SetSelectionBounds(0, 2, 0, 4);
    TRVConsistentAttributes one = Document.GetConsistentAttributes();
    EXPECT_EQ(one.FontTemplate, "Body");
    EXPECT_TRUE(one.ConsistentFontAttributes.Contains(rvfimColor));
    EXPECT_TRUE(one.ConsistentParaAttributes.Contains(rvpimLeftIndent));
    EXPECT_EQ(one.CustomTextStyle, 0);

    // Now the selection spans the plain item and the red one: colour differs, but the test expects
    // size and template name still to agree.
    Document.RVEditor().SetSelectionBounds(0, 1, 1, 4);
    TRVConsistentAttributes both = Document.GetConsistentAttributes();
    EXPECT_FALSE(both.ConsistentFontAttributes.Contains(rvfimColor));
    EXPECT_TRUE(both.ConsistentFontAttributes.Contains(rvfimSize));
    EXPECT_TRUE(both.ConsistentFontAttributes.Contains(rvfimTemplateName));
    EXPECT_EQ(both.FontTemplate, "Body");
    EXPECT_FALSE(both.ConsistentListAttributes.Contains(rvlimAllBullets));
}

TEST_F(TopicStylesTest, ListsTakeTheFontAndIndentsOfTheirText)
{
    // List 0 gets the level-reset option; UpdateLists is expected to build a new list 1 from the
    // text style rather than change list 0.
    AddList(rv::rvlstDecimal).Levels[0].Options.Include(rv::rvloLevelReset);
    const int text = AddTextStyle("Normal", 12, true);
    rv::TFontInfo& font = Style().TextStyles()[text];
    font.Style.Include(rv::fsUnderline);
    font.Color = Red;
    font.FontName = "Courier New";
    rv::TParaInfo& para = Style().ParaStyles()[0];
    para.LeftIndent = 600;
    para.FirstIndent = -300;
    AddListParagraph(0, "one", text);
    AddListParagraph(0, "two", text);

    Document.UpdateLists(Data(), -1, -1, -1, false);
    ASSERT_EQ(Style().ListStyles().Count(), 2);
    const rv::TRVListInfo& list = Style().ListStyles()[1];
    const rv::TRVListLevel& level = list.Levels[0];
    EXPECT_EQ(list.StyleName, "Normal");
    EXPECT_EQ(level.Font.Name, "Courier New");
    EXPECT_EQ(level.Font.Size, 12);
    EXPECT_EQ(level.Font.Color, Red);
    EXPECT_TRUE(level.Font.Style.Contains(rv::fsBold));
    // The marker font takes name, size, colour and bold from the text style, but not its
    // underline.
    EXPECT_FALSE(level.Font.Style.Contains(rv::fsUnderline));
    // With a left indent of 600 and a first-line indent of -300, the marker sits at 600 - 300 =
    // 300 and the text at 600.
    EXPECT_EQ(level.MarkerIndent, 300);
    EXPECT_EQ(level.LeftIndent, 600);
    // Both markers move onto the new list.
    EXPECT_EQ(static_cast<rv::TRVMarkerItemInfo&>(Data().GetItem(0)).ListNo, 1);
    EXPECT_EQ(static_cast<rv::TRVMarkerItemInfo&>(Data().GetItem(2)).ListNo, 1);

    // Lists are added, never matched.
    Document.UpdateStyles(Templates.List(), smScreen);
    // UpdateStyles adds yet another list instead of reusing list 1, giving three.
    EXPECT_EQ(Style().ListStyles().Count(), 3);
}

TEST_F(TopicStylesTest, ConversionsOfFontsRenumberListsAndOfSpacingDoNot)
{
    AddList(rv::rvlstDecimal);
    const int bold = AddTextStyle(QString(), 10, true);
    rv::TParaInfo& spaced = Style().ParaStyles().Add();
    spaced.SpaceBefore = 120;
    AddListParagraph(0, "item", 0);
    rv::TRVEditor& editor = Document.RVEditor();
    // The handlers read the attribute record passed as user data. The font handler picks the bold
    // style only when bold is among the consistent font attributes, and the paragraph handler
    // always picks paragraph style 1.
    editor.OnStyleConversion = [bold](int, void* userData, bool, int& newStyleNo) {
        const auto& record = *static_cast<TRVConsistentAttributes*>(userData);
        if (record.ConsistentFontAttributes.Contains(rvfimBold))
            newStyleNo = bold;
    };
    editor.OnParaStyleConversion = [](int, void*, bool, int& newParaNo) {
        newParaNo = 1;
    };
    // The selection covers the text of the list paragraph, which is item 1.
    editor.SetSelectionBounds(1, 1, 1, 5);

    TRVConsistentAttributes spacing;
    spacing.ConsistentParaAttributes = {rvpimSpaceBefore};
    // A spacing-only conversion changes the paragraph style but leaves the list count at 1.
    EXPECT_TRUE(Document.ApplyParaStyleConversionEx(spacing));
    EXPECT_EQ(Data().GetItem(1).ParaNo, 1);
    EXPECT_EQ(Style().ListStyles().Count(), 1);

    TRVConsistentAttributes boldRecord;
    boldRecord.ConsistentFontAttributes = {rvfimBold};
    // Converting to bold adds a second list whose marker font is bold.
    EXPECT_TRUE(Document.ApplyStyleConversionEx(boldRecord));
    EXPECT_EQ(Data().GetItem(1).StyleNo, bold);
    ASSERT_EQ(Style().ListStyles().Count(), 2);
    EXPECT_TRUE(Style().ListStyles()[1].Levels[0].Font.Style.Contains(rv::fsBold));
}

TEST_F(TopicStylesTest, RaisingTheDeepestLevelAddsOneAndLoweringLevelZeroDoesNothing)
{
    rv::TRVListInfo& bullets = AddList(rv::rvlstBullet, "o");
    bullets.Levels[0].Font.Name = "Courier New";
    AddListParagraph(0, "item", 0);
    Data().AddNL("plain", 0, 0);
    rv::TRVEditor& editor = Document.RVEditor();
    // A caret in the plain paragraph, item 2, reports no list; a caret inside the list text
    // reports one.
    editor.SetSelectionBounds(2, 1, 2, 1);
    EXPECT_FALSE(Document.SelectionHasList());
    editor.SetSelectionBounds(1, 2, 1, 2);
    EXPECT_TRUE(Document.SelectionHasList());

    // A change of -1 at level 0, or a change of 0, returns false and records no undo step.
    EXPECT_FALSE(Document.QZChangeListLevels(-1));
    EXPECT_FALSE(Document.QZChangeListLevels(0));
    EXPECT_EQ(editor.UndoCount(), 0);
    // Raising the only level adds a level 1 with its own format character and symbol font, not a
    // copy of level 0's "o" and Courier New, and records one undo step.
    EXPECT_TRUE(Document.QZChangeListLevels(1));
    const auto& marker = static_cast<const rv::TRVMarkerItemInfo&>(Data().GetItem(0));
    EXPECT_EQ(marker.Level, 1);
    const rv::TRVListInfo& list = Style().ListStyles()[0];
    ASSERT_EQ(list.Levels.size(), 2u);
    EXPECT_EQ(list.Levels[1].FormatStringW, QString(QChar(0xA7)));
    EXPECT_EQ(list.Levels[1].Font.Name, "Wingdings");
    EXPECT_EQ(list.Levels[1].Font.Charset, rv::SymbolCharset);
    EXPECT_EQ(editor.UndoCount(), 1);
    // Lowering again puts the marker back at level 0.
    EXPECT_TRUE(Document.QZChangeListLevels(-1));
    EXPECT_EQ(marker.Level, 0);
}

} // namespace
