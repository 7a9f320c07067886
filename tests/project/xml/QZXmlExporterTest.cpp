/*
 * Tests TQZXmlExporter, which builds XML from numbered elements and attributes. It covers a full
 * document compared byte for byte with a fixture, empty-element collapsing, attribute replacement,
 * elements given by name, the include-namespace flag, checks of the open element, encodings and
 * the attribute helpers. The expected UTF-8 output starts with the declaration and uses CRLF and
 * two spaces per nesting level.
 */
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The declaration the UTF-8 exporters here write first; CRLF follows it.
const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// A file that cannot be opened gives an empty array, which the caller rejects with ASSERT_FALSE.
QByteArray readFixture(const char* name)
{
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/project/xml/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

// Covers boolean attributes, escaping in text and attributes, CDATA containing ]]>, an empty value
// kept by the third argument, and text mixed with a child element. Both the byte stream and the
// wide string are compared with one fixture.
TEST(QZXmlExporter, WritesADocumentByteForByte)
{
    TQZXmlExporter exporter("UTF-8");
    exporter.SetStartInclude(true);
    exporter.AddHtmlTag(xe::Helpproject,
                        {MakeAttribute(xa::Version, "2.2"), MakeBoolAttribute(xa::Isskin, false),
                         MakeTrueAttribute(xa::Isrepository, false)});
    exporter.AddHtmlTag(xe::Config, {});
    exporter.AddHtmlTagClose(
        xe::XiInclude,
        {MakeAttribute(xa::Parse, "xml"), MakeAttribute(xa::Href, "Maps/table_of_contents.xml")}, {});
    exporter.AddHtmlTagOpen(xe::ConfigGroup, {MakeAttribute(xa::Name, "Project")}, {});
    exporter.AddHtmlTagClose(xe::ConfigValue,
                             {MakeAttribute(xa::Name, "Title"), MakeBoolAttribute(xa::Translate, true)},
                             "Tom & Jerry <\"2\"> don't");
    exporter.AddHtmlTagCDATA(xe::ConfigValue, {MakeAttribute(xa::Name, "Script")},
                             "if (a < b && c) { x = \"]]>\"; }");
    exporter.AddHtmlTagClose(xe::ConfigValue,
                             {MakeAttribute(xa::Name, "Empty"), MakeAttribute(xa::Value, "", true)}, {});
    exporter.CloseHtmlTag(xe::ConfigGroup);
    exporter.CloseHtmlTag(xe::Config);
    exporter.AddHtmlTagOpen(xe::Caption, {}, "Start");
    exporter.AddHtmlTagClose(xe::Br, {}, {});
    exporter.WriteText("end");
    exporter.CloseHtmlTag(xe::Caption);
    exporter.CloseHtmlTag(xe::Helpproject);

    const QByteArray golden = readFixture("exporter-golden.xml");
    ASSERT_FALSE(golden.isEmpty());
    delphi::TMemoryStream stream;
    exporter.WriteToStream(stream, true);
    EXPECT_EQ(stream.Memory(), golden);
    QString wide;
    exporter.WriteToWideString(wide);
    // mid(3) skips the three byte-order-mark bytes that the stream output, written with true,
    // starts with.
    EXPECT_EQ(wide, QString::fromUtf8(golden.mid(3)));
}

// Closing an element right after opening it writes <topic/>. CloseHtmlTag(0) closes whatever is
// open without checking it, and a close with nothing open is ignored.
TEST(QZXmlExporter, ARootClosedAtOnceIsOneEmptyElement)
{
    TQZXmlExporter exporter("UTF-8");
    exporter.AddHtmlTag(xe::Topic, {});
    exporter.CloseHtmlTag(0);
    EXPECT_EQ(exporter.DataStrA(), kDeclaration + "\r\n<topic/>");
    EXPECT_EQ(exporter.CurrentTagID(), 0u);
    exporter.CloseHtmlTag(xe::Topic); // nothing open: no check, no output
    EXPECT_EQ(exporter.DataStrW(), QString::fromLatin1(kDeclaration + "\r\n<topic/>"));
}

// A later attribute with the same number replaces the value in place, keeping its position. An
// empty value without the keep flag is left out, and a 64-bit number is written in full.
TEST(QZXmlExporter, LaterAttributesOfTheSameNumberReplaceTheValue)
{
    TQZXmlExporter exporter("UTF-8");
    exporter.AddHtmlTag(xe::Topic, {MakeAttribute(xa::Status, "a"), MakeIntAttribute(xa::Level, 3)});
    exporter.AddHtmlAttribute(xa::Status, "b", false);
    exporter.AddHtmlAttribute(xa::Class, "", false);
    exporter.AddHtmlAttribute(MakeInt64Attribute(xa::Id, 1234567890123LL));
    exporter.CloseHtmlTag(xe::Topic);
    EXPECT_EQ(exporter.DataStrA(),
              kDeclaration + "\r\n<topic status=\"b\" level=\"3\" id=\"1234567890123\"/>");
}

// With number 0 the given names are used for both elements and attributes, and text is escaped.
TEST(QZXmlExporter, NamedElementsCarryAttributesByName)
{
    TQZXmlExporter exporter("UTF-8");
    exporter.AddNamedTag("s:Envelope");
    exporter.AddHtmlAttribute(0, "xmlns:s", "urn:a", false);
    exporter.AddHtmlAttribute(0, "xmlns", "urn:b", false);
    exporter.AddNamedTag("toolId");
    exporter.WriteText("a<b");
    exporter.CloseHtmlTag(0);
    exporter.CloseHtmlTag(0);
    EXPECT_EQ(exporter.DataStrA(), kDeclaration + "\r\n<s:Envelope xmlns:s=\"urn:a\" xmlns=\"urn:b\">"
                                                  "\r\n  <toolId>a&lt;b</toolId>\r\n</s:Envelope>");
}

// The flag adds the XInclude namespace to the next element only and is reset afterwards.
TEST(QZXmlExporter, StartIncludeMarksOnlyTheNextElement)
{
    TQZXmlExporter exporter("UTF-8");
    exporter.SetStartInclude(true);
    exporter.AddHtmlTag(xe::Map, {MakeAttribute(xa::Title, "T")});
    exporter.AddHtmlTagClose(xe::Topicref, {}, {});
    exporter.CloseHtmlTag(xe::Map);
    EXPECT_EQ(exporter.DataStrA(), kDeclaration +
                                       "\r\n<map xmlns:xi=\"http://www.w3.org/2001/XInclude\" title=\"T\">"
                                       "\r\n  <topicref/>\r\n</map>");
    EXPECT_FALSE(exporter.StartInclude());
}

// A close that names another element than the open one throws EQZAssertion naming both, and the
// open element stays open.
TEST(QZXmlExporter, CheckingTheOpenElementNamesBothElements)
{
    TQZXmlExporter exporter("UTF-8");
    exporter.AddHtmlTag(xe::Config, {});
    try {
        exporter.CloseHtmlTag(xe::Helpproject);
        FAIL() << "no assertion";
    } catch (const EQZAssertion& e) {
        EXPECT_TRUE(
            e.Message().startsWith("tagid mismatch: current tag: <config>  excpected tag: <helpproject>"));
    }
    EXPECT_EQ(exporter.CurrentTagID(), xe::Config);
    EXPECT_THROW(exporter.CheckTagID(xe::Map), EQZAssertion);
    EXPECT_NO_THROW(exporter.CheckTagID(xe::Config));
}

// An unknown encoding name throws on construction. For UTF-16LE the expected bytes start with the
// three mark bytes and continue in 16-bit little-endian characters.
TEST(QZXmlExporter, EncodingsAndTheByteOrderMark)
{
    EXPECT_THROW(TQZXmlExporter("EBCDIC"), EQZAssertion);
    try {
        TQZXmlExporter exporter("KOI8");
    } catch (const EQZAssertion& e) {
        EXPECT_TRUE(e.Message().startsWith("format KOI8 could not be found."));
    }
    TQZXmlExporter exporter("UTF-16LE");
    exporter.AddHtmlTagClose(xe::Topic, {}, QStringLiteral("\u00e9"));
    const QByteArray bytes = exporter.AsBytes(true);
    EXPECT_TRUE(bytes.startsWith(QByteArray("\xEF\xBB\xBF<\0?\0x\0", 9)));
    EXPECT_TRUE(bytes.endsWith(QByteArray("\xE9\0<\0/\0t\0o\0p\0i\0c\0>\0", 18)));
}

// MakeTrueAttribute gives an empty value for false, so the attribute is dropped. A whole-day
// date-time is written as a date only, and a fraction as a UTC time with milliseconds.
TEST(QZXmlExporter, AttributeMakers)
{
    struct Case
    {
        TQZAttributeRec attribute;
        QString value;
    };
    const Case cases[] = {
        {MakeBoolAttribute(xa::Translate, false), "false"},
        {MakeTrueAttribute(xa::Translate, false), ""},
        {MakeTrueAttribute(xa::Translate, true), "true"},
        {MakeDateTimeAttribute(xa::Modified, 45000.0), "2023-03-15"},
        {MakeDateTimeAttribute(xa::Modified, 45000.5 + 1.0 / 86400000 * 123), "2023-03-15T12:00:00.123Z"},
        {MakeDateTimeAttribute(xa::Modified, 0.0), "1899-12-30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.attribute.Value, c.value);
}
