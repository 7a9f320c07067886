/*
 * Covers TQZXML reading topic XML into a TQZTopicDocument header and body and writing it back,
 * together with the text helpers of QZXMLFormat. Topic bundles the two documents in a
 * TQZXmlTopicRecord and collects read errors through OnRaiseReadError. RoundTrip reads with the
 * default project style classes loaded into NamedStyles and writes again, so fixtures can be
 * compared byte for byte. Other tests build items directly to check what the writer emits, feed
 * broken, truncated or oversized input to check errors and limits, and drive the escaping,
 * white-space collapsing and UTF-16 counting helpers with the special input placed at every
 * offset.
 */
#include "topic/QZXML.h"
#include "core/QZHooks.h"
#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"
#include "project/styles/QZStyleClassCollection.h"
#include "project/xml/XmlTokenizer.h"
#include "richtext/model/QZPackedTag.h"
#include "richtext/model/RVRectItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/QZRVUnits.h"
#include "topic/QZTopicDocument.h"
#include "topic/QZXMLFormat.h"
#include "tests/support/SeededRandom.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>
#include <limits>

namespace {

const QString kData = QStringLiteral(LINGROVE_TEST_DATA "/topic/xml/");

QByteArray ReadFile(const QString& name)
{
    // A file that cannot be read yields an empty array, which the callers assert against.
    return platform::fs::readFile(name).value_or(QByteArray());
}

struct Topic
{
    TQZTopicDocument Header;
    TQZTopicDocument Text;
    TQZXmlTopicRecord Record;
    QStringList Errors;

    // Record holds pointers to Header and Text of this same object, so the object is used where it
    // was built.
    Topic()
    {
        Record.HEADER = &Header;
        Record.TEXT = &Text;
    }

    bool Read(TQZXML& converter, const QByteArray& bytes)
    {
        // The handler is set anew on every read, so the errors of this read land in this Topic.
        converter.OnRaiseReadError = [this](QObject*, const QString& message) {
            Errors.append(message);
        };
        delphi::TMemoryStream stream;
        stream.WriteBuffer(bytes);
        // The stream is rewound after writing so that ReadTopic starts at the first byte.
        stream.SetPosition(0);
        return converter.ReadTopic(&stream, QString(), Record);
    }

    QByteArray Write(TQZXML& converter)
    {
        delphi::TMemoryStream stream;
        converter.OpenUTF8(stream);
        // The result of WriteTopic is ignored here; tests that check for a failed write call the
        // converter themselves.
        converter.WriteTopic(Record, QString());
        converter.CloseUTF8();
        stream.SetPosition(0);
        return stream.ReadAll();
    }
};

// The style classes of a new project.
void FillDefaultStyles(TQZXML& converter, TQZStyleClassCollection& classes)
{
    classes.CreateDefaultStyles(nullptr, nullptr);
    classes.RebuildStyleTemplates();
    classes.FillStyleListW(converter.NamedStyles, false);
}

QByteArray RoundTrip(const QByteArray& bytes, bool compact = false)
{
    TQZXML converter;
    TQZStyleClassCollection classes;
    FillDefaultStyles(converter, classes);
    Topic topic;
    EXPECT_TRUE(topic.Read(converter, bytes)) << topic.Errors.join(QLatin1Char('\n')).toStdString();
    // CompactXML is set after the read and governs the write that follows.
    converter.CompactXML = compact;
    return topic.Write(converter);
}

class TopicXMLFixtures : public testing::TestWithParam<const char*>
{
};

TEST_P(TopicXMLFixtures, ReadsAndWritesTheFixtureUnchanged)
{
    // Sets TZ to UTC for the process, so that output depending on the local time zone matches the
    // fixtures on any machine.
    qputenv("TZ", "UTC");
    const QString name = kData + QLatin1String(GetParam());
    const QByteArray bytes = ReadFile(name);
    ASSERT_FALSE(bytes.isEmpty());
    // Files whose path contains "compact" are written back in compact form, the others in the
    // default form.
    EXPECT_EQ(RoundTrip(bytes, name.contains(QLatin1String("compact"))), bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, TopicXMLFixtures,
                         testing::Values("roundtrip/v1_every_element.xml", "roundtrip/v2_every_element.xml",
                                         "compact/v2_compact.xml"));

TEST(TopicXMLEncoding, EveryEncodingReadsAsTheUTF8Fixture)
{
    const QByteArray expected = ReadFile(kData + QLatin1String("enc/utf8_bom.xml"));
    // Every .xml file in enc, the UTF-8 fixture itself included, must write back as the UTF-8
    // fixture's bytes.
    for (const QString& file : QDir(kData + QLatin1String("enc")).entryList({QStringLiteral("*.xml")})) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(RoundTrip(ReadFile(kData + QLatin1String("enc/") + file)), expected);
    }
}

TEST(TopicXMLErrors, BadFilesReportTheirTag)
{
    // Each bad file is paired with the tag its first error message must name.
    const QPair<const char*, const char*> cases[] = {
        {"td_outside_row.xml", "td"},     {"second_topic.xml", "topic"},
        {"unknown_element.xml", "foo"},   {"tag_in_title.xml", "b"},
        {"tag_in_keywords.xml", "other"}, {"embedded_not_base64.xml", "embedded-image"},
    };
    for (const auto& [file, tag] : cases) {
        SCOPED_TRACE(file);
        TQZXML converter;
        Topic topic;
        EXPECT_FALSE(topic.Read(converter, ReadFile(kData + QLatin1String("bad/") + QLatin1String(file))));
        // ParseError is expected to be set on the converter as well as the reported message.
        EXPECT_TRUE(converter.ParseError);
        ASSERT_FALSE(topic.Errors.isEmpty());
        EXPECT_EQ(topic.Errors.first(),
                  QStringLiteral("Error while parsing tag \"%1\".").arg(QLatin1String(tag)));
    }
}

// Embedded content is nearly always one piece of Base64, decoded where it stands; blanks
// around it, pieces split by comments, references and a wrong length must still read as
// the whole content does.
TEST(TopicXMLReader, EmbeddedPictureContentReadsInEveryForm)
{
    // Each content is paired with the bytes the picture must hold; an empty expectation means the
    // read fails. "QUJ" is a Base64 group one character short, and a no-break space reference in
    // the middle must also make the read fail.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"QUJD", "ABC"},
        {"\r\n  QUJD\r\n", "ABC"},
        {"QU<!-- note -->JD", "ABC"},
        {"QU<!-- a -->J<!-- b -->D", "ABC"},
        {"&#81;UJD", "ABC"},
        {"QUJD<!-- note -->&#32;", "ABC"},
        {"QUJ", QByteArray()},
        {"QU&#160;JD", QByteArray()},
    };
    for (const auto& [content, picture] : cases) {
        SCOPED_TRACE(content.constData());
        TQZXML converter;
        Topic topic;
        const bool read =
            topic.Read(converter, "<topic version=\"2\"><body><para><embedded-image width=\"1px\" "
                                  "height=\"1px\" objectclass=\"TPNGObject\">" +
                                      content + "</embedded-image></para></body></topic>");
        // The read succeeds exactly when a picture is expected.
        EXPECT_EQ(read, !picture.isEmpty());
        const rv::TCustomRVData& data = topic.Text.RVData();
        const auto* added =
            data.ItemCount() > 0 ? dynamic_cast<const rv::TRVGraphicItemInfo*>(&data.GetItem(0)) : nullptr;
        EXPECT_EQ(added ? added->ImageData : QByteArray(), picture);
    }
}

TEST(TopicXMLErrors, WithoutAHandlerTheHookGetsOneMessagePerRead)
{
    QStringList shown;
    const TQZShowMessageHook saved = QZShowMessageHook;
    // Every message must come with kind 3000, and each text is recorded.
    QZShowMessageHook = [&shown](void*, int kind, const QString& text) {
        EXPECT_EQ(kind, 3000);
        shown.append(text);
    };
    TQZXML converter;
    TQZXmlTopicRecord record;
    // Text is read directly from the string, with a null stream. The first source has two unknown
    // elements, yet the hook must get one message per read, two in all.
    converter.ReadTopic(nullptr, QStringLiteral("<topic><foo/><bar/><body/></topic>"), record);
    converter.ReadTopic(nullptr, QStringLiteral("<topic><foo/><body/></topic>"), record);
    // The saved hook is put back before the count is checked.
    QZShowMessageHook = saved;
    EXPECT_EQ(shown.size(), 2);
}

TEST(TopicXMLLimits, DeepNestingAndHugeTablesAreReadErrors)
{
    QString deep = QStringLiteral("<topic><body>");
    // Two hundred nested list elements, none of them closed.
    for (int level = 0; level < 200; ++level)
        deep += QStringLiteral("<list>");
    deep += QStringLiteral("</body></topic>");
    // One table of 1000 × 1000 cells.
    const QString huge =
        QStringLiteral("<topic><body><para><table rowcount=\"1000\" colcount=\"1000\"><tr><td/></tr>"
                       "</table></para></body></topic>");
    // The cap holds for the tables of a topic together, however they grow.
    const QString table = QStringLiteral("<para><table rowcount=\"%1\" colcount=\"1000\"><tr><td %2/></tr>"
                                         "</table></para>");
    // Two tables of 60 rows × 1000 columns, 120000 cells together.
    const QString manyTables = QStringLiteral("<topic><body>") + table.arg(60).arg(QString()) +
                               table.arg(60).arg(QString()) + QStringLiteral("</body></topic>");
    // The second table declares one row, but its cell's rowspan of 60 grows it to 60 rows.
    const QString grownTables = QStringLiteral("<topic><body>") + table.arg(60).arg(QString()) +
                                table.arg(1).arg(QStringLiteral("rowspan=\"60\"")) +
                                QStringLiteral("</body></topic>");
    // The second table declares one row but holds 60 tr elements.
    QString manyRows = QStringLiteral("<topic><body>") + table.arg(60).arg(QString()) +
                       QStringLiteral("<para><table rowcount=\"1\" colcount=\"1000\">");
    for (int row = 0; row < 60; ++row)
        manyRows += QStringLiteral("<tr><td/></tr>");
    manyRows += QStringLiteral("</table></para></body></topic>");
    for (const QString& source : {deep, huge, manyTables, grownTables, manyRows}) {
        TQZXML converter;
        Topic topic;
        converter.OnRaiseReadError = [&topic](QObject*, const QString& message) {
            topic.Errors.append(message);
        };
        // Every source must fail and report at least one error.
        EXPECT_FALSE(converter.ReadTopic(nullptr, source, topic.Record));
        EXPECT_FALSE(topic.Errors.isEmpty());
    }
}

TEST(TopicXMLErrors, AHeaderOrBodyInsideAnotherIsAReadErrorAndLeavesTheHeaderWhole)
{
    const char* cases[] = {
        // Cut short inside the table of the header.
        "<topic><body><header><para><table><thead><td><header>",
        "<topic><body><header><para><table><tr><td><header><para>x</para></header></td></tr></table></para>"
        "</header></body></topic>",
        "<topic><body><header><para>h</para><header><para>x</para></header></header></body></topic>",
        "<topic><body><header><para>h</para><body><para>x</para></body></header></body></topic>",
    };
    for (const char* source : cases) {
        SCOPED_TRACE(source);
        TQZXML converter;
        Topic topic;
        EXPECT_FALSE(topic.Read(converter, source));
        // Even when the read fails, the header read before the error stays: TopicHasHeader is set,
        // and its first item is either the table or the paragraph "h".
        EXPECT_TRUE(topic.Record.TopicHasHeader);
        ASSERT_GE(topic.Header.RVData().ItemCount(), 1);
        const rv::TCustomRVItemInfo& first = topic.Header.RVData().GetItem(0);
        EXPECT_TRUE(first.StyleNo == rv::rvsTable || topic.Header.RVData().GetItemText(0) == "h");
    }
    // In the body's table the same holds; the body's own header still reads.
    TQZXML converter;
    Topic topic;
    EXPECT_FALSE(topic.Read(converter, "<topic><body><header><para>h</para></header><para><table><tr><td>"
                                       "<header><para>x</para></header></td></tr></table></para><body/>"
                                       "</body></topic>"));
    EXPECT_EQ(topic.Header.RVData().GetItemText(0), "h");
    // Two errors are expected: one for the header inside the body's table cell and one for the
    // body nested in the body.
    EXPECT_EQ(topic.Errors.size(), 2);
}

TEST(TopicXMLErrors, ATopicCutShortIsAReadError)
{
    const QByteArray whole = "<topic version=\"2\"><body><para>text</para></body></topic>";
    // The cuts end inside "</topic>" after 2 bytes are removed, right before "</topic>" at 8,
    // right before "</body>" at 15, and inside "</para>" at 18.
    for (const qsizetype end : {whole.size() - 2, whole.size() - 8, whole.size() - 15, whole.size() - 18}) {
        SCOPED_TRACE(whole.left(end).constData());
        TQZXML converter;
        Topic topic;
        EXPECT_FALSE(topic.Read(converter, whole.left(end)));
        EXPECT_EQ(topic.Errors.value(0), "The topic ends before its end tag.");
    }
    TQZXML converter;
    Topic topic;
    // Trailing bytes after the end tag do not make the read fail, and "<topic/>" reads as a whole
    // topic.
    EXPECT_TRUE(topic.Read(converter, whole + "<after"));
    EXPECT_EQ(topic.Text.RVData().GetItemText(0), "text");
    EXPECT_TRUE(topic.Read(converter, "<topic/>"));
}

TEST(TopicXMLReader, LengthsBeyondWhatADocumentHoldsAreClamped)
{
    // INT_MAX rounded down to a multiple of 15: 2147483647 / 15 = 143165576, and times 15 that
    // gives 2147483640.
    constexpr int largest = std::numeric_limits<int>::max() / 15 * 15;
    TQZXML converter;
    Topic topic;
    ASSERT_TRUE(topic.Read(
        converter, "<topic version=\"2\"><body><para><html-code width=\"300000000\" height=\"-300000000\">"
                   "<![CDATA[x]]></html-code><image src=\"p.png\"><imagemap><area shape=\"rect\" "
                   "coords=\"-300000000,0,300000000,300000000\" type=\"weblink\" href=\"h\"/></imagemap>"
                   "</image></para></body></topic>"));
    const auto& code = static_cast<const TQZLink&>(topic.Text.RVData().GetItem(0));
    // A width of 300000000 px is clamped to largest.
    EXPECT_EQ(code.Width(), largest);
    const auto& image = static_cast<const TQZLink&>(topic.Text.RVData().GetItem(1));
    ASSERT_TRUE(image.Hotspots && image.Hotspots->size() == 1);
    const TQZRVHotspot& hotspot = *image.Hotspots->front();
    // The hotspot's left and height are clamped to −largest and largest, while its width, spanning
    // from −300000000 to 300000000, is expected to stop at INT_MAX.
    EXPECT_EQ(hotspot.Left, -largest);
    EXPECT_EQ(hotspot.Width, std::numeric_limits<int>::max());
    EXPECT_EQ(hotspot.Height, largest);
}

TEST(TopicXMLWriter, AnEquationKeepsItsVerticalAlignmentOverSaves)
{
    const char* cases[] = {"middle", "text-top", "text-bottom"};
    for (const char* valign : cases) {
        SCOPED_TRACE(valign);
        QByteArray bytes = QByteArray("<topic version=\"2\"><body><para><equation align=\"left\" "
                                      "style=\"vertical-align:") +
                           valign + "\"><![CDATA[x]]></equation></para></body></topic>";
        // The alignment starts at baseline; the check after the loop shows that each given valign
        // reads as something else.
        rv::TRVVAlign first = rv::rvvaBaseline;
        // Three cycles, each reading what the previous one wrote, must give the same alignment
        // each time.
        for (int save = 0; save < 3; ++save) {
            TQZXML converter;
            Topic topic;
            ASSERT_TRUE(topic.Read(converter, bytes));
            const rv::TRVVAlign read = static_cast<const TQZLink&>(topic.Text.RVData().GetItem(0)).VAlign;
            if (save == 0)
                first = read;
            EXPECT_EQ(read, first) << save;
            bytes = topic.Write(converter);
        }
        EXPECT_NE(first, rv::rvvaBaseline);
    }
}

TEST(TopicXMLReader, AMacroLinkKeepsEveryLineOfItsHref)
{
    TQZXML converter;
    Topic topic;
    ASSERT_TRUE(topic.Read(converter,
                           "<topic version=\"2\"><body><para><link displaytype=\"text\" type=\"macro\" "
                           "href=\"run&#13;&#10;DISPLAY=1&#13;&#10;TITLE=x\">m<title>t</title></link>"
                           "</para></body></topic>"));
    TQZLinkRef link(topic.Text.RVData().GetItem(0));
    // The character references for CR and LF in href must survive as line breaks in the link data.
    EXPECT_EQ(link.DataValue(QString()), "run\r\nDISPLAY=1\r\nTITLE=x");
    EXPECT_EQ(link.ObjectDisplay(), odText);
    EXPECT_EQ(link.Title(), "t");
}

TEST(TopicXMLReader, LinkKindAndDisplayAreReadInAnyLetterCase)
{
    const struct
    {
        const char* type;
        const char* display;
        TQZObjectType kind;
        TQZObjectDisplay shown;
    } cases[] = {
        {"weblink", "text", otInternetLink, odText},
        {"WebLink", "Text", otInternetLink, odText},
        {"TOPICLINK", "BUTTON", otTopicLink, odButton},
        {"topiclink", "button", otTopicLink, odButton},
        {"FileLink", "Image", otFileLink, odPicture},
        // A Kelvin sign lowers to "k"; names that only begin alike are none.
        {"topiclin&#x212A;", "text", otTopicLink, odText},
        {"topiclinks", "buttons", otWinhelpMacro, odText},
    };
    for (const auto& c : cases) {
        TQZXML converter;
        Topic topic;
        // Only the case of type and displaytype changes between rows; the href and text stay the
        // same.
        ASSERT_TRUE(
            topic.Read(converter, QByteArray("<topic version=\"2\"><body><para><link displaytype=\"") +
                                      c.display + "\" type=\"" + c.type +
                                      "\" href=\"x\">l</link>"
                                      "</para></body></topic>"));
        TQZLinkRef link(topic.Text.RVData().GetItem(0));
        EXPECT_EQ(link.ObjectType(), c.kind) << c.type;
        EXPECT_EQ(link.ObjectDisplay(), c.shown) << c.display;
    }
}

TEST(TopicXMLReader, ALinkTagTakesPlainAndEncodedValuesAlike)
{
    TQZXML converter;
    Topic topic;
    // An ESC in a value is dropped, an empty value leaves its line out.
    ASSERT_TRUE(topic.Read(converter, "<topic version=\"2\"><body><para><link displaytype=\"text\" "
                                      "defaultstyle=\"False\" type=\"topiclink\" id=\"i1\" class=\"c&amp;d\" "
                                      "href=\"t&#233;\" anchor=\"a\x1B"
                                      "b\" target=\"\" domain=\"dom\">l</link></para></body></topic>"));
    const QChar esc(0x1B);
    // The tag is a packed list of NAME=value lines separated by ESC. DATA holds F, A and T in that
    // order; the empty target is left out, the ESC in the anchor is gone, and the class and href
    // come decoded.
    const QString expected = QStringLiteral("DISPLAY=%1").arg(odPlainText) + esc + "HTMLCLASS=c&d" + esc +
                             "ID=i1" + esc + QStringLiteral("TYPE=%1").arg(otTopicLink) + esc + "VALID=1" +
                             esc + "DATA=F=dom" + esc + "A=ab" + esc + QString::fromUtf8("T=t\u00E9");
    EXPECT_EQ(topic.Text.RVData().GetItem(0).Tag, expected);
}

TEST(TopicXMLReader, CellsWithoutATdHoldAnEmptyParagraph)
{
    TQZXML converter;
    Topic topic;
    ASSERT_TRUE(topic.Read(converter,
                           "<topic version=\"2\"><body><para><table rowcount=\"2\" colcount=\"3\"><tr>"
                           "<td colspan=\"2\"><para>a</para></td></tr></table></para></body></topic>"));
    const auto& table = dynamic_cast<const rv::TRVTableItemInfo&>(topic.Text.RVData().GetItem(0));
    EXPECT_EQ(table.Cells(0, 0)->GetItemText(0), "a");
    // Cell (0, 0) spans two columns, so (0, 1) has no cell data of its own.
    EXPECT_EQ(table.Cells(0, 1), nullptr);
    for (const auto& [row, col] : {std::pair{0, 2}, std::pair{1, 0}, std::pair{1, 1}, std::pair{1, 2}}) {
        // Cells never written, including the whole second row, each hold one empty item.
        ASSERT_EQ(table.Cells(row, col)->ItemCount(), 1) << row << col;
        EXPECT_TRUE(table.Cells(row, col)->GetItemText(0).isEmpty());
    }
}

TEST(TopicXMLReader, CellsWithAttributesAmongPlainOnesKeepTheirOwn)
{
    TQZXML converter;
    Topic topic;
    ASSERT_TRUE(topic.Read(converter,
                           "<topic version=\"2\"><body><para><table rowcount=\"2\" colcount=\"3\"><tr>"
                           "<td><para>a</para></td><td rowspan=\"2\" rotation=\"90\"><para>b</para></td>"
                           "<td><para>c</para></td></tr><tr><td><para>d</para></td><td><para>e</para></td>"
                           "</tr></table></para></body></topic>"));
    const auto& table = dynamic_cast<const rv::TRVTableItemInfo&>(topic.Text.RVData().GetItem(0));
    EXPECT_EQ(table.Cells(0, 1)->RowSpan, 2);
    EXPECT_EQ(table.Cells(0, 1)->Rotation, rv::rvrot90);
    // Cell (1, 1) is covered by the rowspan from above.
    EXPECT_EQ(table.Cells(1, 1), nullptr);
    const struct
    {
        int row;
        int col;
        const char* text;
    } plain[] = {{0, 0, "a"}, {0, 2, "c"}, {1, 0, "d"}, {1, 2, "e"}};
    for (const auto& cell : plain) {
        const rv::TRVTableCellData& data = *table.Cells(cell.row, cell.col);
        EXPECT_EQ(data.GetItemText(0), cell.text);
        // Plain cells next to the spanned, rotated one keep a span of 1 and no rotation.
        EXPECT_EQ(data.RowSpan, 1) << cell.text;
        EXPECT_EQ(data.Rotation, rv::rvrotNone) << cell.text;
    }
}

TEST(TopicXMLReader, ATableTagTakesItsIdAndClassAndIsTheSameWithoutOrWithEmptyOnes)
{
    const auto tableTag = [](const QByteArray& attributes) {
        TQZXML converter;
        Topic topic;
        EXPECT_TRUE(
            topic.Read(converter, "<topic version=\"2\"><body><para><table" + attributes +
                                      "><tr><td><para>a</para></td></tr></table></para></body></topic>"));
        return topic.Text.RVData().GetItemTag(0);
    };
    const QString named = tableTag(" id=\"t1\" styleclass=\"Grid\"");
    EXPECT_EQ(GetPackedTagValue(named, QStringLiteral("ID")), "t1");
    EXPECT_EQ(GetPackedTagValue(named, QStringLiteral("STYLECLASS")), "Grid");
    // Empty id and styleclass attributes give the same tag as no attributes at all.
    EXPECT_EQ(tableTag(""), tableTag(" id=\"\" styleclass=\"\""));
}

TEST(TopicXMLReader, TextAfterATableKeepsANoBreakSpaceAfterABlank)
{
    TQZXML converter;
    Topic topic;
    ASSERT_TRUE(topic.Read(converter,
                           "<topic version=\"2\"><body><para><table rowcount=\"1\" colcount=\"1\">"
                           "<tr><td><para>a</para></td></tr></table> &#160;b</para></body></topic>"));
    ASSERT_EQ(topic.Text.RVData().ItemCount(), 2);
    // The blank and the no-break space after the table both come out as plain blanks before b, in
    // one text item.
    EXPECT_EQ(topic.Text.RVData().GetItemText(1), QStringLiteral("  b"));
}

TEST(TopicXMLReader, ALinkTextInSeveralPiecesIsJoined)
{
    TQZXML converter;
    Topic topic;
    ASSERT_TRUE(topic.Read(converter, "<topic version=\"2\"><body><para><link displaytype=\"text\" "
                                      "type=\"weblink\" href=\"x\">one <!-- c -->two &amp; <!-- d -->three"
                                      "</link></para></body></topic>"));
    // Comments between pieces of the link text are dropped and the pieces joined, with &amp;
    // decoded.
    EXPECT_EQ(topic.Text.RVData().GetItemText(0), "one two & three");
}

TEST(TopicXMLWriter, APictureThatCannotBeSavedLeavesTheStreamEmpty)
{
    Topic topic;
    // A graphic item with no image data.
    auto picture = std::make_unique<rv::TRVGraphicItemInfo>();
    topic.Text.RVData().AddItem(std::move(picture));
    TQZXML converter;
    delphi::TMemoryStream stream;
    converter.OpenUTF8(stream);
    EXPECT_FALSE(converter.WriteTopic(topic.Record, QString()));
    // The failed write also makes CloseUTF8 fail, and nothing reaches the stream.
    EXPECT_FALSE(converter.CloseUTF8());
    EXPECT_EQ(stream.Size(), 0);
}

TEST(TopicXMLWriter, AZoomedLoadedImageWritesTheSizeItIsShownAt)
{
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QImage image(33, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    image.save(&png, "PNG");
    struct Case
    {
        const char* Scale;
        bool Loaded;
        const char* Size;
    };
    // 33 x 50% is 16.5, which rounds to the even 16.
    const Case cases[] = {{"50.00%", true, " width=\"16\" height=\"10\""},
                          {"100.00%", true, ""},
                          {"-50.00%", true, ""},
                          {"50.00%", false, ""}};
    for (const Case& test : cases) {
        TQZXML converter;
        Topic topic;
        ASSERT_TRUE(topic.Read(converter,
                               QByteArray("<topic version=\"2\"><body><para><image src=\"a.png\" scale=\"") +
                                   test.Scale + "\"></image></para></body></topic>"));
        auto& link = dynamic_cast<TQZLink&>(topic.Text.RVData().GetItem(0));
        ASSERT_NE(link.CurrentPicture(), nullptr);
        if (test.Loaded) {
            // Loading the 33 × 20 PNG gives the link's picture a real size to scale.
            ASSERT_TRUE(link.CurrentPicture()->LoadBitmapFromData(png.data()));
            link.PictureIsIcon = false;
        }
        const QByteArray written = topic.Write(converter);
        EXPECT_EQ(written.contains(" width="), *test.Size != 0) << test.Scale << ' ' << test.Loaded;
        if (*test.Size) {
            // When a size is written, it must follow the scale attribute directly.
            EXPECT_TRUE(written.contains(QByteArray("scale=\"50.00%\"") + test.Size))
                << written.toStdString();
        }
    }
}

TEST(TopicXMLWriter, AnEngineTableTakesItsCellBorderColourAndIsStyled)
{
    Topic topic;
    // One row of two cells; only the second cell gets a red border and bottom alignment.
    auto table = std::make_unique<rv::TRVTableItemInfo>(1, 2, &topic.Text.RVData());
    table->Cells(0, 1)->BorderColor = rv::RGBColor(0xFF, 0, 0);
    table->Cells(0, 1)->VAlign = rv::rvcBottom;
    rv::TRVTableItemInfo& added = *table;
    topic.Text.RVData().AddItem(std::move(table));
    TQZXML converter;
    // Writing changes the table itself: CellBorderWidth becomes one pixel in RV units and
    // BorderColor is taken from the red cell, as the checks below expect.
    const QByteArray written = topic.Write(converter);
    EXPECT_EQ(added.CellBorderWidth, PixelsToRVUnits(1));
    EXPECT_EQ(added.BorderColor, rv::RGBColor(0xFF, 0, 0));
    EXPECT_TRUE(written.contains("cell-border-width:1px; border-color:#ff0000;")) << written.toStdString();
    EXPECT_TRUE(written.contains("<td style=\"vertical-align:bottom;")) << written.toStdString();
}

TEST(TopicXMLWriter, AnOLEObjectItemHoldsItsPlaceAndSize)
{
    Topic topic;
    // An OLE item drawn custom, 40 × 30 pixels, with absolute-middle alignment.
    auto link = std::make_unique<TQZLink>(&topic.Text.RVData(), 0, QString());
    link->SetObjectType(otOLE);
    link->SetObjectDisplay(odCustomDraw);
    link->SetSize(PixelsToRVUnits(40), PixelsToRVUnits(30));
    link->VAlign = rv::rvvaAbsMiddle;
    topic.Text.RVData().AddItem(std::move(link));
    TQZXML converter;
    // The writer must give an empty embedded-olecontrol with its size in pixels and vertical-align
    // middle.
    EXPECT_TRUE(topic.Write(converter).contains(
        "<embedded-olecontrol width=\"40px\" height=\"30px\" spacing=\"0px\" style=\"vertical-align:middle\" "
        "type=\"xsd:base64Binary\" objectclass=\"TOleContainer\"></embedded-olecontrol>"));
}

// Wherever blanks fall in a run, every pair of them is written as a blank and a no-break
// space, and a lone blank as it is.
TEST(TopicXMLWriter, BlankPairsAnywhereInARunKeepTheirSecondBlank)
{
    // Runs from shorter than one step of the search to several steps long, in bytes as
    // written; letters beyond ASCII take two bytes each.
    for (const char* letters :
         {"ab", "abcdefg", "abcdefghijklmnopqrst", "abcdefghijklmnopqrstuvwxyzabcdefghijklm",
          "\u00E9\u00E0\u00FC\u00F6\u00E4\u00DF\u00E7\u00F1\u00E9\u00E0\u00FC\u00F6"}) {
        const QString word = QString::fromUtf8(letters);
        for (const int blanks : {1, 2, 3}) {
            for (int at = 0; at <= word.size(); ++at) {
                // The blanks go in at every position, both ends included.
                const QString text = QString(word).insert(at, QString(blanks, u' '));
                Topic topic;
                topic.Text.RVData().AddItem(std::make_unique<rv::TRVTextItemInfo>(0, text));
                TQZXML converter;
                // QByteArray::replace works left to right without overlap: "   " becomes " &#160;
                // ", "  " becomes " &#160;", and a single blank stays. The run is expected between
                // the > of its start tag and the next </.
                const QByteArray expected = ">" + text.toUtf8().replace("  ", " &#160;") + "</";
                EXPECT_TRUE(topic.Write(converter).contains(expected))
                    << word.size() << " " << blanks << " " << at;
            }
        }
    }
}

TEST(TopicXMLWriter, RawValuesCannotBreakTheirAttribute)
{
    // The quote, < and & are escaped; > is left as it is.
    EXPECT_EQ(EncodeRawXMLValue(QStringLiteral("a\"b<c&d>")), QByteArray("a&quot;b&lt;c&amp;d>"));
}

TEST(TopicXMLWriter, IdsAndClassesOfTablesAndLinksAreEscapedInTheirStartTags)
{
    const QByteArray written =
        RoundTrip("<topic version=\"2\"><body><para><table id=\"t&amp;1\" styleclass=\"Grid &lt;x&gt;\" "
                  "rowcount=\"1\" colcount=\"1\"><tr><td><para>a</para></td></tr></table></para>"
                  "<para><link id=\"l&quot;1\" class=\"c&amp;d\" displaytype=\"text\" defaultstyle=\"true\" "
                  "type=\"topiclink\" href=\"t\">b</link></para></body></topic>");
    EXPECT_TRUE(written.contains("<table id=\"t&amp;1\" styleclass=\"Grid &lt;x&gt;\" rowcount=\"1\" "
                                 "colcount=\"1\">"))
        << written.constData();
    EXPECT_TRUE(written.contains("<link id=\"l&quot;1\" class=\"c&amp;d\" displaytype=\"text\""))
        << written.constData();
}

TEST(TopicXMLSelection, AOneItemSelectionMapsToItsXMLAndBack)
{
    TQZXML converter;
    TQZStyleClassCollection classes;
    FillDefaultStyles(converter, classes);
    Topic topic;
    ASSERT_TRUE(
        topic.Read(converter, QByteArray("<topic version=\"2\"><body><para styleclass=\"Normal\">ab"
                                         "<text styleclass=\"Heading1\">cd</text>ef</para></body></topic>")));
    // Item 2 is the run "ef" that follows the Heading1 run.
    rv::TCustomRVItemInfo* item = &topic.Text.RVData().GetItem(2);
    TQZXmlTopicSelectionRecord selection;
    selection.RVStartItem = item;
    selection.RVEndItem = item;
    converter.TopicSelectionRec = &selection;
    // The first three bytes of the writer's output are dropped before the offsets are compared
    // with the written text.
    const QString written = QString::fromUtf8(topic.Write(converter).mid(3));
    const QString element = QStringLiteral("ef");
    // "</text>" is 7 characters long, so the selection must start right at the e.
    EXPECT_EQ(selection.XMLSelStart, written.indexOf(QLatin1String("</text>ef")) + 7);
    // The length is that of the selected text, 2.
    EXPECT_EQ(selection.XMLSelLength, element.size());

    TQZXmlTopicSelectionRecord back;
    // Only the start offset is given when reading back.
    back.XMLSelStart = selection.XMLSelStart;
    converter.TopicSelectionRec = &back;
    Topic again;
    ASSERT_TRUE(again.Read(converter, written.toUtf8()));
    // Reading maps the offset to the body document and to the item that starts there.
    EXPECT_EQ(back.FocusRichview, &again.Text);
    ASSERT_NE(back.RVStartItem, nullptr);
    EXPECT_EQ(back.RVStartItem->GetText(), QStringLiteral("ef"));
}

TEST(TopicXMLFormat, ValueForms)
{
    // Tab, CR and LF are dropped, and so are blanks that follow them or another blank: "a \t b\r\n
    // c" gives "a bc".
    EXPECT_EQ(CollapseWhiteSpace(QStringLiteral("a \t b\r\n c"), false), QStringLiteral("a bc"));
    // An empty text with the flag set gives a single blank.
    EXPECT_EQ(CollapseWhiteSpace(QString(), true), QStringLiteral(" "));
    // A no-break space after a blank becomes a second plain blank and is not merged.
    EXPECT_EQ(CollapseWhiteSpace(QStringLiteral("a ") + QChar(0xA0) + QStringLiteral("b"), false),
              QStringLiteral("a  b"));
    // ]]> is broken up by escaping its >.
    EXPECT_EQ(EscapeCDataEnd(QStringLiteral("x]]>y")), QStringLiteral("x]]&gt;y"));
    const QString markup = QStringLiteral("<a b='c'>&\"\u00E9\U0001F600");
    const QString escaped = QStringLiteral("&lt;a b=&apos;c&apos;&gt;&amp;&quot;\u00E9\U0001F600");
    EXPECT_EQ(EncodeXMLText(markup), escaped);
    EXPECT_EQ(EncodeXMLTextUTF8(markup), escaped.toUtf8());
    // The byte variant passes 0xE9 through unchanged and escapes the five markup characters.
    EXPECT_EQ(EncodeXMLTextA(QByteArray("\xE9<&\"'>")), QByteArray("\xE9&lt;&amp;&quot;&apos;&gt;"));
    // Colours are written as lowercase hex.
    EXPECT_EQ(XMLColor(rv::RGBColor(0xAB, 0x01, 0xFF)), QByteArray("#ab01ff"));
    EXPECT_EQ(XMLScale(100), QByteArray("100.00%"));
    EXPECT_EQ(FormatFloatDot(2, 5), QByteArray("5.00"));
}

// Plain text is escaped eight units at a time, short texts and the end of a text in blocks
// that overlap what was written: a character to escape or encode must be found at any place
// of a text of any length, and what stands around it must come out once.
TEST(TopicXMLFormat, UTF8EscapingFindsEveryCharacterAtAnyPlace)
{
    for (const QString& special :
         {QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("&"), QStringLiteral("'"),
          QStringLiteral("\""), QStringLiteral("#"), QStringLiteral("\u00E9"), QStringLiteral("\u20AC\u00E9"),
          QStringLiteral("\U0001F600")}) {
        for (int size = 0; size <= 20; ++size) {
            for (int before = 0; before <= size; ++before) {
                const QString text = QString(before, u'a') + special + QString(size - before, u'b');
                // The UTF-8 encoder must give exactly the UTF-8 form of the QString encoder's
                // result, with the special text at every offset of texts up to 22 units long.
                EXPECT_EQ(EncodeXMLTextUTF8(text), EncodeXMLText(text).toUtf8()) << qPrintable(text);
            }
        }
    }
    // An empty input gives a null array, not just an empty one.
    EXPECT_TRUE(EncodeXMLTextUTF8(QString()).isNull());
}

// Unpaired surrogates are written as "?", wherever they stand in a run of other characters.
TEST(TopicXMLFormat, UTF8EscapingWritesUnpairedSurrogatesAsQuestionMarks)
{
    const QChar high(0xD83D);
    const QChar low(0xDE00);
    // A lone high surrogate before ASCII letters becomes "?".
    EXPECT_EQ(EncodeXMLTextUTF8(QStringLiteral("ab") + high + QStringLiteral("cdefghij")),
              QByteArray("ab?cdefghij"));
    // A lone low surrogate after a two-byte letter becomes "?", and the < after it is still
    // escaped.
    EXPECT_EQ(EncodeXMLTextUTF8(QStringLiteral("ab\u00E9") + low + QStringLiteral("<")),
              QByteArray("ab\xC3\xA9?&lt;"));
    // A lone high surrogate at the very end, after eight units, becomes "?".
    EXPECT_EQ(EncodeXMLTextUTF8(QStringLiteral("abcdefgh") + high), QByteArray("abcdefgh?"));
}

// Runs are looked at eight units at a time, and after a change the rest moves a block at
// a time: a change must be found wherever it falls, and a blank that begins a block must
// still see the white space before it.
TEST(TopicXMLFormat, CollapsingFindsWhiteSpaceAnywhereInARun)
{
    const QString noBreak(QChar(0xA0));
    const std::pair<QString, QString> cases[] = {
        {QString(QChar(0)), QString()},
        {QStringLiteral("\t"), QString()},
        {QStringLiteral("\r"), QString()},
        {QStringLiteral("\n"), QString()},
        {QStringLiteral("  "), QStringLiteral(" ")},
        {QStringLiteral("\t "), QString()},
        {QStringLiteral(" \t"), QStringLiteral(" ")},
        {QStringLiteral(" ") + noBreak, QStringLiteral("  ")},
        {noBreak + QStringLiteral(" "), noBreak + QStringLiteral(" ")},
    };
    for (const auto& [special, kept] : cases) {
        for (int before = 0; before <= 17; ++before) {
            // The special text sits at offsets 0 to 17, within 20 letters.
            const QString text = QString(before, u'a') + special + QString(20 - before, u'b');
            const QString expected = QString(before, u'a') + kept + QString(20 - before, u'b');
            EXPECT_EQ(CollapseWhiteSpace(text, false), expected) << before;
        }
    }
}

// A text piece's white space is collapsed only where its decoding saw some to collapse:
// wherever blanks, line ends, tabs and no-break spaces stand, written or as references,
// the result must be the one of collapsing the whole text.
TEST(TopicXMLFormat, CollapsedTextOfAPieceMatchesCollapsingItsText)
{
    const QByteArray fragments[] = {
        "a",    "Some text, 16 b.", " ",        "  ",    "\t",   "\r\n    ", "&#32;",
        "&#9;", "&#160;",           "\xC2\xA0", "&amp;", "\x0B", "\xC3\xA9"};
    SeededRandom random(7);
    for (int round = 0; round < 3000; ++round) {
        QByteArray value;
        // Each value is made of 1 to 8 random fragments.
        for (size_t part = 1 + random.index(8); part > 0; --part)
            value += fragments[random.index(std::size(fragments))];
        // Every other input ends with the text, so that no block can be read past it.
        xml::Tokenizer parser;
        parser.setInput("<t>" + value + (round % 2 ? "</t>" : ""));
        ASSERT_TRUE(parser.next());
        // The first step reads the start tag and the second the text token that follows it.
        ASSERT_TRUE(parser.next());
        // Every third round asks for a blank when the result is empty.
        const bool blankIfEmpty = round % 3 == 0;
        EXPECT_EQ(CollapsedText(parser, blankIfEmpty), CollapseWhiteSpace(parser.text(), blankIfEmpty))
            << value.toHex().constData();
    }
}

// A text shared with another is collapsed in a copy of its own.
TEST(TopicXMLFormat, CollapsingLeavesASharedTextAsItWas)
{
    const QString original = QStringLiteral("a\tb  c");
    QString shared = original;
    EXPECT_EQ(CollapseWhiteSpace(shared, false), QStringLiteral("ab c"));
    // shared and original hold the same data until one is changed; both must stay unchanged after
    // collapsing.
    EXPECT_EQ(shared, QStringLiteral("a\tb  c"));
    EXPECT_EQ(original, QStringLiteral("a\tb  c"));
}

// Short values are read in words that may overlap: a byte that is no plain ASCII must be
// found at every place of every length, and its neighbours in the code table must not be.
TEST(TopicXMLFormat, PlainASCIIFindsAnAmpersandOrAHighByteAnywhere)
{
    for (qsizetype size = 0; size <= 40; ++size) {
        const QByteArray plain(size, 'a');
        // Plain a's of every length from 0 to 40 are plain ASCII.
        EXPECT_TRUE(IsPlainASCII(plain)) << size;
        for (qsizetype at = 0; at < size; ++at) {
            for (const auto& [byte, isPlain] :
                 {std::pair{'&', false}, std::pair{'\x80', false}, std::pair{'\xFF', false},
                  std::pair{'\xA6', false}, std::pair{'%', true}, std::pair{'\'', true},
                  std::pair{'\x7F', true}, std::pair{'\0', true}}) {
                QByteArray changed = plain;
                changed[at] = byte;
                EXPECT_EQ(IsPlainASCII(changed), isPlain) << size << " " << at << " " << int(quint8(byte));
            }
        }
    }
}

// Counted sixteen bytes at a time, each lane counting up to 255 blocks: every length must
// still count what the decoder gives, wherever the sequences fall.
TEST(TopicXMLFormat, UTF16LengthOfUTF8MatchesTheDecoder)
{
    // Sixteen bytes of one-, two-, four- and three-byte sequences: each lane of a block
    // sees the same kind of byte in every block.
    const QString piece = QStringLiteral("ab\u00E9c\U0001F600\u20ACdefg");
    // 2000 pieces of 16 bytes, 32000 bytes in all.
    const QByteArray bytes = piece.repeated(2000).toUtf8();
    // The counts 254, 255, 256 and 510 fall around the points where a lane's count of 255 blocks
    // runs out.
    for (const int pieces : {0, 1, 2, 254, 255, 256, 510, 1999}) {
        // Lengths that end after each character of the piece.
        for (const int end : {0, 1, 2, 4, 5, 9, 12, 13, 16}) {
            // Within a piece, a and b end at bytes 1 and 2, é at 4, c at 5, the emoji at 9, € at
            // 12, and d to g at 13 to 16.
            const QByteArray part = bytes.first(16 * pieces + end);
            EXPECT_EQ(Utf16Length(part), QString::fromUtf8(part).size()) << part.size();
        }
    }
}

// Runs of ASCII are skipped four blocks at a time: other characters between them, at any
// offset and in any number of blocks, must still be counted.
TEST(TopicXMLFormat, UTF16LengthCountsCharactersBetweenASCIIRuns)
{
    for (const int run : {0, 1, 15, 16, 47, 63, 64, 65, 100, 130}) {
        // Each piece is run ASCII bytes followed by 2 + 4 + 3 = 9 bytes of other characters.
        const QByteArray piece = (QString(run, u'a') + QStringLiteral("\u00E9\U0001F600\u20AC")).toUtf8();
        const QByteArray bytes = piece.repeated(600);
        // Ends after the ASCII run of a piece, and at the end.
        for (const int pieces : {0, 1, 3, 255, 599, 600}) {
            // The length is clamped to the whole array, because pieces * size + run passes its end
            // at 600 pieces whenever run is above 0.
            const QByteArray part = bytes.first(std::min(pieces * piece.size() + run, bytes.size()));
            EXPECT_EQ(Utf16Length(part), QString::fromUtf8(part).size()) << run << " " << part.size();
        }
    }
}

} // namespace
