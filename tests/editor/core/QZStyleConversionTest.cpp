/*
 * Checks how text and paragraph styles are converted to match requested attributes against a list
 * of style templates, and how the status line and object names are written. ConvertTextStyle and
 * ConvertParaStyle return the index of a style that applies the request, adding one when needed
 * and reusing it later. The fixture owns the templates in Owned while Templates holds only their
 * pointers by name, and the document's styles are updated from them before each test.
 * SelectionStatusText and SelectedObjectText are checked on plain status values and link and
 * anchor objects.
 */
#include "editor/core/QZStyleConversion.h"
#include "core/delphi/StringList.h"
#include "editor/core/QZSelectionStatus.h"
#include "project/styles/QZRVStyleTemplate.h"
#include "richtext/model/RVStyle.h"
#include "tests/topic/TopicTestDocument.h"
#include "topic/QZTopicDocument.h"

#include <gtest/gtest.h>

namespace {

// A document whose style 0 is plain "Normal" 12 pt and style 1 the same made bold, over a
// style sheet with Normal, Heading2 and a table style.
class StyleConversionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddTemplate("Normal", "Size0=12\r\nLeftIndent0=0");
        AddTemplate("Heading2", "Size0=14\r\nSpaceBefore0=12");
        AddTemplate("Grid", "TableWidth0=100");
        rv::TFontInfos& fonts = Document.Style().TextStyles();
        fonts[0].StyleName = "Normal";
        // Style 0 takes its values from the Normal template before it is copied, so the bold style
        // starts from the same 12 pt values.
        Document.UpdateStyles(&Templates, smScreen);
        rv::TFontInfo bold = fonts[0];
        bold.Style.Include(rv::fsBold);
        // Marking bold as modified makes it a local change over the template rather than part of
        // it.
        bold.ModifiedProperties = {rv::rvfiBold};
        fonts.AddNewStyle(bold);
        Document.Style().ParaStyles()[0].StyleName = "Normal";
        Document.UpdateStyles(&Templates, smScreen);
    }
    void AddTemplate(const QString& AName, const QString& ALines)
    {
        auto styleTemplate = std::make_unique<TQZRVStyleTemplate>(AName);
        styleTemplate->Items().SetText(ALines);
        Templates.AddObject(AName, styleTemplate.get());
        // Templates holds only the raw pointer, so Owned keeps each template alive for the
        // fixture's lifetime.
        Owned.push_back(std::move(styleTemplate));
    }
    const rv::TFontInfo& Font(int AStyleNo) { return Document.Style().TextStyles()[AStyleNo]; }
    int Convert(int AStyleNo, const TRVConsistentAttributes& ARequest)
    {
        return ConvertTextStyle(Document, Templates, AStyleNo, ARequest);
    }

    TQZTopicDocument Document;
    delphi::TStringList Templates;
    std::vector<std::unique_ptr<TQZRVStyleTemplate>> Owned;
};

TEST_F(StyleConversionTest, ATemplateForTheParagraphsStyleKeepsABoldRun)
{
    QString replaced = QStringLiteral("Normal");
    TRVConsistentAttributes request;
    request.ConsistentFontAttributes = {rvfimTemplateName};
    request.FontTemplate = QStringLiteral("Heading2");
    // Userdata names the template being replaced, here "Normal".
    request.Userdata = &replaced;

    const int plain = Convert(0, request);
    const int bold = Convert(1, request);
    EXPECT_EQ(Font(plain).StyleName, "Heading2");
    EXPECT_EQ(Font(plain).Size, 14);
    EXPECT_FALSE(Font(plain).Style.Contains(rv::fsBold));
    EXPECT_EQ(Font(bold).StyleName, "Heading2");
    EXPECT_TRUE(Font(bold).Style.Contains(rv::fsBold));
    // The bold result is a modified, non-standard style, unlike the plain one.
    EXPECT_FALSE(Font(bold).Standard);
    // The same request again reuses the styles it added.
    EXPECT_EQ(Convert(0, request), plain);

    // Without the replaced name every run takes the template and loses its own changes.
    request.Userdata = nullptr;
    // Without the replaced name the bold run is converted to the very same style as the plain run,
    // dropping its bold.
    EXPECT_EQ(Convert(1, request), plain);
}

TEST_F(StyleConversionTest, SuperscriptShrinksTheSizeAndGrowsItBackToTheTemplatesStyle)
{
    TRVConsistentAttributes request;
    request.ConsistentFontAttributes = {rvfimVShift};
    request.VShift = 50;
    const int raised = Convert(0, request);
    // Raising the 12 pt Normal style by 50 gives 8 pt, and the shift is marked as modified.
    EXPECT_EQ(Font(raised).Size, 8);
    EXPECT_TRUE(Font(raised).ModifiedProperties.Contains(rv::rvfiVShift));

    request.VShift = 0;
    // Removing the shift gives back a style equal to the template's, so style 0 is reused.
    EXPECT_EQ(Convert(raised, request), 0);
}

TEST_F(StyleConversionTest, AnEmptyTemplateMakesALocalStyleWithEveryPropertyModified)
{
    TRVConsistentAttributes request;
    request.ConsistentFontAttributes = {rvfimTemplateName};
    request.FontTemplate = QString();
    const int local = Convert(0, request);
    // An empty template name gives a single-space style name instead of an empty one.
    EXPECT_EQ(Font(local).StyleName, " ");
    EXPECT_EQ(Font(local).ModifiedProperties, rv::AllFontInfoProperties());
}

TEST_F(StyleConversionTest, AParagraphValueEqualToTheTemplatesStaysUnmarked)
{
    const rv::TParaInfos& paras = Document.Style().ParaStyles();
    TRVConsistentAttributes request;
    request.ConsistentParaAttributes = {rvpimLeftIndent};
    // 720 differs from the Normal template's LeftIndent0=0, so a new style is added with the
    // indent marked as modified.
    request.LeftIndent = 720;
    const int indented = ConvertParaStyle(Document, Templates, 0, request);
    EXPECT_NE(indented, 0);
    EXPECT_TRUE(paras[indented].ModifiedProperties.Contains(rv::rvpiLeftIndent));

    request.LeftIndent = 0;
    // Setting the indent back to the template's 0 leads back to style 0, which has nothing marked.
    EXPECT_EQ(ConvertParaStyle(Document, Templates, indented, request), 0);

    request.ConsistentParaAttributes = {rvpimTemplateName};
    request.ParaTemplate = QStringLiteral("Heading2");
    const int heading = ConvertParaStyle(Document, Templates, 0, request);
    EXPECT_EQ(paras[heading].StyleName, "Heading2");
    // The Heading2 template sets SpaceBefore0=12, so the converted style gets a space before it.
    EXPECT_GT(paras[heading].SpaceBefore, 0);
}

TEST(SelectionStatus, TextNamesStylesTablesCharsetsAndObjects)
{
    TQZSelectionStatus plain;
    plain.TextLabel = plain.ParaLabel = QStringLiteral("Normal");
    // Each part ends with three spaces, including the last.
    EXPECT_EQ(SelectionStatusText(plain), "Textstyle: Normal   Parastyle: Normal   ");

    TQZSelectionStatus table;
    table.InTable = true;
    table.TableID = QStringLiteral("t1");
    table.TextLabel = QStringLiteral("(multiple)");
    table.TextModified = true;
    table.ParaLabel = QStringLiteral("Normal");
    table.ParaModified = true;
    table.NonUnicode = true;
    table.SelectedObject = QStringLiteral("Variable");
    // A table adds its ID first; "(modified)" follows the paragraph style but not the "(multiple)"
    // text label; the non-Unicode flag appears as "[Text]" before the selected object.
    EXPECT_EQ(SelectionStatusText(table),
              "Editing Table, ID = t1   Textstyle: (multiple)   Parastyle: Normal "
              "(modified)   [Text]  Selected Object: Variable");

    rv::TCustomRVData data;
    auto link = topictest::Object(data, otTopicLink, odText, QStringLiteral("T=intro"));
    // The data's prefix up to "=" is dropped, so "T=intro" shows as a link to "intro" and "A=top"
    // as the anchor "top".
    EXPECT_EQ(SelectedObjectText(*link), "Link to \"intro\"");
    auto anchor = topictest::Object(data, otAnchor, odText, QStringLiteral("A=top"));
    EXPECT_EQ(SelectedObjectText(*anchor), "Anchor \"top\"");
}

} // namespace
