/*
 * Tests ApplyXmlScanChanges and the scanner classes built on change records, plus the tag
 * extractor. ApplyXmlScanChanges copies an input stream with the given records applied and returns
 * no stream when nothing would change. The tests check that only the targeted tag changes and that
 * the encoding and every other byte survive. They also cover parent-tag conditions and appending
 * to text, the empty record stack, and the extraction of element text and attribute values.
 */
#include "project/xml/QZCustomXMLScanner.h"
#include "core/delphi/MemoryStream.h"
#include "project/xml/QZCustomXMLTagExtractor.h"
#include "project/xml/QZXmlVocabulary.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// A sample with a declaration, CR LF line ends, a comment holding an entity, a character reference
// and a single-quoted attribute, all of which must survive unchanged.
const QByteArray kTopic = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                          "<topic template=\"Default\" status=\"Draft\">\r\n"
                          "  <!-- keep &amp; me -->\r\n"
                          "  <title translate=\"true\">Caf&#233; &amp; more</title>\r\n"
                          "  <body><para><text styleclass='x'>a</text></para></body>\r\n"
                          "</topic>\r\n";

QByteArray apply(const QByteArray& input, const std::vector<TQZXmlScanChangeRecord>& changes)
{
    delphi::TMemoryStream stream(input);
    const std::unique_ptr<delphi::TMemoryStream> result = ApplyXmlScanChanges(stream, changes);
    // A null result, meaning nothing was changed, is shown as "nil".
    return result ? result->Memory() : QByteArray("nil");
}

QByteArray replaced(QByteArray text, const char* before, const char* after)
{
    return text.replace(before, after);
}

QByteArray utf16le(const QByteArray& utf8)
{
    QStringEncoder encoder(QStringConverter::Utf16LE);
    return encoder.encode(QString::fromUtf8(utf8));
}

} // namespace

TEST(QZCustomXMLScanner, StatusChangesTouchOnlyTheTopicTag)
{
    const QByteArray bom = "\xEF\xBB\xBF";
    struct Case
    {
        QString value;
        QByteArray expected;
    };
    // A value replaces the status in place, and an empty value removes the attribute together with
    // its leading space. In both cases a UTF-8 mark is added and every other byte is kept.
    const Case cases[] = {
        {"Ready", bom + replaced(kTopic, "status=\"Draft\"", "status=\"Ready\"")},
        {"", bom + replaced(kTopic, "<topic template=\"Default\" status=\"Draft\">",
                            "<topic template=\"Default\">")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(apply(kTopic, {MakeXmlScanChange(xe::Topic, xa::Status, c.value, "", false, true, true)}),
                  c.expected);

    const QByteArray withoutStatus = replaced(kTopic, " status=\"Draft\"", "");
    // When the attribute is missing, it is added after the existing template attribute.
    EXPECT_EQ(apply(withoutStatus, {MakeXmlScanChange(xe::Topic, xa::Status, "New", "", false, true, true)}),
              bom + replaced(kTopic, "status=\"Draft\"", "status=\"New\""));
}

TEST(QZCustomXMLScanner, AUtf16TopicKeepsItsEncodingAndEveryOtherByte)
{
    const QByteArray input = "\xFF\xFE" + utf16le(kTopic);
    const QByteArray expected =
        "\xFF\xFE" + utf16le(replaced(kTopic, "status=\"Draft\"", "status=\"Done &amp; &lt;ok&gt;\""));
    // The output stays UTF-16LE with its mark. The value's &, < and > are written as entities, and
    // the old value "draft" matches "Draft" regardless of case.
    EXPECT_EQ(
        apply(input, {MakeXmlScanChange(xe::Topic, xa::Status, "Done & <ok>", "draft", true, false, false)}),
        expected);
}

TEST(QZCustomXMLScanner, ChangesThatDoNotApplyGiveNothing)
{
    // Each case gives no stream: the old value does not match, the tag ID is negative, an empty
    // value has all three flags off, or the document has no map element.
    const std::vector<TQZXmlScanChangeRecord> noChanges[] = {
        {MakeXmlScanChange(xe::Topic, xa::Status, "Ready", "Other", true, false, false)},
        {MakeXmlScanChange(-xe::Topic, xa::Status, "Ready", "", false, false, true)},
        {MakeXmlScanChange(xe::Topic, xa::Status, "", "", false, false, false)},
        {MakeXmlScanChange(xe::Map, xa::Status, "Ready", "", false, false, true)},
    };
    for (const auto& changes : noChanges)
        EXPECT_EQ(apply(kTopic, changes), "nil");
}

TEST(QZCustomXMLScanner, ParentConditionsAndTextAppends)
{
    TQZCustomXMLScanner scanner;
    // Only a text element inside a para gets styleclass "y"; the text element directly under topic
    // keeps "x".
    scanner.AddSetValueItemByPrevTag(xe::Para, xe::Text, xa::Styleclass, "y");
    TQZXmlScanChangeRecord append = MakeXmlScanChange(xe::Title, 0, " & Co", "", false, false, false);
    // A record with attribute 0 and AppendToValue appends to the element's text: each of the two
    // text pieces of the title, around the br, gets " & Co", escaped as &amp;.
    append.AppendToValue = true;
    scanner.AddItem(append);
    delphi::TMemoryStream result;
    scanner.SetScannerResult(&result);
    delphi::TMemoryStream input(QByteArray("<topic><title>A<br/>B</title><text styleclass=\"x\"/>"
                                           "<para><text styleclass=\"x\">t</text></para></topic>"));
    scanner.ParseStream(input);
    EXPECT_TRUE(scanner.Changed());
    EXPECT_EQ(result.Memory(),
              "\xEF\xBB\xBF<topic><title>A &amp; Co<br/>B &amp; Co</title><text styleclass=\"x\"/>"
              "<para><text styleclass=\"y\">t</text></para></topic>");
}

TEST(QZXmlScanChangeObjectStack, GivesZeroedRecordsWhenEmpty)
{
    TQZXmlScanChangeObjectStack stack;
    // Popping an empty stack gives a zeroed record rather than failing.
    EXPECT_EQ(stack.PopRecord().TagID, 0);
    stack.PushRecord(MakeXmlScanChange(5, 6, "v", "o", true, false, false));
    // Peek leaves the record in place, and the following pop removes it, which empties the stack.
    EXPECT_EQ(stack.PeekRecord().Value, "v");
    EXPECT_EQ(stack.PopRecord().AttributeID, 6);
    EXPECT_EQ(stack.Count(), 0);
}

TEST(QZCustomXMLTagExtractor, TitlesAndAttributes)
{
    delphi::TMemoryStream topic(
        QByteArray("<topic><title>First\r\nline</title><title>Second</title></topic>"));
    // Only the first title is returned, and its CR LF becomes a literal backslash followed by n.
    EXPECT_EQ(ExtractTagValue(topic, MakeXmlScanExtract(xe::Title, 0)), "First\\nline");

    TQZCustomXMLTagExtractor extractor;
    extractor.AddExtractItem(xe::Image, xa::Src);
    extractor.AddExtractItem(MakeXmlScanExtract(-xe::Image, xa::Src));
    extractor.ParseString("<topic><image src=\"a.png\"/><image/></topic>");
    // Each match is a "name=value" line ending in CR LF; the image without src still gives a line
    // with an empty value.
    EXPECT_EQ(extractor.ResultValues().Text(), "image=a.png\r\nimage=\r\n");

    delphi::TMemoryStream empty(QByteArray("<topic/>"));
    // A document without the element gives an empty string.
    EXPECT_EQ(ExtractTagValue(empty, MakeXmlScanExtract(xe::Title, 0)), "");
}
