/*
 * Tests list numbering. A three-level list style is built, and paragraphs with marker items are
 * added. NumberListMarkers then assigns the counters, and MarkerText writes each marker. The tests
 * check counting per level with restarts and resets, the counter formats and legal numbering,
 * where layout places markers and their text, and the plain text and HTML exports. Each list
 * paragraph is a marker item followed by its text item in the same paragraph, so paragraph p has
 * its marker at item 2p and its text at item 2p+1.
 */
#include "richtext/model/RVListNumbering.h"
#include "RVEditTestDocument.h"
#include "richtext/model/RVExport.h"
#include "richtext/model/RVLayout.h"
#include "richtext/model/RVMarkerItem.h"

#include <gtest/gtest.h>

using namespace rv;
using namespace rvtest;

namespace {

// Three levels: decimal, lower letters, upper roman, each indented further.
TRVListInfo& AddNumberedList(TRVStyle& style)
{
    TRVListInfo& list = style.ListStyles().Add();
    const TRVListType types[] = {rvlstDecimal, rvlstLowerAlpha, rvlstUpperRoman};
    for (int levelNo = 0; levelNo < 3; ++levelNo) {
        TRVListLevel level;
        level.ListType = types[levelNo];
        // arg replaces the "%1", so level 0 gets "%0:s.", which writes that level's counter
        // followed by a dot.
        level.FormatStringW = QStringLiteral("%%1:s.").arg(levelNo);
        // Level 1, for example, puts its marker at 20 and its text at 60; the layout test expects
        // these as left edges.
        level.MarkerIndent = 20 * levelNo;
        level.LeftIndent = 20 * levelNo + 40;
        level.FirstIndent = 0;
        list.Levels.push_back(level);
    }
    return list;
}

void AddListParagraph(TCustomRVData& data, int level, const QString& text, bool reset = false)
{
    auto marker = std::make_unique<TRVMarkerItemInfo>();
    marker->ListNo = 0;
    marker->Level = level;
    marker->Reset = reset;
    // Every marker uses list 0, so AddNumberedList must run before any list paragraph is added.
    data.AddItem(std::move(marker));
    AddParagraph(data, text);
    // rvioSameAsPrev keeps the text in the marker's paragraph instead of starting a new paragraph.
    data.GetItem(data.ItemCount() - 1).ItemOptions.Include(rvioSameAsPrev);
}

class RVListNumberingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddNumberedList(Doc.Style());
        AddListParagraph(Doc.Data(), 0, QStringLiteral("one"));
        AddListParagraph(Doc.Data(), 1, QStringLiteral("two"));
        AddListParagraph(Doc.Data(), 2, QStringLiteral("three"));
        AddListParagraph(Doc.Data(), 2, QStringLiteral("four"));
        AddListParagraph(Doc.Data(), 0, QStringLiteral("five"));
        AddListParagraph(Doc.Data(), 1, QStringLiteral("six"));
        AddParagraph(Doc.Data(), QStringLiteral("plain"));
        // Reset restarts the level 0 counter, so after "plain" this marker reads "1." instead of
        // "3.".
        AddListParagraph(Doc.Data(), 0, QStringLiteral("again"), true);
    }

    QStringList MarkerTexts()
    {
        // The counters are assigned here, so each call renumbers after a level's format or options
        // change, which the format test relies on.
        NumberListMarkers(Doc.Data(), Doc.Style());
        QStringList texts;
        for (const TRVMarkerItemInfo* marker : Doc.Data().Markers())
            texts << MarkerText(Doc.Style(), *marker);
        return texts;
    }

    TRVDocument Doc;
};

TEST_F(RVListNumberingTest, MarkersCountPerLevelRestartDeeperLevelsAndReset)
{
    EXPECT_EQ(MarkerTexts(), (QStringList{"1.", "a.", "I.", "II.", "2.", "a.", "1."}));
}

TEST_F(RVListNumberingTest, FormatsNumbersAsTheLevelWritesThem)
{
    const struct
    {
        int Value;
        TRVListType Type;
        const char* Text;
    } cases[] = {{4, rvlstDecimal, "4"},       {28, rvlstLowerAlpha, "ab"},        {3, rvlstUpperAlpha, "C"},
                 {14, rvlstLowerRoman, "xiv"}, {1994, rvlstUpperRoman, "MCMXCIV"}, {0, rvlstUpperRoman, "0"}};
    // Letters run a to z for 1 to 26, then aa and ab, so 28 is "ab"; roman numerals have no zero,
    // so 0 is written as digits.
    for (const auto& c : cases)
        EXPECT_EQ(FormatListCounter(c.Value, c.Type), QString::fromLatin1(c.Text)) << c.Value;

    // Several levels in one format, and legal numbering writes them all as numbers.
    TRVListLevel& level = Doc.Style().ListStyles()[0].Levels[2];
    level.FormatStringW = QStringLiteral("%0:s.%1:s.%2:s");
    // Index 3 is the marker of "four": level 0 at 1, level 1 at a, level 2 at II.
    EXPECT_EQ(MarkerTexts()[3], QStringLiteral("1.a.II"));
    level.Options.Include(rvloLegalStyleNumbering);
    // Legal numbering writes every level's counter in decimal, including the letter and roman
    // levels.
    EXPECT_EQ(MarkerTexts()[3], QStringLiteral("1.1.2"));
}

TEST_F(RVListNumberingTest, MarkersAndTheirTextSitAtTheLevelsIndents)
{
    TRVLayout layout(Doc.Data(), Doc.Style());
    // Rects can only be queried after Format has laid the data out at the given width.
    layout.Format(500);
    for (int paragraph = 0; paragraph < 3; ++paragraph) {
        QRect marker;
        QRect text;
        ASSERT_TRUE(layout.GetItemRect(Doc.Data(), 2 * paragraph, marker));
        ASSERT_TRUE(layout.GetItemRect(Doc.Data(), 2 * paragraph + 1, text));
        EXPECT_EQ(marker.left(), 20 * paragraph);
        EXPECT_EQ(text.left(), 20 * paragraph + 40);
    }
}

TEST_F(RVListNumberingTest, ExportsWriteTheMarkersAndHtmlLists)
{
    // Lines are split on CR LF; each list line is the marker text, a blank, then the paragraph
    // text.
    const QStringList lines = SaveTextToString(Doc.Data()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"1. one", "a. two", "I. three"}));
    EXPECT_EQ(lines.last(), QStringLiteral("1. again"));

    const QString html = QString::fromUtf8(SaveHTMLToBytes(Doc.Data(), QString()));
    const QString body = html.mid(html.indexOf(QStringLiteral("<body>")));
    // The decimal level opens a plain <ol>, while the letter and roman levels carry a type
    // attribute; a deeper level's <ol> is opened inside the list that is still open.
    EXPECT_TRUE(
        body.contains(QStringLiteral("<ol>\n<li class=\"rvps0\"><span class=\"rvts0\">one</span></li>\n"
                                     "<ol type=\"a\">\n<li class=\"rvps0\">")));
    EXPECT_TRUE(body.contains(QStringLiteral("<ol type=\"I\">\n")));
    EXPECT_TRUE(body.contains(
        QStringLiteral("<li class=\"rvps0\"><span class=\"rvts0\">four</span></li>\n</ol>\n</ol>\n"
                       "<li class=\"rvps0\"><span class=\"rvts0\">five")));
    // The paragraph without a marker closes both open lists before its own <p>.
    EXPECT_TRUE(
        body.contains(QStringLiteral("</ol>\n</ol>\n<p class=\"rvps0\"><span class=\"rvts0\">plain")));
    // Equal counts mean every opened list is closed.
    EXPECT_EQ(body.count(QStringLiteral("<ol")), body.count(QStringLiteral("</ol>")));
}

} // namespace
