/*
 * Checks TQZAttrParser, which walks style text one token at a time, and the helpers built on it.
 * Token captures each token's type, text, tag and value, so a whole parse can be compared in one
 * expectation. ForEachDeclaration is checked against the parser's own tagged tokens, and
 * DeclarationBytes against fixed ANSI byte strings.
 */
#include "project/styles/QZAttrParser.h"
#include "project/xml/QZXmlVocabulary.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Token
{
    TCSSItemType Type;
    QString Item;
    qint32 TagID;
    QString Value;

    friend bool operator==(const Token&, const Token&) = default;
};

// Lets gtest print a Token in failure messages as {type, 'item', tag, 'value'}; without it,
// mismatches would be shown as raw object bytes.
void PrintTo(const Token& token, std::ostream* os)
{
    *os << "{" << int(token.Type) << ", '" << token.Item.toStdString() << "', " << token.TagID << ", '"
        << token.Value.toStdString() << "'}";
}

// Collects tokens until ReadToken returns false, then checks that one more call still returns
// false, so every case also tests the end state.
std::vector<Token> ReadAll(const QString& text)
{
    TQZAttrParser parser(text);
    std::vector<Token> tokens;
    while (parser.ReadToken())
        tokens.push_back({parser.ItemType(), parser.Item(), parser.TagID(), parser.Value()});
    EXPECT_FALSE(parser.ReadToken());
    return tokens;
}

constexpr qint32 kColor = qint32(xa::Color);

} // namespace

TEST(TQZAttrParser, SplitsStyleTextIntoTokens)
{
    struct Case
    {
        QString Text;
        std::vector<Token> Expected;
    };
    // A trailing semicolon adds a separate itEmptyLast token, while text ending in a declaration
    // ends with itLast. A comment comes out as its own token before the declaration it sat in, and
    // the declaration keeps the blanks around it. '<!--' yields an empty itSimple, and an unclosed
    // comment runs to the end. A colon inside quotes stays in the value. Names without a known tag
    // get tag 0 but still carry a value.
    const Case cases[] = {
        {u""_s, {}},
        {u"a:1;"_s, {{itSimple, u"a:1"_s, 0, u"1"_s}, {itEmptyLast, u""_s, 0, u""_s}}},
        {u"color:#FF0000"_s, {{itLast, u"color:#FF0000"_s, kColor, u"#FF0000"_s}}},
        {u"p.x { color:#FF0000 }"_s,
         {{itHead, u"p.x"_s, 0, u""_s},
          {itLast, u"color:#FF0000"_s, kColor, u"#FF0000"_s},
          {itEmptyLast, u""_s, 0, u""_s}}},
        {u"color: /* note */ #FF0000;"_s,
         {{itComment, u"/* note */"_s, 0, u""_s},
          {itSimple, u"color:  #FF0000"_s, kColor, u"#FF0000"_s},
          {itEmptyLast, u""_s, 0, u""_s}}},
        {u"<!--color:#000000-->"_s,
         {{itSimple, u""_s, 0, u""_s},
          {itSimple, u"color:#000000"_s, kColor, u"#000000"_s},
          {itEmptyLast, u""_s, 0, u""_s}}},
        {u"color:#000 /* open to the end"_s,
         {{itComment, u"/* open to the end"_s, 0, u""_s}, {itLast, u"color:#000"_s, kColor, u"#000"_s}}},
        {u" font-family : 'a:b' ; bare"_s,
         {{itSimple, u"font-family : 'a:b'"_s, qint32(xa::FontFamily), u"'a:b'"_s},
          {itLast, u"bare"_s, 0, u""_s}}},
        {u"unknown-name:1"_s, {{itLast, u"unknown-name:1"_s, 0, u"1"_s}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadAll(c.Text), c.Expected) << c.Text.toStdString();
}

TEST(TQZAttrParser, ReportsFalseForeverAfterTheEnd)
{
    TQZAttrParser parser(u"a:1"_s);
    EXPECT_TRUE(parser.ReadToken());
    EXPECT_FALSE(parser.ReadToken());
    EXPECT_FALSE(parser.ReadToken());
}

// The declarations are read in one pass over the text; they must be the parser's own.
TEST(ForEachDeclaration, HandsOverWhatTheParserReads)
{
    // Each text is an edge case: mixed case and blanks, heads and braces, comment markers, NUL
    // characters, non-ASCII letters, an 80-character name, and missing names or values. Whatever
    // the parser tags, ForEachDeclaration must hand over the same tags and values in the same
    // order.
    const QString longName = QString(80, u'x') + u":1"_s;
    const QString texts[] = {
        u""_s,
        u"color:#FF0000"_s,
        u"  COLOR \t:\t #FF0000 ;;font-size:10pt;"_s,
        u"p.x { color:red } font-size:9pt"_s,
        u"color:red-->font-size:9pt<!--color:blue"_s,
        u"color:a->b; font-size:1-"_s,
        u"unknown:1; color; :red; color:"_s,
        u"f\u00F6nt-size:9pt; color:#\u00E9"_s,
        longName,
        u"color:red\u0000font-size:9pt"_s,
        u"color: /* note */ #FF0000; font-size:9pt"_s,
        u"*color:1; x*y:2; color: /* note */ red"_s,
        u"font-size:1{color:red;font-size:9pt}color:blue"_s,
        u"color:a:b;font-size:<9pt;color:x-y"_s,
        u"color:red-->"_s,
        u"color:red<!-"_s,
        u"color:red;\u0000-->font-size:9pt"_s,
    };
    for (const QString& text : texts) {
        std::vector<std::pair<quint32, QString>> expected;
        TQZAttrParser parser(text);
        while (parser.ReadToken()) {
            if (parser.TagID() != 0)
                expected.emplace_back(quint32(parser.TagID()), parser.Value());
        }
        std::vector<std::pair<quint32, QString>> found;
        ForEachDeclaration(text, [&found](quint32 ATagID, QStringView AValue) {
            found.emplace_back(ATagID, AValue.toString());
        });
        EXPECT_EQ(found, expected) << text.toStdString();
    }
}

TEST(ForEachDeclaration, KnowsNamesInAnyCaseAndSpacing)
{
    std::vector<std::pair<quint32, QString>> found;
    ForEachDeclaration(
        u" Font-Size : 9pt ;\tcolor:\t#000000\t;bogus:1"_s,
        [&found](quint32 ATagID, QStringView AValue) { found.emplace_back(ATagID, AValue.toString()); });
    // Names match regardless of letter case and surrounding blanks, and values arrive trimmed. The
    // bogus name is not handed over at all.
    const std::vector<std::pair<quint32, QString>> expected = {{xa::FontSize, u"9pt"_s},
                                                               {xa::Color, u"#000000"_s}};
    EXPECT_EQ(found, expected);
}

TEST(DeclarationBytes, GoesThroughTheAnsiCodePage)
{
    struct Case
    {
        QString Value;
        QByteArray Expected;
    };
    // é becomes one byte and the euro sign becomes 0x80, while a character the ANSI page cannot
    // hold becomes '?'. The 80-character value checks that longer values are converted whole, both
    // by DeclarationBytes and by the TQZDeclarationBytes wrapper.
    const Case cases[] = {
        {u""_s, ""},
        {u"10pt"_s, "10pt"},
        {u"caf\u00E9"_s, "caf\xE9"},
        {u"\u20AC5"_s, "\x80"
                       "5"},
        {u"a\u4E00"_s, "a?"},
        {QString(80, u'x'), QByteArray(80, 'x')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeclarationBytes(c.Value), c.Expected) << c.Value.toStdString();
        EXPECT_EQ(TQZDeclarationBytes(c.Value).Bytes(), c.Expected) << c.Value.toStdString();
    }
}
