/*
 * Checks the plain-text, HTML and RTF writers. Each test builds a TRVDocument, mostly through
 * BuildSampleDocument, calls one Save function on its Data() and searches the output for
 * fragments, so every check depends on what the sample holds. One test switches the global units
 * with SetGlobalUnits and then puts rvuPixels back, because later tests read lengths through that
 * global.
 */
#include "RVSampleDocument.h"

#include "richtext/model/RVExport.h"
#include "richtext/model/RVUnits.h"

#include <gtest/gtest.h>

using namespace rv;

TEST(RVExportTest, PlainTextHasParagraphsCellsAndFullWidthLines)
{
    TRVDocument document;
    BuildSampleDocument(document);

    const QString text = SaveTextToString(document.Data());

    // Paragraphs are split by CRLF. Items of one paragraph are joined with nothing between them,
    // which is why the first line reads "blanksGrüße".
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[0], QStringLiteral("Plain text with % and blanksGrüße → ∑"));
    // The bullet of the list paragraph, then its tab.
    EXPECT_EQ(lines[1], QStringLiteral("\u00B7 \t"));
    // A full-width line becomes a row of dashes as wide as the default line width of 80.
    EXPECT_EQ(lines[2], QString(80, QLatin1Char('-')));
    EXPECT_TRUE(text.contains(QStringLiteral("[Custom object]")));
    // Table cells are written one after another, and the test expects four line breaks in a row
    // right after the cell text "head".
    EXPECT_TRUE(text.contains(QStringLiteral("head\r\n\r\n\r\n\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\ndeep\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\nAfter the table")));
}

TEST(RVExportTest, PlainTextOfARangeCutsItsEnds)
{
    TRVDocument document;
    document.Data().AddNL(QStringLiteral("first line"), 0, 0);
    document.Data().AddNL(QStringLiteral("second line"), 0, 0);

    // Offsets count the characters before the cut. "first line" drops its first 6 characters and
    // keeps "line", "second line" keeps its first 6, "second", and the two are joined by CRLF.
    EXPECT_EQ(SaveTextToString(document.Data(), 80, TRVFRange{0, 6, 1, 6}), QStringLiteral("line\r\nsecond"));
}

TEST(RVExportTest, HtmlIsEscapedUtf8WithStyleClassesAndMerges)
{
    TRVDocument document;
    BuildSampleDocument(document);
    document.Data().AddNL(QStringLiteral("<b>&</b>"), 0, 0);
    document.Style().TextStyles()[0].FontName = QStringLiteral("Evil'; } </style><script>");

    const QString html = QString::fromUtf8(SaveHTMLToBytes(document.Data(), QStringLiteral("T & T")));

    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>T &amp; T</title>")));
    // Text style 1 becomes class rvts1. Its colour #c80a14 is 200, 10, 20 in hex, the same values
    // the RTF test finds in the colour table.
    EXPECT_TRUE(html.contains(QStringLiteral(
        ".rvts1 { font-family: 'Liberation Serif'; font-size: 10pt; font-weight: bold; color: #c80a14; }")));
    EXPECT_TRUE(html.contains(QStringLiteral(".rvps1 { text-align: center;")));
    EXPECT_TRUE(html.contains(QStringLiteral("<span class=\"rvts1\">Grüße → ∑</span>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;&amp;&lt;/b&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td colspan=\"2\" rowspan=\"2\">")));
    // The sample table's BestWidth of -80, which the RVF test reads back, is written as a width of
    // 80 percent.
    EXPECT_TRUE(html.contains(QStringLiteral("style=\"width: 80%\"")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
}

TEST(RVExportTest, RtfHasFontsColoursEscapesAndMergedCells)
{
    TRVDocument document;
    BuildSampleDocument(document);
    document.Data().AddNL(QStringLiteral("{a\\b}"), 0, 0);

    const QByteArray rtf = SaveRTFToBytes(document.Data());

    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
    EXPECT_TRUE(rtf.endsWith("}\n"));
    EXPECT_TRUE(rtf.contains("Liberation Serif;"));
    EXPECT_TRUE(rtf.contains("\\red200\\green10\\blue20;"));
    EXPECT_TRUE(rtf.contains("Gr\\u252?\\u223?e \\u8594? \\u8721?"));
    EXPECT_TRUE(rtf.contains("\\{a\\\\b\\}"));
    // The top cell of the vertical merge is marked \clvmgf and the cell below it \clvmrg, and both
    // have the same right edge.
    EXPECT_TRUE(rtf.contains("\\clvmgf\\cellx4320"));
    EXPECT_TRUE(rtf.contains("\\clvmrg\\cellx4320"));
    EXPECT_EQ(rtf.count('{'), rtf.count('}') - rtf.count("\\}") + rtf.count("\\{"));
}

TEST(RVExportTest, LengthsFollowTheDocumentsUnitAndTextOnlyLeavesItemsOut)
{
    TRVDocument document;
    BuildSampleDocument(document);
    document.Style().ParaStyles()[1].LeftIndent = 24;

    // Pixels: CSS pixels, and twips in RTF.
    EXPECT_TRUE(SaveHTMLToBytes(document.Data(), QString()).contains("24px;"));
    EXPECT_TRUE(SaveRTFToBytes(document.Data()).contains("\\li360"));
    SetGlobalUnits(rvuTwips);
    document.Style().ParaStyles()[1].LeftIndent = 720;
    // In twips the 720-twip indent becomes 720 / 20 = 36pt in CSS and goes to RTF unchanged.
    EXPECT_TRUE(SaveHTMLToBytes(document.Data(), QString()).contains("36pt;"));
    EXPECT_TRUE(SaveRTFToBytes(document.Data()).contains("\\li720"));
    SetGlobalUnits(rvuPixels);

    EXPECT_TRUE(SaveTextToString(document.Data()).contains(QString(80, QLatin1Char('-'))));
    EXPECT_FALSE(SaveTextToString(document.Data(), 80, {}, true).contains(QString(80, QLatin1Char('-'))));
}

TEST(RVExportTest, HtmlPicturesGoThroughTheSaverOfTheOptions)
{
    TRVDocument document;
    BuildSampleDocument(document);
    EXPECT_TRUE(
        SaveHTMLToBytes(document.Data(), QString()).contains("<img src=\"pics/a b.png\" width=\"32\""));

    TRVHTMLSaveOptions options;
    QByteArray saved;
    // The hook receives the picture's bytes and its file extension, and the string it returns is
    // written as the src.
    options.SavePicture = [&saved](const QByteArray& bytes, const QString& extension) {
        saved = bytes;
        return QStringLiteral("img1.") + extension;
    };
    EXPECT_TRUE(SaveHTMLToBytes(document.Data(), QString(), {}, options).contains("<img src=\"img1.png\""));
    EXPECT_TRUE(saved.startsWith("\x89PNG"));
}

TEST(RVExportTest, HtmlLinksPointWhereTheOptionsSay)
{
    TRVDocument document;
    BuildSampleDocument(document);

    const QString byTag = QString::fromUtf8(SaveHTMLToBytes(document.Data(), QString()));
    // Without a LinkTarget hook, the href is item 1's tag exactly as stored, the same tag the RVF
    // test reads back.
    EXPECT_TRUE(byTag.contains(QStringLiteral("<a href=\"TYPE=1\x1b"
                                              "DATA=a b\"><span class=\"rvts1\">")));
    TRVHTMLSaveOptions options;
    // The hook receives the data and the item number of the link, here 1, and its result becomes
    // the href.
    options.LinkTarget = [](const TCustomRVData&, int itemNo) {
        return QStringLiteral("topic%1.htm").arg(itemNo);
    };
    const QString byHook = QString::fromUtf8(SaveHTMLToBytes(document.Data(), QString(), {}, options));
    EXPECT_TRUE(byHook.contains(QStringLiteral("<a href=\"topic1.htm\">")));
}
