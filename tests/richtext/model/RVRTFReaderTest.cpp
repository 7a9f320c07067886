/*
 * Tests the RTF reader. ReadRTF parses a byte string into the fixture's document and returns a
 * result code, and each test checks both the code and the content that was kept. Limit tests cover
 * group depth, picture size and the cell count of a table. The other tests cover malformed input,
 * code pages and Unicode fallback skipping, character and paragraph formats turned into styles,
 * old-style numbering, merged cells, pictures and hyperlink fields with their hook. Tests that
 * read more than once clear the data first, except where style reuse is checked.
 */
#include "richtext/model/RVRTFReader.h"
#include "richtext/model/RVData.h"
#include "richtext/model/RVDocument.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVRectItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVUnits.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using namespace rv;

namespace {

class RTFReaderTest : public ::testing::Test
{
protected:
    // Properties holds the reader options and the hyperlink hook.
    TRVRTFReadResult Read(const QByteArray& rtf) { return Properties.ReadRTF(rtf, Document.Data()); }

    // The text of the document's text items, paragraphs joined by "|".
    QString Text()
    {
        // Only top-level items are walked, so text inside table cells never appears here.
        QString text;
        TCustomRVData& data = Document.Data();
        for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo) {
            if (itemNo > 0 && data.IsParaStart(itemNo))
                text += QLatin1Char('|');
            text += data.GetItemText(itemNo);
        }
        return text;
    }

    template <class T> T* Find()
    {
        for (int itemNo = 0; itemNo < Document.Data().ItemCount(); ++itemNo)
            if (auto* item = dynamic_cast<T*>(&Document.Data().GetItem(itemNo)))
                return item;
        return nullptr;
    }

    TRVDocument Document;
    TRVRTFReaderProperties Properties;
};

TEST_F(RTFReaderTest, GroupsNestAtMost256Deep)
{
    const auto nested = [](int depth) {
        // The opening "{\rtf1" is one group and depth - 1 more are opened, so nested(256) reaches
        // exactly 256 levels and then closes them all.
        return "{\\rtf1 before\\par " + QByteArray(depth - 1, '{') + "deep" + QByteArray(depth, '}');
    };
    EXPECT_EQ(Read(nested(256)), rvrtfOk);
    EXPECT_EQ(Text(), QStringLiteral("before|deep"));

    Document.Data().Clear();
    // One level past the bound stops the read: the paragraph before it is kept and "deep" is
    // dropped.
    EXPECT_EQ(Read(nested(257)), rvrtfTooDeep);
    EXPECT_EQ(Text(), QStringLiteral("before"));
}

TEST_F(RTFReaderTest, APictureOver64MBStopsTheReading)
{
    // 67108865 is 64 MiB (67108864) plus one. Only 16 bytes follow, so the picture is refused from
    // its declared size, and "after" is never read.
    const QByteArray rtf = "{\\rtf1 before{\\pict\\pngblip\\bin67108865 " + QByteArray(16, 'x') + "}after}";
    EXPECT_EQ(Read(rtf), rvrtfPictureTooLarge);
    EXPECT_EQ(Text(), QStringLiteral("before"));
    EXPECT_EQ(Find<TRVGraphicItemInfo>(), nullptr);
}

TEST_F(RTFReaderTest, ATableStopsAt100000Cells)
{
    // 1,000 columns: the hundredth row fills the bound, the next one passes it.
    QByteArray rtf = "{\\rtf1 \\trowd";
    // 1000 \cellx marks at steps of 100 twips give 1000 columns.
    for (int col = 1; col <= 1000; ++col)
        rtf += "\\cellx" + QByteArray::number(col * 100);
    QByteArray row = "\\pard\\intbl ";
    for (int col = 0; col < 1000; ++col)
        row += "x\\cell ";
    row += "\\row\n";
    // With 1000 cells per row, 100 rows make exactly 100000 cells, and the 101st row passes the
    // bound.
    for (int rowNo = 0; rowNo < 101; ++rowNo)
        rtf += row;
    rtf += "\\pard after\\par}";

    EXPECT_EQ(Read(rtf), rvrtfTableTooLarge);
    const auto* table = Find<TRVTableItemInfo>();
    ASSERT_NE(table, nullptr);
    // Only the rows up to the bound are kept, and since "after" is never read, the table is the
    // only item.
    EXPECT_EQ(table->RowCount(), 100);
    EXPECT_EQ(table->ColCount(), 1000);
    EXPECT_EQ(Document.Data().ItemCount(), 1);
}

TEST_F(RTFReaderTest, MalformedInputKeepsWhatWasRead)
{
    const struct
    {
        const char* Rtf;
        TRVRTFReadResult Result;
        const char* Text;
    } cases[] = {
        {"{\\rtf1 Hello", rvrtfMalformed, "Hello"},
        {"{\\rtf1 a\\par b}}trailing", rvrtfOk, "a|b"},
        {"{\\rtf1 a\\bin99 xy}", rvrtfMalformed, "a"},
        {"{\\rtf1 a{\\pict\\pngblip 89504e", rvrtfMalformed, "a"},
        {"{\\rtf1\\pard\\intbl a\\cell b", rvrtfMalformed, ""},
        {"plain text", rvrtfNotRTF, ""},
    };
    // The cases show that an unclosed group keeps its text and that text after the final brace is
    // ignored. A \bin asking for more bytes than remain, and a cut-off hex picture, keep what came
    // before. An unfinished table is kept with its cells, and input that does not start as RTF
    // reads nothing.
    for (const auto& c : cases) {
        Document.Data().Clear();
        EXPECT_EQ(Read(c.Rtf), c.Result) << c.Rtf;
        // Table text lives in cells, which Text does not reach, so the unfinished-table case is
        // checked through its cells.
        if (const auto* table = Find<TRVTableItemInfo>()) {
            ASSERT_EQ(table->ColCount(), 2) << c.Rtf;
            EXPECT_EQ(table->Cells(0, 1)->GetItemText(0), QStringLiteral("b"));
        } else {
            EXPECT_EQ(Text(), QString::fromUtf8(c.Text)) << c.Rtf;
        }
    }
}

TEST_F(RTFReaderTest, ReadsUnicodeAndTheCodePagesOfFonts)
{
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial;}"
        "{\\f2\\fcharset2 Symbol;}}"
        "\\f0 caf\\'e9 \\u8364\\'80{\\uc2\\u8212 xx} {\\f1\\'cf\\'f0} {\\f2\\'b7}\\~\\par}";
    EXPECT_EQ(Read(rtf), rvrtfOk);
    EXPECT_EQ(Text(), QStringLiteral(u"café €— Пр \uF0B7\u00A0"));
}

TEST_F(RTFReaderTest, CharacterAndParagraphFormatsBecomeStyles)
{
    const QByteArray rtf =
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2041 Courier "
        "New;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "\\pard\\qc\\li720\\ri360\\fi-360\\sb120\\sa240 plain {\\b\\i\\ul\\strike\\f1\\fs20\\cf1 "
        "all}{\\super up}{\\cf2 past}\\par}";
    EXPECT_EQ(Read(rtf), rvrtfOk);
    TCustomRVData& data = Document.Data();
    // The four items are "plain " followed by the three groups, each group becoming its own text
    // item with its own style.
    ASSERT_EQ(data.ItemCount(), 4);
    const TFontInfo& all = Document.Style().TextStyles()[data.GetItemStyle(1)];
    EXPECT_EQ(all.FontName, QStringLiteral("Courier New"));
    // \fs20 counts half-points, so the size is 10.
    EXPECT_EQ(all.Size, 10);
    // The unknown charset number 2041 gives DefaultCharset.
    EXPECT_EQ(all.Charset, DefaultCharset);
    EXPECT_EQ(all.Style, (TFontStyles{fsBold, fsItalic, fsUnderline, fsStrikeOut}));
    // \cf1 is the first table entry after the empty automatic one, which is red.
    EXPECT_EQ(all.Color, RGBColor(255, 0, 0));
    EXPECT_EQ(Document.Style().TextStyles()[data.GetItemStyle(2)].SubSuperScriptType, rvsssSuperScript);
    // A colour number past the table is the automatic colour.
    EXPECT_EQ(Document.Style().TextStyles()[data.GetItemStyle(3)].Color, clWindowText);
    const TParaInfo& para = Document.Style().ParaStyles()[data.GetItemPara(0)];
    EXPECT_EQ(para.Alignment, rvaCenter);
    // Indents come in twips, 1440 per inch, and are converted to document units; \fi-360 keeps its
    // sign.
    EXPECT_EQ(para.LeftIndent, DevicePixelsToUnits(720, 1440, &Document.Style()));
    EXPECT_EQ(para.FirstIndent, DevicePixelsToUnits(-360, 1440, &Document.Style()));

    // A second reading reuses the styles of the first.
    const int textStyles = Document.Style().TextStyles().Count();
    const int paraStyles = Document.Style().ParaStyles().Count();
    EXPECT_EQ(Read(rtf), rvrtfOk);
    // Unchanged counts show that each format of the second read matched a style that already
    // existed.
    EXPECT_EQ(Document.Style().TextStyles().Count(), textStyles);
    EXPECT_EQ(Document.Style().ParaStyles().Count(), paraStyles);
}

TEST_F(RTFReaderTest, OldStyleParagraphNumbersAreLists)
{
    const QByteArray rtf = "{\\rtf1{\\fonttbl{\\f1\\fcharset2 Symbol;}}"
                           "\\pard{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb\\'b7}}\\li720\\fi-360 "
                           "{\\pntext\\f1\\'b7\\tab}dot\\par"
                           "\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart3{\\pntxta .}}\\li720\\fi-360 "
                           "{\\pntext 3.\\tab}three\\par}";
    // Each \*\pn group becomes a marker item, and the \pntext group with the written-out marker is
    // dropped, so the two paragraphs give four items.
    EXPECT_EQ(Read(rtf), rvrtfOk);
    TCustomRVData& data = Document.Data();
    ASSERT_EQ(data.ItemCount(), 4);
    const auto* bullet = dynamic_cast<TRVMarkerItemInfo*>(&data.GetItem(0));
    const auto* number = dynamic_cast<TRVMarkerItemInfo*>(&data.GetItem(2));
    ASSERT_TRUE(bullet && number);
    EXPECT_EQ(data.GetItemText(1), QStringLiteral("dot"));
    const TRVListLevel& dot = Document.Style().ListStyles()[bullet->ListNo].Levels[0];
    // The bullet's text comes from \pntxtb, and its font from \pnf1, the Symbol entry of the font
    // table.
    EXPECT_EQ(dot.FormatStringW, QStringLiteral(u"\u00B7"));
    EXPECT_EQ(dot.Font.Name, QStringLiteral("Symbol"));
    const TRVListLevel& three = Document.Style().ListStyles()[number->ListNo].Levels[0];
    // \pndec gives decimal numbering, \pntxta puts "." after the counter, and \pnstart3 sets the
    // first value.
    EXPECT_EQ(three.ListType, rvlstDecimal);
    EXPECT_EQ(three.FormatStringW, QStringLiteral("%0:s."));
    EXPECT_EQ(three.StartFrom, 3);
}

TEST_F(RTFReaderTest, HorizontalMergeFlagsSpanColumns)
{
    const QByteArray rtf =
        "{\\rtf1\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000"
        "\\pard\\intbl ab\\cell\\cell c\\cell\\row"
        "\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl d\\cell e\\cell f\\cell\\row}";
    // \clmgf starts a merge and \clmrg joins the next cell to it; the row still has three \cell
    // marks, the second one for the covered cell.
    EXPECT_EQ(Read(rtf), rvrtfOk);
    const auto* table = Find<TRVTableItemInfo>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->RowCount(), 2);
    ASSERT_EQ(table->ColCount(), 3);
    EXPECT_EQ(table->Cells(0, 0)->ColSpan, 2);
    // The covered cell is null, while its column is still counted in ColCount.
    EXPECT_EQ(table->Cells(0, 1), nullptr);
    EXPECT_EQ(table->Cells(0, 2)->GetItemText(0), QStringLiteral("c"));
    EXPECT_EQ(table->Cells(1, 1)->GetItemText(0), QStringLiteral("e"));
}

TEST_F(RTFReaderTest, ATableEndingTheDocumentIsKept)
{
    // Content marked \intbl without any \cell or \row before the end still becomes a table, and
    // the bold group is a second item in its first cell.
    EXPECT_EQ(Read("{\\rtf1\\pard\\intbl a{\\b b}}"), rvrtfOk);
    const auto* table = Find<TRVTableItemInfo>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Cells(0, 0)->GetItemText(1), QStringLiteral("b"));
}

TEST_F(RTFReaderTest, BitmapsBecomeBmpPictures)
{
    // A 2 x 1 24-bit bitmap, bottom-up rows padded to 4 bytes: blue then red.
    const QByteArray dib = "28000000"
                           "02000000"
                           "01000000"
                           "0100"
                           "1800"
                           "00000000"
                           "08000000"
                           "00000000"
                           "00000000"
                           "00000000"
                           "00000000"
                           "ff0000"
                           "0000ff"
                           "0000";
    const struct
    {
        QByteArray Rtf;
    } cases[] = {
        {"{\\rtf1{\\pict\\dibitmap0\\picw2\\pich1 " + dib + "}}"},
        // A device bitmap: one row of two 24-bit pixels in 6 bytes.
        {"{\\rtf1{\\pict\\wbitmap0\\picw2\\pich1\\wbmbitspixel24\\wbmwidthbytes6 ff00000000ff}}"},
    };
    // Both the packed DIB and the device bitmap are stored as data of class "TBitmap" that QImage
    // can load.
    for (const auto& c : cases) {
        Document.Data().Clear();
        EXPECT_EQ(Read(c.Rtf), rvrtfOk);
        const auto* picture = Find<TRVGraphicItemInfo>();
        ASSERT_NE(picture, nullptr) << c.Rtf.constData();
        EXPECT_EQ(picture->ImageClass, QStringLiteral("TBitmap"));
        QImage image;
        ASSERT_TRUE(image.loadFromData(picture->ImageData));
        EXPECT_EQ(image.size(), QSize(2, 1));
        // Blue at x 0 and red at x 1 in both cases show that each conversion keeps the pixel order
        // of the source.
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::blue)) << c.Rtf.constData();
        EXPECT_EQ(image.pixelColor(1, 0), QColor(Qt::red)) << c.Rtf.constData();
    }
}

TEST_F(RTFReaderTest, BinaryPictureDataAndGoalSize)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray png;
    {
        // The PNG is written into memory, so the stored picture can be compared byte for byte.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    // \bin takes exactly png.size() raw bytes after the blank, so any braces or backslashes inside
    // the PNG are not parsed as RTF.
    const QByteArray rtf = "{\\rtf1{\\pict\\pngblip\\picwgoal1440\\pichgoal720\\picscalex50\\bin" +
                           QByteArray::number(png.size()) + " " + png + "}}";
    EXPECT_EQ(Read(rtf), rvrtfOk);
    const auto* picture = Find<TRVGraphicItemInfo>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->ImageData, png);
    // The width goal of 1440 twips scaled by 50 percent gives 720; the height goal of 720 has no
    // scale and stays 720; both are converted from twips.
    EXPECT_EQ(picture->ImageWidth, DevicePixelsToUnits(720, 1440, &Document.Style()));
    EXPECT_EQ(picture->ImageHeight, DevicePixelsToUnits(720, 1440, &Document.Style()));
}

TEST_F(RTFReaderTest, HyperlinkResultsAreTaggedThroughTheHook)
{
    // The link targets are a plain URL, and a file with a \l part that is joined as
    // "page.htm#part"; the PAGE field is not a link.
    const QByteArray rtf = "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x/\" }{\\fldrslt one {\\b two}}}"
                           " {\\field{\\*\\fldinst HYPERLINK \"page.htm\" \\\\l \"part\" }{\\fldrslt three}}"
                           " {\\field{\\*\\fldinst PAGE }{\\fldrslt 7}}\\par}";
    QStringList targets;
    // The hook runs once for each text item in a link result, with the target and the item's text,
    // and it sets the tag; the int argument is not used here.
    Properties.OnReadHyperlink = [&](const QString& target, int&, QString& tag, QString& text) {
        targets << target;
        tag = QStringLiteral("LINK=") + text;
    };
    EXPECT_EQ(Read(rtf), rvrtfOk);
    EXPECT_EQ(targets, (QStringList{"http://x/", "http://x/", "page.htm#part"}));
    TCustomRVData& data = Document.Data();
    QStringList tags;
    for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo)
        tags << data.GetItemText(itemNo) + QLatin1Char('=') + data.GetItemTag(itemNo);
    // "one " and the bold "two" are separate items, each tagged from its own text; the blanks
    // between fields and the PAGE result "7" get empty tags.
    EXPECT_EQ(tags, (QStringList{"one =LINK=one ", "two=LINK=two", " =", "three=LINK=three", " =", "7="}));

    // Without a hook the tag is the target.
    Document.Data().Clear();
    Properties.OnReadHyperlink = nullptr;
    EXPECT_EQ(Read(rtf), rvrtfOk);
    EXPECT_EQ(Document.Data().GetItemTag(0), QStringLiteral("http://x/"));
}

} // namespace
