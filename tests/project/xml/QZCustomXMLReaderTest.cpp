/*
 * Tests TQZCustomXMLReader by parsing small documents with a reader that records each start, end
 * and empty tag and each non-blank text, followed by the name of the XML source it belongs to. The
 * fixture sends the main source's file access to an in-memory store, so xi:include targets are
 * read from the store's map of files, and it captures the log hook's messages. The tests cover the
 * tree of sources built from includes, includes that are refused, include cycles, the include
 * event, stopping, filters, capture of raw element data, scanner copies (byte order mark, edit
 * stamps, exact round trips), attribute conversions, malformed input and recovery after an
 * exception.
 */
#include "tests/support/InMemoryStore.h"

#include "core/QZHooks.h"
#include "core/delphi/MemoryStream.h"
#include "platform/clock/Clock.h"
#include "platform/user/User.h"
#include "project/xml/QZCustomXMLReader.h"
#include "project/xml/QZFileItem.h"
#include "project/xml/QZXMLSourceEnvironment.h"
#include "project/xml/QZXmlVocabulary.h"

#include <QFile>
#include <QStringEncoder>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Writes down every piece it is given, with the source it belongs to.
class RecordingReader : public TQZCustomXMLReader
{
public:
    using TQZCustomXMLReader::TQZCustomXMLReader;
    // Each entry reads "kind name @source"; the source part is present only when the reader has
    // one.
    QStringList Events;
    // The element ID at which to call StopParsing; 0 turns this off.
    quint32 StopAfter = 0;

protected:
    void HandleTag(xml::Tokenizer& AParser) override
    {
        // Indexed by the tokenizer's piece kind: only entries 3 to 5 name a kind (start, end,
        // empty), and any other kind gives an empty prefix.
        static const char* kinds[] = {"", "", "", "start", "end", "empty"};
        QString entry = QString::fromLatin1(kinds[int(AParser.kind())]) + QLatin1Char(' ') +
                        QString::fromUtf8(AParser.name());
        if (XMLSource())
            entry += QStringLiteral(" @") + XMLSource()->Name();
        Events << entry;
        // Checking for a nonzero StopAfter keeps the default of 0 from matching an element whose
        // ID is 0.
        if (AParser.elementID() == StopAfter && StopAfter != 0)
            StopParsing();
    }
    void HandleText(xml::Tokenizer& AParser) override
    {
        // Text that is only whitespace, such as the space between tags, is dropped.
        const QString text = AParser.text().trimmed();
        if (!text.isEmpty())
            Events << QStringLiteral("text ") + text;
    }
};

// Captures the log hook's reports for one test.
class LogCapture
{
public:
    LogCapture()
    {
        // The hook is global; each message is recorded as "kind text", and the two trailing byte
        // arguments are ignored.
        QZLogMessageHook = [this](void*, int kind, const QString& text, quint8, quint8) {
            Messages << QString::number(kind) + QLatin1Char(' ') + text;
        };
    }
    // Clearing the hook keeps later code from writing into a destroyed capture.
    ~LogCapture() { QZLogMessageHook = nullptr; }
    QStringList Messages;
};

class QZCustomXMLReaderTest : public ::testing::Test
{
protected:
    QZCustomXMLReaderTest()
    {
        // Reads, existence checks and renames through the main source go to the store; the file
        // name gives that source a file to resolve includes against.
        store.ApplyAccessMethods(environment.MainXMLSource()->FileAccess());
        environment.MainXMLSource()->SetFileName("project.qzxp");
    }

    bool Read(RecordingReader& reader, const QByteArray& document)
    {
        // Binding the reader to the main source before parsing is what puts "@project" on
        // top-level events.
        reader.SetXMLSource(environment.MainXMLSource());
        delphi::TMemoryStream stream(document);
        return reader.ParseStream(stream);
    }

    InMemoryStore store;
    TQZXMLSourceEnvironment environment{"project"};
    LogCapture log;
};

// Sends the scanner's output into a memory stream and returns the bytes written; the parse result
// itself is ignored.
QByteArray scannerCopy(TQZCustomXMLReader& reader, const QByteArray& input)
{
    delphi::TMemoryStream result;
    reader.SetScannerResult(&result);
    delphi::TMemoryStream stream(input);
    reader.ParseStream(stream);
    return result.Memory();
}

} // namespace

// The included files are read depth first at the point of each include: styles.xml is read inside
// config.xml before config.xml's own variables element.
TEST_F(QZCustomXMLReaderTest, NestedIncludesAreReadDepthFirstIntoASourceTree)
{
    store.Files.insert("config.xml", "<config><xi:include href=\"./styles/styles.xml\" parse=\"xml\"/>"
                                     "<variables/></config>");
    store.Files.insert("styles/styles.xml", "<styleclasses><styleclass name=\"a\"/></styleclasses>");
    store.Files.insert("Maps/toc.xml", "<map><topicref/></map>");
    RecordingReader reader;
    ASSERT_TRUE(Read(reader,
                     "<?xml version=\"1.0\"?><helpproject>"
                     "<xi:include href=\"config.xml\" parse=\"XML\"/>"
                     "<xi:include href=\"Maps/toc.xml\" parse=\"xml\"/><project-files/></helpproject>"));
    EXPECT_EQ(
        reader.Events,
        QStringList({"start helpproject @project", "start config @config.xml",
                     "start styleclasses @styles/styles.xml", "empty styleclass @styles/styles.xml",
                     "end styleclasses @styles/styles.xml", "empty variables @config.xml",
                     "end config @config.xml", "start map @Maps/toc.xml", "empty topicref @Maps/toc.xml",
                     "end map @Maps/toc.xml", "empty project-files @project", "end helpproject @project"}));
    TQZXMLSource& main = *environment.MainXMLSource();
    // Each include becomes a child of the source that included it. The relative href
    // "./styles/styles.xml" ends up named "styles/styles.xml", split into path "styles/" and file
    // name "styles.xml". The upper-case parse="XML" is also followed.
    ASSERT_EQ(main.Count(), 2);
    EXPECT_EQ(main.Items(0)->Name(), "config.xml");
    EXPECT_EQ(main.Items(0)->Items(0)->Name(), "styles/styles.xml");
    EXPECT_EQ(main.Items(0)->Items(0)->FilePath(), "styles/");
    EXPECT_EQ(main.Items(0)->Items(0)->FileName(), "styles.xml");
    EXPECT_EQ(main.Items(1)->Name(), "Maps/toc.xml");
    TQZFileItem* toc = main.FindFile("Maps/toc.xml");
    ASSERT_NE(toc, nullptr);
    EXPECT_EQ(toc->FileType(), qzftXMLSource);
    EXPECT_EQ(toc->CheckSum(), InMemoryStore::CheckSumOf("<map><topicref/></map>"));
    EXPECT_EQ(reader.XMLSource(), &main);
    // After the read the reader is back on the main source at depth 0.
    EXPECT_EQ(reader.ParsingDepth(), 0);
    EXPECT_TRUE(log.Messages.isEmpty());
}

TEST_F(QZCustomXMLReaderTest, IncludesThatCannotOrMayNotBeFollowed)
{
    store.Files.insert("a.xml", "<map/>");
    RecordingReader reader;
    Read(reader, "<helpproject>"
                 "<xi:include href=\"missing.xml\" parse=\"xml\"/>"
                 "<xi:include href=\"a.xml\" parse=\"text\"/>"
                 "<xi:include parse=\"xml\"/>"
                 "<xi:include href=\"a.xml\" parse=\"xml\"></xi:include>"
                 "<xi:include href=\"../outside.xml\" parse=\"xml\"/>"
                 "<xi:include href=\"/etc/passwd\" parse=\"xml\"/>"
                 "<xi:include href=\"C:\\secret.xml\" parse=\"xml\"/>"
                 "<xi:include href=\"\\\\server\\share\\x.xml\" parse=\"xml\"/>"
                 "<title>after</title></helpproject>");
    // Only the include written with an end tag is reported, as ordinary start and end tags; the
    // self-closing includes produce no events, whether or not they were followed, and parsing goes
    // on to the title.
    EXPECT_EQ(reader.Events, QStringList({"start helpproject @project", "start xi:include @project",
                                          "end xi:include @project", "start title @project", "text after",
                                          "end title @project", "end helpproject @project"}));
    // A missing file, a path leaving the project, and absolute, drive and network paths are each
    // logged as code 3000. A parse="text" include and one without an href are skipped without a
    // message.
    EXPECT_EQ(log.Messages, QStringList({"3000 Include missing.xml could not be referenced!",
                                         "3000 Include ../outside.xml could not be referenced!",
                                         "3000 Include /etc/passwd could not be referenced!",
                                         "3000 Include C:\\secret.xml could not be referenced!",
                                         "3000 Include \\\\server\\share\\x.xml could not be referenced!"}));
    // Paths outside the project are refused before any read is tried from the store.
    EXPECT_FALSE(store.Log.contains("read ../outside.xml"));
    EXPECT_FALSE(store.Log.filter("passwd").size());
}

TEST_F(QZCustomXMLReaderTest, IncludeNamesKeepEveryCharacter)
{
    const QString name = QStringLiteral("Th\u00e8mes/\u03a9\u4e2d.xml");
    store.Files.insert(name, "<map/>");
    RecordingReader reader;
    Read(reader, "<helpproject><xi:include href=\"" + name.toUtf8() + "\" parse=\"xml\"/></helpproject>");
    EXPECT_TRUE(reader.Events.contains(QStringLiteral("empty map @") + name));
    EXPECT_TRUE(store.Log.contains(QStringLiteral("read ") + name));
    // The non-ASCII name reaches the store read, the event and the source's file name unchanged.
    EXPECT_EQ(environment.MainXMLSource()->Items(0)->FileName(), QStringLiteral("\u03a9\u4e2d.xml"));
}

TEST_F(QZCustomXMLReaderTest, AFileThatIncludesItselfIsReadOnce)
{
    store.Files.insert("a.xml", "<map><xi:include href=\"b.xml\" parse=\"xml\"/></map>");
    store.Files.insert("b.xml", "<map><xi:include href=\"A.xml\" parse=\"xml\"/></map>");
    RecordingReader reader;
    Read(reader, "<helpproject><xi:include href=\"a.xml\" parse=\"xml\"/></helpproject>");
    EXPECT_EQ(reader.Events,
              QStringList({"start helpproject @project", "start map @a.xml", "start map @b.xml",
                           "end map @b.xml", "end map @a.xml", "end helpproject @project"}));
    // "A.xml" matches a.xml, which is still being read, regardless of case, so the cycle is broken
    // at b.xml and logged.
    EXPECT_EQ(log.Messages, QStringList({"3000 Include A.xml could not be referenced!"}));
}

TEST_F(QZCustomXMLReaderTest, AnIncludeStreamFromTheEventIsReadInsteadOfTheSource)
{
    store.Files.insert("sub/toc.xml", "<other/>");
    RecordingReader reader;
    // The handler receives the normalized name: the leading ".\" is removed and the backslash
    // treated as a separator, so ".\sub/toc.xml" becomes "sub/toc.xml".
    reader.OnReadInclude = [&](TQZCustomXMLReader&, const QString& name) {
        EXPECT_EQ(name, "sub/toc.xml");
        return std::make_unique<delphi::TMemoryStream>(QByteArray("<map/>"));
    };
    Read(reader, "<helpproject><xi:include href=\".\\sub/toc.xml\" parse=\"xml\"/></helpproject>");
    EXPECT_TRUE(reader.Events.contains("empty map @sub/toc.xml"));
    // The stream returned by the event is parsed in place of the store's content for that file.
    EXPECT_FALSE(reader.Events.contains("empty other @sub/toc.xml"));
}

TEST_F(QZCustomXMLReaderTest, StoppingInsideAnIncludeEndsTheWholeRead)
{
    store.Files.insert("a.xml", "<map><title>x</title><topicref/></map>");
    RecordingReader reader;
    reader.StopAfter = xe::Title;
    Read(reader, "<helpproject><xi:include href=\"a.xml\" parse=\"xml\"/><project-files/></helpproject>");
    // Stopping inside the included file also ends the outer document: no end tags follow and
    // project-files is never reached.
    EXPECT_EQ(reader.Events,
              QStringList({"start helpproject @project", "start map @a.xml", "start title @a.xml"}));
}

TEST(QZCustomXMLReader, AFilterReportsOnlyItsElementsAndIncludes)
{
    RecordingReader reader;
    reader.FilterAddID(xe::Title, true);
    // Adding the same ID twice leaves a single filter entry.
    reader.FilterAddID(xe::Title, true);
    EXPECT_EQ(reader.FilterTags().size(), 1u);
    reader.ParseString("<topic><title>T</title><include/><para>p</para></topic>");
    // The filter suppresses the topic and para tags, while text is still passed to HandleText
    // whatever element it is in.
    EXPECT_EQ(reader.Events, QStringList({"start title", "text T", "end title", "empty include", "text p"}));
    EXPECT_EQ(reader.TagStack().Count(), 0);
}

TEST(QZCustomXMLReader, RawDataCapturesOneElementWithItsMarkup)
{
    // The element ID given to the constructor selects the element to capture as raw data.
    RecordingReader reader(xe::Body);
    delphi::TMemoryStream stream(QByteArray("<topic><body><para a=\"1\">x &amp; y<br/></para>"
                                            "<body>inner</body></body><title>t</title></topic>"));
    reader.ParseStream(stream);
    // The first body is captured with its markup unchanged, including attributes, the entity and
    // the nested body.
    EXPECT_EQ(reader.RawData(), "<body><para a=\"1\">x &amp; y<br/></para><body>inner</body></body>");
    EXPECT_EQ(reader.Events,
              QStringList({"start topic", "end para", "start title", "text t", "end title", "end topic"}));
    reader.Events.clear();
    // ParseRawData parses the captured markup again, so the events begin at the body element
    // itself.
    reader.ParseRawData();
    EXPECT_EQ(reader.Events.first(), "start body");
}

TEST(QZCustomXMLReader, ScannerCopyKeepsTheInputsMark)
{
    const QString document = QStringLiteral("<topic><title>Gr\u00fc\u00df</title></topic>");
    QStringEncoder utf16(QStringConverter::Utf16LE);
    const QByteArray utf16Body = utf16.encode(document);
    struct Case
    {
        QByteArray input;
        QByteArray copy;
        xml::ByteOrderMark bom;
    };
    // A UTF-16LE input with its mark is copied as it is. UTF-8 without a mark gets one added, and
    // UTF-8 with a mark keeps it, so BOM() reports Utf8 in both cases.
    const Case cases[] = {
        {"\xFF\xFE" + utf16Body, "\xFF\xFE" + utf16Body, xml::ByteOrderMark::Utf16LE},
        {document.toUtf8(), "\xEF\xBB\xBF" + document.toUtf8(), xml::ByteOrderMark::Utf8},
        {"\xEF\xBB\xBF" + document.toUtf8(), "\xEF\xBB\xBF" + document.toUtf8(), xml::ByteOrderMark::Utf8},
    };
    for (const Case& c : cases) {
        TQZCustomXMLReader reader;
        EXPECT_EQ(scannerCopy(reader, c.input), c.copy);
        EXPECT_EQ(reader.BOM(), c.bom);
    }
}

TEST(QZCustomXMLReader, AScannerCopyOfATopicStampsOnlyTheRoot)
{
    platform::user::setUserNameOverride(QStringLiteral("editor"));
    // With the offset of 7200 seconds, the stamp is written as +02:00, and the 45 ms appear as
    // .045.
    platform::clock::setNowOverride(QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30, 45), QTimeZone(7200)));
    TQZCustomXMLReader reader;
    const QByteArray copy = scannerCopy(reader, "<topic lasteditedby=\"old\" modified=\"x\" status=\"s\">"
                                                "<topic lasteditedby=\"inner\"/></topic>");
    // The overrides are reset before the checks, so a failing check cannot leave them set for
    // other tests.
    platform::user::setUserNameOverride(std::nullopt);
    platform::clock::setNowOverride(std::nullopt);
    // Only the root topic is stamped: its lasteditedby and modified are rewritten and status is
    // kept, while the nested topic keeps lasteditedby="inner".
    EXPECT_EQ(copy, "\xEF\xBB\xBF<topic lasteditedby=\"editor\" modified=\"2024-05-01T10:20:30.045+02:00\" "
                    "status=\"s\"><topic lasteditedby=\"inner\"/></topic>");

    TQZCustomXMLReader plain;
    plain.SetApplyLastEditedOnWrite(false);
    // With stamping turned off the only change is the added UTF-8 mark.
    EXPECT_EQ(scannerCopy(plain, "<topic lasteditedby=\"old\"/>"),
              "\xEF\xBB\xBF<topic lasteditedby=\"old\"/>");
}

namespace {

// Takes every CDATA section itself and writes it back, as a converter of captions does.
class CDataRewritingReader : public TQZCustomXMLReader
{
public:
    int Rewritten = 0;

protected:
    // Returning without Handled leaves every other piece to the default copy; a CDATA piece is
    // written here, and Handled keeps it from being written twice.
    void HandleScannerPiece(xml::Tokenizer& AParser, bool& Handled) override
    {
        if (AParser.kind() != xml::PieceKind::CData)
            return;
        ScannerWriter()->writeCData(AParser.text());
        ++Rewritten;
        Handled = true;
    }
};

} // namespace

TEST(QZCustomXMLReader, AScannerPassCopiesATopicByteForByte)
{
    // Mark, CR LF, entities, CDATA and empty elements of every kind.
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/topic/xml/roundtrip/v2_every_element.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray topic = file.readAll();
    // The file must contain CR LF and CDATA, or the round trip would not test them.
    ASSERT_TRUE(topic.contains("\r\n") && topic.contains("<![CDATA["));

    TQZCustomXMLReader plain;
    plain.SetApplyLastEditedOnWrite(false);
    EXPECT_EQ(scannerCopy(plain, topic), topic);

    CDataRewritingReader rewriting;
    rewriting.SetApplyLastEditedOnWrite(false);
    // Writing CDATA through ScannerWriter gives the same bytes as the default copy, and the
    // handler runs once per CDATA section.
    EXPECT_EQ(scannerCopy(rewriting, topic), topic);
    EXPECT_EQ(rewriting.Rewritten, topic.count("<![CDATA["));
}

TEST(QZCustomXMLReader, AttributeConversions)
{
    TQZCustomXMLReader reader;
    xml::Tokenizer parser;
    parser.setInput("<topic translate=\"yes\" status=\"TRUE\" class=\"1\" level=\" 42 \" id=\"9000000000\" "
                    "href=\"x1\" modified=\"2024-05-01\" build=\"2024-05-01T10:20:30.500Z\" "
                    "template=\"2024-13-01\" media=\"2024-05-01T10:20:ab.cdeZ\" "
                    "width=\"2024-05-01T+9: 5:00Z\"/>");
    parser.next();
    // "yes" does not read as true: the result is false even with a default of true. "TRUE" reads
    // as true whatever the case, and "1" reads as false.
    EXPECT_FALSE(reader.RetrieveAttributeBoolean(parser, xa::Translate, true));
    EXPECT_TRUE(reader.RetrieveAttributeBoolean(parser, xa::Status, false));
    EXPECT_FALSE(reader.RetrieveAttributeBoolean(parser, xa::Class, true));
    // The title attribute is absent, so the default is returned.
    EXPECT_TRUE(reader.RetrieveAttributeBoolean(parser, xa::Title, true));
    // The surrounding spaces of " 42 " are ignored, while "x1" is not a number and gives the
    // default.
    EXPECT_EQ(reader.RetrieveAttributeInteger(parser, xa::Level, 0), 42);
    EXPECT_EQ(reader.RetrieveAttributeInteger(parser, xa::Href, -1), -1);
    EXPECT_EQ(reader.RetrieveAttributeInt64(parser, xa::Id, 0), 9000000000LL);
    EXPECT_EQ(reader.RetrieveAttributeValue(parser, xa::Name, "none"), "none");
    const double day = delphi::EncodeDate(2024, 5, 1);
    // A date without a time gives midnight of that day.
    EXPECT_DOUBLE_EQ(reader.RetrieveAttributeDateTime(parser, xa::Modified, -1), day);
    EXPECT_DOUBLE_EQ(reader.RetrieveAttributeDateTime(parser, xa::Build, -1),
                     day + (10 * 3600 + 20 * 60 + 30.5) / 86400.0);
    // "10:20:ab.cde" keeps hour and minute and drops the unreadable seconds, giving 10:20.
    EXPECT_DOUBLE_EQ(reader.RetrieveAttributeDateTime(parser, xa::Media, -1), day + (10 * 60 + 20) / 1440.0);
    // "+9: 5:00" reads as 09:05; the out-of-range month 13 in template, and the missing name, give
    // the default.
    EXPECT_DOUBLE_EQ(reader.RetrieveAttributeDateTime(parser, xa::Width, -1), day + (9 * 60 + 5) / 1440.0);
    EXPECT_EQ(reader.RetrieveAttributeDateTime(parser, xa::Template, -1), -1);
    EXPECT_EQ(reader.RetrieveAttributeDateTime(parser, xa::Name, -1), -1);

    reader.SetAddAttributeValue(parser, xa::Name, "n");
    reader.RemoveAttribute(parser, xa::Status);
    EXPECT_TRUE(reader.ExistsAttribute(parser, xa::Name));
    EXPECT_FALSE(reader.ExistsAttribute(parser, xa::Status));
}

// Plain digits take a short way; the rest, and every number near the limits, keeps the general rules.
TEST(QZCustomXMLReader, NumberAttributesAtTheLimits)
{
    struct Case
    {
        const char* text;
        int integer;
        qint64 int64;
    };
    // Leading zeros and a plus sign are accepted. The 32-bit reader gives the default from
    // 2147483648 on, and the 64-bit reader from one past the qint64 maximum. Empty text, an inner
    // space and a trailing letter give the default in both.
    const Case cases[] = {
        {"007", 7, 7},
        {"+5", 5, 5},
        {"-12", -12, -12},
        {"999999999", 999999999, 999999999},
        {"2147483647", 2147483647, 2147483647},
        {"2147483648", -1, 2147483648LL},
        {"999999999999999999", -1, 999999999999999999LL},
        {"9223372036854775807", -1, std::numeric_limits<qint64>::max()},
        {"9223372036854775808", -1, -1},
        {"", -1, -1},
        {"1 2", -1, -1},
        {"12a", -1, -1},
    };
    TQZCustomXMLReader reader;
    for (const Case& c : cases) {
        xml::Tokenizer parser;
        const QByteArray tag = QByteArray("<topic level=\"") + c.text + "\" id=\"" + c.text + "\"/>";
        parser.setInput(tag);
        parser.next();
        EXPECT_EQ(reader.RetrieveAttributeInteger(parser, xa::Level, -1), c.integer) << c.text;
        EXPECT_EQ(reader.RetrieveAttributeInt64(parser, xa::Id, -1), c.int64) << c.text;
    }
}

TEST(QZCustomXMLReader, MalformedMarkupIsReadAsFarAsItGoes)
{
    struct Case
    {
        QByteArray input;
        QStringList events;
    };
    // An unclosed document reports what it has read. A stray end tag is still reported. An
    // unterminated attribute makes the rest text. The entity from the internal DTD subset is not
    // expanded, so "&a;" comes through as plain text.
    const Case cases[] = {
        {"<topic><para>open", {"start topic", "start para", "text open"}},
        {"</para><topic/>", {"end para", "empty topic"}},
        {"<topic><title>cut", {"start topic", "start title", "text cut"}},
        {"<topic a=\"1", {"text <topic a=\"1"}},
        {"<!DOCTYPE t [<!ENTITY a \"&b;&b;\"><!ENTITY b \"xxxxxxxx\">]><t>&a;</t>", {"start t", "text &a;"}},
    };
    for (const Case& c : cases) {
        RecordingReader reader;
        delphi::TMemoryStream stream(c.input);
        // ParseStream returns true for every case, and only the first events are compared.
        EXPECT_TRUE(reader.ParseStream(stream));
        EXPECT_EQ(reader.Events.mid(0, c.events.size()), c.events) << c.input.constData();
    }
}

TEST(QZCustomXMLReader, ExceptionsLeaveTheReaderReady)
{
    RecordingReader reader;
    int afterParse = 0;
    reader.OnAfterParse = [&](TQZCustomXMLReader&) {
        ++afterParse;
    };
    reader.OnHandleTag = [](TQZCustomXMLReader&, xml::Tokenizer&) {
        throw EQZException("boom");
    };
    // The exception from the tag handler reaches the caller, yet OnAfterParse still runs once and
    // the depth goes back to 0.
    EXPECT_THROW(reader.ParseString("<topic/>"), EQZException);
    EXPECT_EQ(afterParse, 1);
    EXPECT_EQ(reader.ParsingDepth(), 0);
    reader.OnHandleTag = nullptr;
    // Once the throwing handler is removed, the same reader parses again.
    EXPECT_TRUE(reader.ParseString("<topic/>"));
}
