/*
 * Exercises xml::Tokenizer, which is given a byte input with setInput and then yields one piece
 * per next() call. For each piece it exposes the kind, raw bytes, name, vocabulary number,
 * attributes and decoded text, and some of these can be edited before an xml::Writer writes the
 * piece out. Two helpers drive most cases: tokenize records each piece's kind with its name or
 * text, and copyOf rebuilds the input from the pieces, so a byte-identical copy shows every input
 * byte landed in some piece. The cases cover entity decoding, malformed and deeply nested input,
 * byte-order marks and declared charsets, rewritten tags, string views, and tags read repeatedly
 * in a long input, each compared with the same tag read alone.
 */
#include "project/xml/XmlTokenizer.h"
#include "project/xml/QZXmlVocabulary.h"
#include "project/xml/XmlWriter.h"
#include "tests/support/SeededRandom.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

using xml::PieceKind;

namespace {

// One piece reduced to what the tests compare: its kind plus either the element name or the
// decoded content.
struct Piece
{
    PieceKind kind;
    QString text; // element name or decoded content
};

// Runs a fresh tokenizer over the whole input and records one Piece per next() call. Element
// pieces store their name converted from UTF-8, and all other pieces store text().
std::vector<Piece> tokenize(const QByteArray& input)
{
    xml::Tokenizer tokenizer;
    tokenizer.setInput(input);
    std::vector<Piece> pieces;
    // next() returning false is the only way the loop ends, so it must stop at the end of
    // malformed input as well.
    while (tokenizer.next()) {
        if (tokenizer.isElement())
            pieces.push_back({tokenizer.kind(), QString::fromUtf8(tokenizer.name())});
        else
            pieces.push_back({tokenizer.kind(), tokenizer.text()});
    }
    return pieces;
}

// Every piece's raw slice, put together again.
QByteArray copyOf(const QByteArray& input)
{
    xml::Tokenizer tokenizer;
    tokenizer.setInput(input);
    xml::Writer writer;
    while (tokenizer.next())
        writer.writePiece(tokenizer);
    // Encoding in the tokenizer's charset lets UTF-16, UTF-32 and eight-bit inputs compare with
    // their own bytes. The mark test below shows that a byte-order mark is not written back.
    return writer.encoded(tokenizer.charset());
}

// Plain QStringEncoder output, with no byte-order mark, so the cases with an empty mark test
// detection from the content alone.
QByteArray encode(const QString& text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

} // namespace

// One input holding one piece of each kind, checked in order. The same input then goes through
// copyOf.
TEST(XmlTokenizer, ReportsPiecesOfEveryKind)
{
    const QByteArray input =
        "<?xml version=\"1.0\"?><!DOCTYPE topic><!-- c --><topic a=\"1\"><title>T</title>"
        "<br/><![CDATA[<x>]]><?pi data?></topic>";
    const std::vector<Piece> pieces = tokenize(input);
    const std::vector<PieceKind> kinds = {PieceKind::Declaration, PieceKind::DocumentType,
                                          PieceKind::Comment,     PieceKind::StartTag,
                                          PieceKind::StartTag,    PieceKind::Text,
                                          PieceKind::EndTag,      PieceKind::EmptyTag,
                                          PieceKind::CData,       PieceKind::ProcessingInstruction,
                                          PieceKind::EndTag};
    ASSERT_EQ(pieces.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(pieces[i].kind, kinds[i]) << i;
    // Indices follow the kinds list: 3 is the topic start tag, 5 the title's text, 7 the
    // self-closing br and 8 the CDATA section, whose text is its inner bytes, not read as markup.
    EXPECT_EQ(pieces[3].text, "topic");
    EXPECT_EQ(pieces[5].text, "T");
    EXPECT_EQ(pieces[7].text, "br");
    EXPECT_EQ(pieces[8].text, "<x>");
    // A byte-identical copy means the raw slices cover the input with no gaps or overlaps.
    EXPECT_EQ(copyOf(input), input);
}

TEST(XmlTokenizer, ElementsAndAttributesCarryVocabularyNumbers)
{
    xml::Tokenizer tokenizer;
    // The element name is upper case. The attributes mix quote styles, include an entity, a bare
    // name, spaces around '=', mixed case, and a name outside the vocabulary.
    tokenizer.setInput("<TOPIC Status='a &amp; b' translate hReF = \"x\" foreign=\"1\">");
    ASSERT_TRUE(tokenizer.next());
    EXPECT_EQ(tokenizer.elementID(), xe::Topic);
    // The single-quoted value comes back decoded, with &amp; read as "&".
    EXPECT_EQ(tokenizer.attributeValue(tokenizer.findAttribute(xa::Status)), "a & b");
    EXPECT_EQ(tokenizer.attributeValue(tokenizer.findAttribute(xa::Href)), "x");
    const int translate = tokenizer.findAttribute(xa::Translate);
    ASSERT_GE(translate, 0);
    // A name with no '=' still counts as an attribute, with an empty value.
    EXPECT_EQ(tokenizer.attributeValue(translate), "");
    // Lookup by a number that no attribute carries gives -1.
    EXPECT_EQ(tokenizer.findAttribute(xa::Id), -1);
    // The foreign attribute has no vocabulary number, but it still counts, giving four.
    EXPECT_EQ(tokenizer.attributes().size(), 4u);
}

TEST(XmlTokenizer, AttributeLookupAnswersForTheCurrentTagOnly)
{
    xml::Tokenizer tokenizer;
    // Names match when their bytes differ in bit 5 alone; the last tag ends the
    // input, and one name is longer than a block.
    tokenizer.setInput("<t href='1' HREF='2' xsi:noNamespaceSchemaLocation='3'/><t id='4'/>"
                       "<t VALUE_FROM='5' value\x7F"
                       "from='6'>");
    ASSERT_TRUE(tokenizer.next());
    // href and HREF both map to Href, and findAttribute answers with the first index, 0.
    EXPECT_EQ(tokenizer.findAttribute(xa::Href), 0);
    EXPECT_EQ(tokenizer.findAttribute(xa::XsiNoNamespaceSchemaLocation), 2);
    tokenizer.removeAttributes(xa::Href);
    // Both spellings were removed; otherwise the lookup would now land on index 1.
    EXPECT_EQ(tokenizer.findAttribute(xa::Href), -1);
    tokenizer.addAttribute(xa::Href, "x");
    // Removed attributes keep their places, so the added one lands after the three that were read,
    // at index 3.
    EXPECT_EQ(tokenizer.findAttribute(xa::Href), 3);

    ASSERT_TRUE(tokenizer.next());
    // The next tag answers only for its own attributes: the Href from the previous tag is gone.
    EXPECT_EQ(tokenizer.findAttribute(xa::Href), -1);
    EXPECT_EQ(tokenizer.findAttribute(xa::Id), 0);

    ASSERT_TRUE(tokenizer.next());
    EXPECT_EQ(tokenizer.findAttribute(xa::Id), -1);
    EXPECT_EQ(tokenizer.findAttribute(xa::ValueFrom), 0);
    tokenizer.removeAttributes(xa::ValueFrom);
    // The second attribute is flagged removed as well, so it carried the ValueFrom number too. The
    // lookup then finds neither.
    EXPECT_TRUE(tokenizer.attributes()[1].removed);
    EXPECT_EQ(tokenizer.findAttribute(xa::ValueFrom), -1);
}

// An end tag's number comes from its own name, matched without regard to case, and not from
// whichever element is open.
TEST(XmlTokenizer, EndTagsCarryTheNumberOfTheirOwnName)
{
    xml::Tokenizer tokenizer;
    tokenizer.setInput("<Para></PARA><para></text></unknown-name></para>");
    std::vector<quint32> numbers;
    while (tokenizer.next())
        numbers.push_back(tokenizer.elementID());
    // Both </PARA> and </para> give Para. </text> gives Text although para is open, and an unknown
    // name gives 0.
    EXPECT_EQ(numbers, (std::vector<quint32>{xe::Para, xe::Para, xe::Para, xe::Text, 0, xe::Para}));

    // setInput on a used tokenizer starts over. An end tag with nothing open still gets its own
    // number.
    tokenizer.setInput("</para>");
    ASSERT_TRUE(tokenizer.next());
    EXPECT_EQ(tokenizer.elementID(), xe::Para);
}

TEST(XmlTokenizer, EndTagsReadTheSameWhetherOrNotTheyCloseTheOpenElement)
{
    // Names cycle through three so that elements nested deeper than the tokenizer
    // remembers differ from the ones they hide.
    const QByteArray names[] = {"list", "li", "para"};
    QByteArray deep;
    std::vector<QByteArray> deepEnds;
    // Builds 150 nested start tags, then closes them innermost first, so deepEnds lists the names
    // in the order they appear.
    for (int depth = 0; depth < 150; ++depth)
        deep += "<" + names[depth % 3] + ">";
    for (int depth = 149; depth >= 0; --depth) {
        deep += "</" + names[depth % 3] + ">";
        deepEnds.push_back(names[depth % 3]);
    }
    struct Case
    {
        QByteArray input;
        std::vector<QByteArray> endTags;
    };
    // The cases cover mismatched names, a space before '>', a change of case, crossed nesting, and
    // an end tag after a self-closing tag. An end tag cut off at the end of input gives no EndTag,
    // but its bytes still appear in the copy.
    const Case cases[] = {
        {"<para></paragraph>", {"paragraph"}},
        {"<paragraph></para>", {"para"}},
        {"<para></para >", {"para"}},
        {"<para></PARA>", {"PARA"}},
        {"<link><para></link></para>", {"link", "para"}},
        {"<para/></para>", {"para"}},
        {"<para></para", {}},
        {"<para></para>" + QByteArray(40, ' '), {"para"}},
        {deep, deepEnds},
    };
    for (const Case& c : cases) {
        xml::Tokenizer tokenizer;
        tokenizer.setInput(c.input);
        std::vector<QByteArray> endTags;
        while (tokenizer.next()) {
            if (tokenizer.kind() != PieceKind::EndTag)
                continue;
            endTags.push_back(tokenizer.name().toByteArray());
            // Whatever the nesting, the number must equal a plain lookup of the end tag's own
            // name.
            EXPECT_EQ(tokenizer.elementID(), XmlElementID(tokenizer.name())) << c.input.constData();
        }
        EXPECT_EQ(endTags, c.endTags) << c.input.constData();
        EXPECT_EQ(copyOf(c.input), c.input);
    }
}

TEST(XmlTokenizer, DecodesOnlyPredefinedEntitiesAndCharacterReferences)
{
    struct Case
    {
        QByteArray raw;
        QString decoded;
    };
    // Only the five predefined names and decimal or hex character references decode. Named
    // entities outside those five, references to 0, to a surrogate or beyond 0x10FFFF, bad digits,
    // a missing ';' and a decimal run too long to fit all stay as written. In the last case,
    // "&&amp;;" gives "&&;": the first '&' has no name after it, &amp; becomes '&', and the final
    // ';' stays.
    const Case cases[] = {
        {"&lt;&gt;&amp;&quot;&apos;", "<>&\"'"},
        {"&#65;&#x42;&#X43;", "ABC"},
        {"&#x1F600;", QString::fromUcs4(U"\U0001F600")},
        {"&nbsp;&copy;", "&nbsp;&copy;"},
        {"&#0;&#xD800;&#x110000;&#12a;", "&#0;&#xD800;&#x110000;&#12a;"},
        {"a & b &amp", "a & b &amp"},
        {"&#99999999999999999999;", "&#99999999999999999999;"},
        {"&#x000000A9;&#0000233;&#x20AC;&amp", QString::fromUtf8("\u00A9\u00E9\u20AC&amp")},
        {"&&amp;;&#x0000000041;&#x00000041;", "&&;&#x0000000041;A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QString::fromUtf8(xml::decodeEntities(c.raw)), c.decoded) << c.raw.constData();
}

TEST(XmlTokenizer, NeverExpandsEntitiesDeclaredInADocumentType)
{
    // The internal subset defines entities that expand into each other. The tokenizer must leave
    // them unexpanded.
    const QByteArray input = "<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;\">"
                             "<!ENTITY lol3 \"&lol2;&lol2;\">]><lolz a=\"&lol3;\">&lol3;</lolz>";
    xml::Tokenizer tokenizer;
    tokenizer.setInput(input);
    ASSERT_TRUE(tokenizer.next());
    // The whole DOCTYPE, internal subset included, arrives as one DocumentType piece.
    EXPECT_EQ(tokenizer.kind(), PieceKind::DocumentType);
    ASSERT_TRUE(tokenizer.next());
    // lolz is not in the vocabulary, so its number is 0.
    EXPECT_EQ(tokenizer.elementID(), 0u);
    EXPECT_EQ(tokenizer.attributeValue(0), "&lol3;");
    ASSERT_TRUE(tokenizer.next());
    // An entity declared only in the DOCTYPE stays literal in attribute values and in text.
    EXPECT_EQ(tokenizer.text(), "&lol3;");
}

TEST(XmlTokenizer, MalformedInputGivesTheRecognisedPieces)
{
    struct Case
    {
        QByteArray input;
        std::vector<PieceKind> kinds;
    };
    // A start tag left open at the end of input reads as a single Text piece. A '<' that starts no
    // tag stays text, so "a < b <3" gives three Text pieces. An unclosed comment or CDATA section
    // keeps its kind through to the end.
    const Case cases[] = {
        {"<topic><para>", {PieceKind::StartTag, PieceKind::StartTag}},
        {"</para>text", {PieceKind::EndTag, PieceKind::Text}},
        {"<topic a=\"1", {PieceKind::Text}},
        {"<topic a=\"1\"", {PieceKind::Text}},
        {"a < b <3", {PieceKind::Text, PieceKind::Text, PieceKind::Text}},
        {"<!-- never closed", {PieceKind::Comment}},
        {"<![CDATA[open", {PieceKind::CData}},
        {"<", {PieceKind::Text}},
        {"</", {PieceKind::Text}},
        {"<a/ b>", {PieceKind::StartTag}},
        {"<topic translate", {PieceKind::Text}},
        {"<t>x</t", {PieceKind::StartTag, PieceKind::Text, PieceKind::Text}},
    };
    for (const Case& c : cases) {
        const std::vector<Piece> pieces = tokenize(c.input);
        ASSERT_EQ(pieces.size(), c.kinds.size()) << c.input.constData();
        for (size_t i = 0; i < pieces.size(); ++i)
            EXPECT_EQ(pieces[i].kind, c.kinds[i]) << c.input.constData();
        // Even malformed pieces must keep every byte, so the copy equals the input.
        EXPECT_EQ(copyOf(c.input), c.input);
    }
}

TEST(XmlTokenizer, ReadsUnicodeFormsWithAndWithoutMark)
{
    const QString document =
        QStringLiteral("<?xml version=\"1.0\"?><title>Gr\u00fc\u00dfe \U0001F600</title>");
    struct Case
    {
        QByteArray mark;
        QStringConverter::Encoding encoding;
        xml::ByteOrderMark bom;
        xml::Charset charset;
    };
    // With a mark, bom() names it and the charset follows from it. Without one, bom() is Unknown,
    // yet UTF-16 of either byte order is still recognised from the content, and plain bytes read
    // as UTF-8.
    const Case cases[] = {
        {"\xEF\xBB\xBF", QStringConverter::Utf8, xml::ByteOrderMark::Utf8, xml::Charset::Utf8},
        {"\xFF\xFE", QStringConverter::Utf16LE, xml::ByteOrderMark::Utf16LE, xml::Charset::Utf16LE},
        {"\xFE\xFF", QStringConverter::Utf16BE, xml::ByteOrderMark::Utf16BE, xml::Charset::Utf16BE},
        {QByteArray("\xFF\xFE\x00\x00", 4), QStringConverter::Utf32LE, xml::ByteOrderMark::Utf32LE,
         xml::Charset::Utf32LE},
        {QByteArray("\x00\x00\xFE\xFF", 4), QStringConverter::Utf32BE, xml::ByteOrderMark::Utf32BE,
         xml::Charset::Utf32BE},
        {"", QStringConverter::Utf16LE, xml::ByteOrderMark::Unknown, xml::Charset::Utf16LE},
        {"", QStringConverter::Utf16BE, xml::ByteOrderMark::Unknown, xml::Charset::Utf16BE},
        {"", QStringConverter::Utf8, xml::ByteOrderMark::Unknown, xml::Charset::Utf8},
    };
    for (const Case& c : cases) {
        const QByteArray body = encode(document, c.encoding);
        xml::Tokenizer tokenizer;
        tokenizer.setInput(c.mark + body);
        // bom() and charset() are already known after setInput, before the first next().
        EXPECT_EQ(tokenizer.bom(), c.bom);
        EXPECT_EQ(tokenizer.charset(), c.charset);
        QString title;
        while (tokenizer.next()) {
            if (tokenizer.kind() == PieceKind::Text)
                title = tokenizer.text();
        }
        // The title includes a character beyond the Basic Multilingual Plane, so this checks
        // surrogate pairs in UTF-16 and single units in UTF-32.
        EXPECT_EQ(title, QStringLiteral("Gr\u00fc\u00dfe \U0001F600"));
        // The copy is the body alone: the writer encodes in the detected charset but does not
        // write the mark back.
        EXPECT_EQ(copyOf(c.mark + body), body);
    }
}

TEST(XmlTokenizer, ReadsAnEightBitEncodingNamedInTheDeclaration)
{
    const QByteArray input = "<?xml version=\"1.0\" encoding=\"windows-1252\"?><t>\x80 caf\xE9</t>";
    xml::Tokenizer tokenizer;
    tokenizer.setInput(input);
    // The charset comes from the declaration's encoding attribute and is known right after
    // setInput.
    EXPECT_EQ(tokenizer.charset(), xml::Charset::Windows1252);
    QString text;
    while (tokenizer.next()) {
        if (tokenizer.kind() == PieceKind::Text)
            text = tokenizer.text();
    }
    // Under windows-1252, byte 0x80 reads as the euro sign and 0xE9 as e-acute.
    EXPECT_EQ(text, QStringLiteral("\u20ac caf\u00e9"));
    // The copy is encoded back to windows-1252, which gives the input's exact bytes.
    EXPECT_EQ(copyOf(input), input);

    xml::Tokenizer unicodeNamed;
    unicodeNamed.setInput("<?xml version=\"1.0\" encoding=\"UTF-16LE\"?><t/>");
    // A declaration that names a Unicode form, with no mark or matching bytes behind it, is not
    // followed: the charset stays UTF-8.
    EXPECT_EQ(unicodeNamed.charset(), xml::Charset::Utf8);
}

TEST(XmlTokenizer, AChangedTagIsWrittenAnewAndKeepsUntouchedAttributes)
{
    xml::Tokenizer tokenizer;
    // Two spaces after the name, mixed quotes, and an entity in the untouched id.
    tokenizer.setInput("<topic  id='t&amp;1' status=\"old\" class=\"c\"/>");
    ASSERT_TRUE(tokenizer.next());
    tokenizer.setAttributeValue(tokenizer.findAttribute(xa::Status), "a\"<b>&'");
    tokenizer.removeAttributes(xa::Class);
    tokenizer.addAttribute(xa::Lasteditedby, "me");
    xml::Writer writer;
    writer.writePiece(tokenizer);
    // Once edited, the tag is rebuilt with single spaces between attributes. The untouched id
    // keeps its single quotes and raw &amp;. The new status value is double-quoted, with ", <, >
    // and & escaped but not the apostrophe. class is dropped, and the added attribute comes last.
    EXPECT_EQ(writer.utf8(),
              QByteArray("<topic id='t&amp;1' status=\"a&quot;&lt;b&gt;&amp;'\" lasteditedby=\"me\"/>"));
}

TEST(XmlTokenizer, ViewsDecodeExactlyLikeStrings)
{
    // Pieces of values that take every decoding path: references, bytes above
    // ASCII (valid or not), marks, and runs longer than a block.
    const QByteArray fragments[] = {"a",
                                    "Some text, 16 b.",
                                    "&amp;",
                                    "&lt;",
                                    "&quot;",
                                    "&apos;",
                                    "&#65;",
                                    "&#x20AC;",
                                    "&#xFEFF;",
                                    "&nbsp;",
                                    "&",
                                    "&amp",
                                    "&#x;",
                                    "\xC3\xA9",
                                    "\xE2\x82",
                                    "\xFF",
                                    "\xEF\xBB\xBF",
                                    "\x7F",
                                    "\r\n    ",
                                    "&#x0000000041;"};
    // A fixed seed makes every round repeat identically, so a failing hex value can be reproduced.
    SeededRandom random(1);
    for (int round = 0; round < 2000; ++round) {
        QByteArray value;
        // Joins a random number of randomly chosen fragments. The value may be empty, which is
        // handled below.
        for (size_t part = random.index(7); part > 0; --part)
            value += fragments[random.index(std::size(fragments))];
        // Every other input ends with the value, so that no block can be read past it.
        const QByteArray input = "<t a=\"" + value + "\">" + value + (round % 2 ? "</t>" : "");
        xml::Tokenizer tokenizer;
        tokenizer.setInput(input);
        ASSERT_TRUE(tokenizer.next());
        // decodeEntities followed by QString::fromUtf8 is the reference, including how invalid
        // UTF-8 bytes come out; both views and strings must match it.
        const QString expected = QString::fromUtf8(xml::decodeEntities(value));
        EXPECT_EQ(tokenizer.attributeValueView(0), expected) << value.toHex().constData();
        EXPECT_EQ(tokenizer.attributeValue(0), expected) << value.toHex().constData();
        // An empty value leaves no text piece between the tag and what follows.
        if (value.isEmpty())
            continue;
        ASSERT_TRUE(tokenizer.next());
        EXPECT_EQ(tokenizer.textView(), expected) << value.toHex().constData();
        EXPECT_EQ(tokenizer.text(), expected) << value.toHex().constData();
    }

    xml::Tokenizer cdata;
    // Inside CDATA, &amp; is not decoded, but the UTF-8 bytes still are.
    cdata.setInput("<![CDATA[&amp; \xC3\xA9]]>");
    ASSERT_TRUE(cdata.next());
    EXPECT_EQ(cdata.textView(), QStringLiteral("&amp; \u00e9"));
}

// Readers skip folding white space in texts the decoding finds none in: it must find
// every control character up to a carriage return and every blank after a blank, also
// where they come from references, fall on either side of a block's end or after the
// end of the input's last whole block, and must leave plain text alone.
TEST(XmlTokenizer, TextTellsWhetherItsWhiteSpaceCouldFold)
{
    // Fifteen bytes of filler move the characters that follow across different offsets in the
    // input.
    const QByteArray block(15, 'a');
    const std::pair<QByteArray, bool> cases[] = {
        {"Some text of paragraph 12", false},
        {" a b c ", false},
        {block + " b" + block + " c", false},
        {"&lt;a&gt; &amp; b", false},
        {"a  b", true},
        {block + "  b", true},
        {block + "  " + block, true},
        {block + " &#32;b", true},
        {"a\tb", true},
        {block + "\r\n", true},
        {"a&#9;b", true},
        {"a&#10;", true},
        {"a \xC2\xA0"
         "b",
         true},
        {"a&#160;b", true},
    };
    for (const auto& [raw, foldable] : cases) {
        // Each case is read once with an end tag and once with the text running to the end of
        // input.
        for (const QByteArray& end : {QByteArray("</t>"), QByteArray()}) {
            xml::Tokenizer tokenizer;
            tokenizer.setInput("<t>" + raw + end);
            ASSERT_TRUE(tokenizer.next());
            ASSERT_TRUE(tokenizer.next());
            // found starts at the opposite of the expected answer, so a match proves that
            // text(found) set it rather than leaving it as it was.
            bool found = !foldable;
            // Passing the flag must not change the decoded text.
            EXPECT_EQ(tokenizer.text(found), tokenizer.text()) << raw.constData();
            EXPECT_EQ(found, foldable) << raw.constData() << end.constData();
        }
    }
}

TEST(XmlTokenizer, ViewsStayValidUntilTheNextPiece)
{
    // Forty attributes, each over 100 bytes long and each holding an entity, so every decoded
    // value must be stored separately from the raw input.
    QByteArray input = "<topic";
    std::vector<QString> expected;
    for (int i = 0; i < 40; ++i) {
        const QByteArray value = QByteArray(100 + i, char('a' + i % 26)) + "&amp;" + QByteArray::number(i);
        input += " a" + QByteArray::number(i) + "=\"" + value + "\"";
        expected.push_back(QString::fromUtf8(xml::decodeEntities(value)));
    }
    input += ">";
    xml::Tokenizer tokenizer;
    tokenizer.setInput(input);
    ASSERT_TRUE(tokenizer.next());
    std::vector<QStringView> views;
    for (int i = 0; i < int(expected.size()); ++i)
        views.push_back(tokenizer.attributeValueView(i));
    // Changing one attribute must not move or overwrite the views already taken; they stay valid
    // until the next piece.
    tokenizer.setAttributeValue(0, "changed");
    for (size_t i = 0; i < views.size(); ++i)
        EXPECT_EQ(views[i], expected[i]) << i;
    // A new view of the changed attribute shows its new value.
    EXPECT_EQ(tokenizer.attributeValueView(0), u"changed");
}

TEST(XmlTokenizer, ElementNumbersMatchTheVocabularyInAnySpelling)
{
    // The same names over and over, in changing letter case, next to names that
    // differ in their last byte only, and one near the end of the input.
    const QByteArray names[] = {
        "topic",        "para",         "TEXT",        "Text",    "parx",
        "config-value", "config-valuz", "helpproject", "foreign", "window-options-chm",
        "xi:include",   "link",         "Para",        "keywords"};
    QByteArray input;
    // Three rounds of start and end tags for each name, ending with a self-closing tag near the
    // end of the input.
    for (int round = 0; round < 3; ++round) {
        for (const QByteArray& name : names)
            input += "<" + name + ">x</" + name + ">";
    }
    input += "<config-value/>";
    xml::Tokenizer tokenizer;
    tokenizer.setInput(input);
    int elements = 0;
    while (tokenizer.next()) {
        if (!tokenizer.isElement())
            continue;
        ++elements;
        // Every element piece, start or end, must carry the number a plain lookup of its name
        // gives. Near-miss names must not be taken for their neighbours.
        EXPECT_EQ(tokenizer.elementID(), XmlElementID(tokenizer.name()))
            << tokenizer.name().toByteArray().constData();
    }
    // Three rounds, times a start and an end tag, times 14 names, plus the final tag: 3*2*14+1 =
    // 85.
    EXPECT_EQ(elements, 3 * 2 * int(std::size(names)) + 1);
}

namespace {

// Everything a reader can see of a tag, with null and empty values told apart.
QString describeTag(const xml::Tokenizer& tokenizer)
{
    // Folds kind, raw bytes, name, element number and content size into one string, so two
    // readings of a tag compare with a single EXPECT_EQ.
    QString description = QString::number(int(tokenizer.kind())) + " " + QString::fromUtf8(tokenizer.raw()) +
                          " " + QString::fromUtf8(tokenizer.name()) + " #" +
                          QString::number(tokenizer.elementID()) + " content " +
                          QString::number(tokenizer.content().size());
    for (const xml::Attribute& attribute : tokenizer.attributes()) {
        description +=
            " [" + QString::fromUtf8(attribute.name) + "=" +
            (attribute.rawValue.data() ? "'" + QString::fromUtf8(attribute.rawValue) + "'" : "null") +
            " quote " + QString::number(int(attribute.quote)) + " #" + QString::number(attribute.id) +
            " first " + QString::number(tokenizer.findAttribute(attribute.id)) + "]";
    }
    return description;
}

} // namespace

TEST(XmlTokenizer, RepeatedTagsReadAsTheirFirstReading)
{
    // Tags a file repeats come back from memory: every variant is read three
    // times running in a long input, the last time from memory, and must read
    // as it does alone, where nothing is remembered. The variants differ from
    // each other in a byte or in length.
    const QByteArray tags[] = {
        "<para styleclass=\"Normal\">",
        "<para styleclass=\"Normal\"/>",
        "<para styleclass=\"Normax\">",
        "<para styleclass=\"Normal\" >",
        "<PARA STYLECLASS='Normal'>",
        "<td>",
        "<td/>",
        "<p a=\"x>y\" b='z'>",
        "<p translate b=c d=\"\" e=>",
        "<p id=\"1\" ID=\"2\" id='3'>",
        "<t a/ b=\"1\" / >",
        "<list id=\"0\" type=\"ul\" listtype=\"bullet\" formatstring=\"&#183;\" styleclass=\"Normal\">",
        "<t a1=\"1\" a2=\"2\" a3=\"3\" a4=\"4\" a5=\"5\" a6=\"6\" a7=\"7\" a8=\"8\" a9=\"9\">",
        "<t href=\"" + QByteArray(100, 'h') + "\">",
    };
    std::vector<QString> alone;
    QByteArray input;
    // Each tag appears three times running, with "text" after each, so that later readings can
    // differ from the first.
    for (const QByteArray& tag : tags)
        input += tag + "text" + tag + "text" + tag + "text";
    // Trailing spaces after a final tag give the input a tail beyond the last tag under test.
    input += "<end/>" + QByteArray(200, ' ');
    // Reads each tag in a fresh tokenizer, where nothing earlier exists, to get the reference
    // description.
    for (const QByteArray& tag : tags) {
        xml::Tokenizer tokenizer;
        tokenizer.setInput(tag);
        ASSERT_TRUE(tokenizer.next()) << tag.constData();
        alone.push_back(describeTag(tokenizer));
    }

    xml::Tokenizer tokenizer;
    tokenizer.setInput(input);
    for (size_t i = 0; i < std::size(tags); ++i) {
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(tokenizer.next());
            // Every round, including the last, must describe the tag exactly as it reads alone.
            EXPECT_EQ(describeTag(tokenizer), alone[i]) << round;
            ASSERT_TRUE(tokenizer.next());
            EXPECT_EQ(tokenizer.text(), "text");
        }
    }
}

TEST(XmlTokenizer, ACopyReadsARememberedTagLikeTheOriginal)
{
    // A copy starts with no room for attributes, which a remembered tag must make.
    const QByteArray tag = "<list id=\"0\" type=\"ul\" level=\"1\">";
    const QByteArray input = tag + "x" + tag + "x" + tag + "x" + tag + QByteArray(200, ' ');
    xml::Tokenizer tokenizer;
    tokenizer.setInput(input);
    // Six pieces are three tags and their texts, so the fourth tag is next for both tokenizers.
    for (int piece = 0; piece < 6; ++piece)
        ASSERT_TRUE(tokenizer.next());

    // The copy must read the same next tag as the original.
    xml::Tokenizer copy = tokenizer;
    ASSERT_TRUE(copy.next());
    ASSERT_TRUE(tokenizer.next());
    EXPECT_EQ(describeTag(copy), describeTag(tokenizer));
    // level is the tag's third attribute, at index 2.
    EXPECT_EQ(copy.findAttribute(xa::Level), 2);
}
