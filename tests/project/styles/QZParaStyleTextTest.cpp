/*
 * Checks paragraph style text against TParaInfo in both directions. ReadPara parses into a copy of
 * a starting paragraph, so tests can see both changed fields and the ModifiedProperties marks.
 * WritePara calls ParaInfoToStyleText with the writeDefaults and page-break-before flags and
 * returns the text.
 */
#include "project/styles/QZParaStyleText.h"
#include "TwipsUnits.h"

#include <gtest/gtest.h>
#include <limits>

using namespace rv;

namespace {

TParaInfo ReadPara(const QString& text, TParaInfo para = TParaInfo())
{
    StyleTextToParaInfo(text, para);
    return para;
}

QString WritePara(const TParaInfo& para, bool writeDefaults, bool pageBreakBefore = false)
{
    QString result;
    ParaInfoToStyleText(para, writeDefaults, pageBreakBefore, result);
    return result;
}

} // namespace

TEST(StyleTextToParaInfo, EmptyTextChangesNothingButTheMarks)
{
    TParaInfo para;
    para.LeftIndent = 7;
    para.ModifiedProperties = AllParaInfoProperties();
    // Reading clears every mark first, even when the text holds nothing. Values without a
    // declaration keep their old content.
    StyleTextToParaInfo(QString(), para);
    EXPECT_EQ(para.LeftIndent, 7);
    EXPECT_TRUE(para.ModifiedProperties.IsEmpty());
}

TEST(StyleTextToParaInfo, ReadsLengthsAndSpacing)
{
    struct Case
    {
        const char* Text;
        int SpaceBefore;
        int LineSpacing;
        TRVLineSpacingType LineSpacingType;
        TRVAlignment Alignment;
    };
    // A negative margin-top is ignored. A unitless line-height is a percentage, so 1.5 gives 150,
    // but 0.8 leaves the default 100. A px line-height switches the type to space-between.
    // Alignment keywords match in any letter case, and 'start' reads as left.
    const Case cases[] = {
        {"margin-top:-5px", 0, 100, rvlsPercent, rvaLeft},
        {"margin-top:8px; line-height:1.5", 8, 150, rvlsPercent, rvaLeft},
        {"line-height:0.8", 0, 100, rvlsPercent, rvaLeft},
        {"line-height:12PX", 0, 12, rvlsSpaceBetween, rvaLeft},
        {"text-align:JUSTIFY", 0, 100, rvlsPercent, rvaJustify},
        {"text-align:center", 0, 100, rvlsPercent, rvaCenter},
        {"text-align:start", 0, 100, rvlsPercent, rvaLeft},
    };
    for (const Case& c : cases) {
        const TParaInfo para = ReadPara(QString::fromLatin1(c.Text));
        EXPECT_EQ(para.SpaceBefore, c.SpaceBefore) << c.Text;
        EXPECT_EQ(para.LineSpacing, c.LineSpacing) << c.Text;
        EXPECT_EQ(para.LineSpacingType, c.LineSpacingType) << c.Text;
        EXPECT_EQ(para.Alignment, c.Alignment) << c.Text;
    }
}

TEST(StyleTextToParaInfo, PaddingTakesTheFirstNumberForAllSides)
{
    // Only the first length counts; it goes to all four border offsets, and each side is marked.
    const TParaInfo para = ReadPara(QStringLiteral("padding:4px 8px"));
    EXPECT_EQ(para.Border.BorderOffsets, (TRVRect{4, 4, 4, 4}));
    EXPECT_TRUE(para.ModifiedProperties.Contains(rvpiBorder_BO_Left));
    EXPECT_TRUE(para.ModifiedProperties.Contains(rvpiBorder_BO_Bottom));
}

TEST(StyleTextToParaInfo, BorderDeclarationsApplyInOrder)
{
    // Declarations apply left to right. border-top:none is followed by border-color, after which
    // the top edge is expected visible, while the left edge, hidden last, stays hidden.
    TParaInfo para = ReadPara(QStringLiteral("border-top:none; border-color:#ff0000; border-left:none"));
    EXPECT_TRUE(para.Border.VisibleBorders.Top);
    EXPECT_FALSE(para.Border.VisibleBorders.Left);
    EXPECT_EQ(para.Border.Color, RGBColor(255, 0, 0));
    EXPECT_TRUE(para.ModifiedProperties.Contains(rvpiBorder_Vis_Top));

    // An unreadable border-width leaves the width at 1, and an unsupported style such as groove
    // gives rvbNone.
    para = ReadPara(QStringLiteral("border-style:double; border-width:x"));
    EXPECT_EQ(para.Border.Style, rvbDouble);
    EXPECT_EQ(para.Border.Width, 1);
    EXPECT_EQ(ReadPara(QStringLiteral("border-style:groove")).Border.Style, rvbNone);
}

TEST(StyleTextToParaInfo, TabStops)
{
    TParaInfo para;
    para.Tabs.Add(10, rvtaLeft);
    para = ReadPara(QStringLiteral("tabstops:none"), para);
    EXPECT_EQ(para.Tabs.Count(), 0);
    EXPECT_TRUE(para.ModifiedProperties.Contains(rvpiTabs));

    // Tabs come out sorted by position, and the 0px tab is dropped. Alignment words match in any
    // letter case, and a quoted leader is kept. The entry "20 x 'left'" still gives a left tab at
    // 20 with no leader.
    para = ReadPara(QStringLiteral("tabstops:48px right '.',96px CENTER, 0px right, 20 x 'left'"));
    ASSERT_EQ(para.Tabs.Count(), 3);
    EXPECT_EQ(para.Tabs[0], (TRVTabInfo{20, rvtaLeft, QString()}));
    EXPECT_EQ(para.Tabs[1], (TRVTabInfo{48, rvtaRight, QStringLiteral(".")}));
    EXPECT_EQ(para.Tabs[2], (TRVTabInfo{96, rvtaCenter, QString()}));
}

TEST(StyleTextToParaInfo, OptionsAndBackground)
{
    TParaInfo para =
        ReadPara(QStringLiteral("white-space:nowrap; page-break-inside:avoid; page-break-after:avoid; "
                                "background-color:#00ff00"));
    EXPECT_TRUE(para.Options.Contains(rvpaoNoWrap));
    EXPECT_TRUE(para.Options.Contains(rvpaoKeepLinesTogether));
    EXPECT_TRUE(para.Options.Contains(rvpaoKeepWithNext));
    EXPECT_EQ(para.Background.Color, RGBColor(0, 255, 0));
    // Reading into the same paragraph turns nowrap off again and maps transparent to clNone.
    para = ReadPara(QStringLiteral("white-space:normal; background-color:transparent"), para);
    EXPECT_FALSE(para.Options.Contains(rvpaoNoWrap));
    EXPECT_EQ(para.Background.Color, clNone);
}

TEST(ParaInfoToStyleText, WritesMarkedPropertiesInOrder)
{
    const TParaInfo para = ReadPara(QStringLiteral(
        "tabstops:48px right '.',96px center; padding:3px; border-style:single; border-color:#000080; "
        "border-bottom:none; page-break-after:avoid; white-space:nowrap; background-color:#ffffff; "
        "line-height:1.5; margin-left:4px; margin-bottom:5px; margin-right:6px; margin-top:7px; "
        "text-indent:-8px; text-align:right"));
    // The output order is fixed and differs from the input order. line-height is written with two
    // decimals, and the tab list keeps a blank before its ';'.
    EXPECT_EQ(
        WritePara(para, false),
        QStringLiteral("text-align:right; text-indent:-8px; margin-top:7px; margin-right:6px; "
                       "margin-bottom:5px; margin-left:4px; line-height:1.50; background-color:#ffffff; "
                       "white-space:nowrap; page-break-after:avoid; border-color:#000080; "
                       "border-style:single; border-bottom:none; padding:3px; "
                       "tabstops:48px right '.',96px center ; "));
}

TEST(ParaInfoToStyleText, DefaultsAreWrittenOnlyWhenAsked)
{
    TParaInfo para;
    para.ModifiedProperties = {rvpiAlignment,    rvpiSpaceBefore, rvpiNoWrap,     rvpiKeepLinesTogether,
                               rvpiBorder_Style, rvpiTabs,        rvpiLineSpacing};
    // With defaults off, only the page-break-before flag produces text. With defaults on, each
    // marked property is written in its default form, and the border style becomes 'border:none'.
    EXPECT_EQ(WritePara(para, false, true), QStringLiteral("page-break-before:always; "));
    EXPECT_EQ(WritePara(para, true),
              QStringLiteral("text-align:left; margin-top:0px; line-height:1.00; white-space:normal; "
                             "page-break-inside:auto; border:none; tabstops:none; "));
}

TEST(ParaInfoToStyleText, BorderWithoutColourIsNoBorder)
{
    TParaInfo para;
    para.Border.Style = rvbSingle;
    para.Border.Color = clNone;
    para.ModifiedProperties = {rvpiBorder_Color, rvpiBorder_Style, rvpiBorder_Width};
    // A single border without a colour is not written at all, or is written as border:none when
    // defaults are asked for.
    EXPECT_EQ(WritePara(para, false), QString());
    EXPECT_EQ(WritePara(para, true), QStringLiteral("border:none; "));
}

TEST(ParaStyleText, TwipsConvertByFifteen)
{
    // In twips, 12px reads as 180 and 3px as 45. Writing rounds to the nearest pixel: 22/15 = 1.47
    // gives 1px, and 23/15 = 1.53 gives 2px.
    const TwipsUnits twips;
    const TParaInfo para = ReadPara(QStringLiteral("line-height:12px; margin-left:3px"));
    EXPECT_EQ(para.LineSpacing, 180);
    EXPECT_EQ(para.LeftIndent, 45);

    TParaInfo written;
    written.ModifiedProperties = {rvpiSpaceBefore, rvpiSpaceAfter};
    written.SpaceBefore = 22;
    written.SpaceAfter = 23;
    EXPECT_EQ(WritePara(written, false), QStringLiteral("margin-top:1px; margin-bottom:2px; "));
}

TEST(StyleTextToParaInfo, HugeLineHeightDoesNotFail)
{
    // A 300-digit line-height is expected to saturate at the largest int.
    const TParaInfo para = ReadPara(QStringLiteral("line-height:") + QString(300, u'9'));
    EXPECT_EQ(para.LineSpacing, std::numeric_limits<int>::max());
}
