/*
 * Tests parsing through TJSONObject and TJSONTokenizer: lenient against strict input, how number
 * text picks its stored kind, error codes with the offset where reading stopped, the depth cap,
 * and text fed in chunks. A tokenizer keeps its state between ParseEx calls. With a positive
 * length, the tokenizer reports teContinue until the value is complete, so later calls carrying
 * the rest of the text finish it. Parse and Compact reduce a run to its value, error and offset,
 * and print a failed parse as <nil>.
 */
#include "core/json/ObjectJSON.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Holds the result of one run: the value, which is empty on failure, the tokenizer's error code,
// and the character offset where it stopped.
struct ParseResult
{
    IJSONObject value;
    TJSONTokenizerError err;
    int offset;
};

// Uses a fresh tokenizer each time, so no state carries over from one case to the next.
ParseResult Parse(const QString& text, bool strict)
{
    TJSONTokenizer tok;
    IJSONObject value =
        TJSONObject::ParseEx(tok, reinterpret_cast<const char16_t*>(text.utf16()), -1, strict);
    return {value, tok.err, tok.char_offset};
}

QString Compact(const IJSONObject& value)
{
    return value ? value->AsJSON() : QStringLiteral("<nil>");
}

// One input with the compact JSON expected in lenient mode and in strict mode, or <nil> where that
// mode rejects it.
struct LenientCase
{
    const char* text;
    const char* lenient;
    const char* strict;
};

// Both modes accept trailing commas, single quotes, unknown escapes (\q reads as q), raw line
// breaks in strings, comments and repeated keys, where the last one wins. Only lenient mode
// accepts bare words, read as strings up to the delimiter with trailing blanks kept, and an empty
// first array element. Words that merely begin like literals, such as nullx or True, are strings
// too. A bare name starting with a non-ASCII letter is accepted even in strict mode.
TEST(JSONParser, LenientFormsAndTheirStrictCounterparts)
{
    const LenientCase cases[] = {
        {R"({"a":1,})", R"({"a":1})", R"({"a":1})"},
        {"[1,2,]", "[1,2]", "[1,2]"},
        {"[,1]", R"(["",1])", "<nil>"},
        {"{a:1}", R"({"a":1})", "<nil>"},
        {"{ my name : 1}", R"({"my name ":1})", "<nil>"},
        {"['x']", R"(["x"])", R"(["x"])"},
        {"{'k':'v'}", R"({"k":"v"})", R"({"k":"v"})"},
        {R"("a\x41")", R"("aA")", R"("aA")"},
        {R"("\q")", R"("q")", R"("q")"},
        {"\"a\nb\"", R"("a\nb")", R"("a\nb")"},
        {"/* c */ {\"a\":// c\n1}", R"({"a":1})", R"({"a":1})"},
        {"hello world", R"("hello world")", "<nil>"},
        {"{a: hello world}", R"({"a":"hello world"})", "<nil>"},
        {"[x, y]", R"(["x","y"])", "<nil>"},
        {"True", R"("True")", "<nil>"},
        {"null", "null", "null"},
        {"nullx", R"("nullx")", "<nil>"},
        {"false", "false", "false"},
        {R"({"a":1,"a":2})", R"({"a":2})", R"({"a":2})"},
        {"\"\\u00e9\\u20AC\"", "\"\u00e9\u20ac\"", "\"\u00e9\u20ac\""},
        {"{\"\u00e9t\u00e9\":1}", "{\"\u00e9t\u00e9\":1}", "{\"\u00e9t\u00e9\":1}"},
        {"{\u0101b:1}", "{\"\u0101b\":1}", "{\"\u0101b\":1}"},
    };
    for (const LenientCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Compact(Parse(text, false).value), QString::fromUtf8(c.lenient)) << c.text;
        EXPECT_EQ(Compact(Parse(text, true).value), QString::fromUtf8(c.strict)) << c.text;
    }
}

// Integer text stays Int64 up to its limits and becomes a double one past them. A decimal point
// without an exponent usually gives a currency amount kept to four places, with ties going to the
// even digit (0.00005 to 0, 0.00015 to 0.0002), clamped at the currency maximum. Text after a
// first number is ignored (1-2 reads as 1), and malformed forms read as 0.
TEST(JSONParser, NumberLiteralsTakeTheirKindFromTheirForm)
{
    struct Case
    {
        const char* text;
        TJSONType kind;
        const char* written;
    };
    const Case cases[] = {
        {"1.5", stCurrency, "1.5"},
        {"0.123456", stCurrency, "0.1235"},
        {"0.00005", stCurrency, "0"},
        {"0.00015", stCurrency, "0.0002"},
        {"1.5e2", stDouble, "150"},
        {"1.12345678901", stDouble, "1.12345678901"},
        {"2", stInt, "2"},
        {"007", stInt, "7"},
        {"-42", stInt, "-42"},
        {"1-2", stInt, "1"},
        {"-", stInt, "0"},
        {"1.2.3", stCurrency, "0"},
        {"99999999999999999999", stDouble, "1E20"},
        {"-9223372036854775808", stInt, "-9223372036854775808"},
        {"123456789012345678901234567890.5", stCurrency, "922337203685477.5807"},
        {"-12.5", stCurrency, "-12.5"},
        {"7.", stCurrency, "7"},
        {"1234567890123.5", stCurrency, "1234567890123.5"},
        {"12345678901234.56789", stCurrency, "12345678901234.5679"},
        {"123456789012345678", stInt, "123456789012345678"},
        {"9223372036854775807", stInt, "9223372036854775807"},
        {"9223372036854775808", stDouble, "9.22337203685478E18"},
        {"-1.5E-3", stDouble, "-0.0015"},
    };
    for (const Case& c : cases) {
        const IJSONObject value = ParseJSON(QString::fromUtf8(c.text));
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(value->DataType(), c.kind) << c.text;
        EXPECT_EQ(value->AsJSON(), QString::fromUtf8(c.written)) << c.text;
    }
}

// The kinds of a tree, with its text: 1.5 reads as a currency amount, 1.5e0 as a double.
QString Described(const IJSONObject& value)
{
    if (!value)
        return QStringLiteral("<nil>");
    QString kinds;
    // Walks depth first and appends each node's kind number before its children, so two trees with
    // the same text but different kinds produce different strings.
    std::function<void(const IJSONObject&)> walk = [&](const IJSONObject& item) {
        kinds += QString::number(int(item->DataType()));
        if (item->IsArray()) {
            for (int i = 0; i < item->AsArray()->Length(); ++i)
                walk(item->AsArray()->At(i));
        } else if (item->IsObject()) {
            for (const TJSONEntry& entry : item->AsObject()->AsValueArray())
                walk(entry.Value);
        }
    };
    walk(value);
    return kinds + u' ' + value->AsJSON();
}

// Plain JSON is read by a faster parser that leaves everything else to the character
// machine; fed one character ahead, the same text goes through the machine alone.
TEST(JSONParser, PlainTextReadsAsTheMachineReadsIt)
{
    // Twenty members followed by a second m3 test a repeated key in an object larger than the
    // small cases.
    QString manyMembers = "{";
    for (int i = 0; i < 20; ++i)
        manyMembers += QStringLiteral("\"m%1\":%1,").arg(i);
    manyMembers += "\"m3\":\"again\"}";
    // The list holds plain JSON, every lenient form, broken input, embedded zero characters and
    // depths on both sides of the 32-level cap, so the two paths must agree on failures as well as
    // on values.
    const QString texts[] = {
        R"({"a":1,"b":[true,false,null],"c":{"d":"e"},"f":[],"g":{},"":""})",
        "\b\f\r\n\t {\n\t\"a\" :\t[ 1 , 2 ]\r\n}\n",
        R"({"a":[1,2,],"b":{"c":1,},})",
        R"({"n\u00e9\"x\\":"a\\b\/c\x41\q\n\uD83D\uDE00","\u0041":"\"\""})",
        "[0,-0,007,1.,1.5,0.123456,1.12345678901,1e5,-1.5E-3,1-2,-,1.2.3,99999999999999999999,"
        "-9223372036854775808,12345678901234.5,1234567890123.5,123456789012345678,+5,1e5.5]",
        R"({"a":1,"b":2,"a":3})",
        manyMembers,
        "[null,true,false,\"\u00e9\u20AC\"]",
        "[nullx]",
        "[null.5]",
        "[true1]",
        "[null\u0101]",
        "[True]",
        "{\"a\":\"line\nbreak\ttab\"}",
        "[1]/*c*/",
        "[1 /*c*/]",
        "{\"a\"//c\n:1}",
        "{a:1}",
        "['x']",
        "{'k':'v'}",
        "[,1]",
        "[1,,2]",
        "[x, y]",
        R"({"a":1 "b":2})",
        "[1 2]",
        R"({"a" 1})",
        "[1",
        R"({"a":"b)",
        R"({"a":"\u12G4"})",
        R"(["\x4"])",
        "[1]x",
        "[1] 2",
        "{\"a\":(1)}",
        QString("[1,") + QChar(0) + "]",
        QString("[\"a") + QChar(0) + "\"]",
        QString(31, u'[') + QString(31, u']'),
        QString(31, u'[') + "1" + QString(31, u']'),
        QString(32, u'[') + QString(32, u']'),
        QString(32, u'[') + "{}" + QString(32, u']'),
        QString(31, u'[') + "{\"a\":1}" + QString(31, u']'),
    };
    for (const QString& text : texts) {
        for (const bool strict : {false, true}) {
            const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
            TJSONTokenizer whole;
            const IJSONObject read = TJSONObject::ParseEx(whole, units, -1, strict);
            TJSONTokenizer machine;
            TJSONObject::ParseEx(machine, units, 1, strict);
            ASSERT_EQ(machine.err, teContinue) << qPrintable(text);
            const IJSONObject expected = TJSONObject::ParseEx(machine, units + 1, -1, strict);
            EXPECT_EQ(Described(read), Described(expected)) << qPrintable(text) << strict;
            EXPECT_EQ(whole.err, machine.err) << qPrintable(text) << strict;
            // The second call starts one unit later, so its offset is one short of the whole-text
            // run. Line and column are counted across both calls and must match exactly.
            EXPECT_EQ(whole.char_offset, machine.char_offset + 1) << qPrintable(text) << strict;
            EXPECT_EQ(whole.line, machine.line) << qPrintable(text) << strict;
            EXPECT_EQ(whole.col, machine.col) << qPrintable(text) << strict;
        }
    }
}

// With an explicit length the value completes and the offset equals the length, trailing blank
// included. More text sent to a finished tokenizer only advances the line count and keeps the same
// value.
TEST(JSONParser, AWholeTextEndsWhereItsValueDoes)
{
    const QString text = "{\"a\":[1,2]} ";
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    TJSONTokenizer tok;
    const IJSONObject value = TJSONObject::ParseEx(tok, units, int(text.size()), false);
    EXPECT_EQ(tok.err, teSuccess);
    EXPECT_EQ(Compact(value), R"({"a":[1,2]})");
    EXPECT_EQ(tok.char_offset, text.size());
    // The value stays the result as further text arrives.
    EXPECT_EQ(Compact(TJSONObject::ParseEx(tok, u"\n", 1, false)), R"({"a":[1,2]})");
    EXPECT_EQ(tok.err, teSuccess);
    EXPECT_EQ(tok.line, 2);
}

// Two objects of 601 members each. Every name must keep its own text and position, and lookup by
// name must still find name599.
TEST(JSONParser, ManyNamesKeepTheirOwnText)
{
    QString text = "[";
    for (int round = 0; round < 2; ++round) {
        text += u'{';
        for (int i = 0; i < 600; ++i)
            text += QStringLiteral("\"name%1\":%1,").arg(i);
        text += "\"\":0},";
    }
    text += u']';
    const IJSONObject value = ParseJSON(text);
    ASSERT_TRUE(value);
    for (int round = 0; round < 2; ++round) {
        const TJSONTableString2& members = *value->AsArray()->At(round)->AsObject();
        ASSERT_EQ(members.Count(), 601);
        for (int i = 0; i < 600; ++i)
            EXPECT_EQ(members.AsValueArray()[size_t(i)].Name, QStringLiteral("name%1").arg(i));
        EXPECT_EQ(members.GetI("name599"), 599);
    }
}

TEST(JSONParser, ErrorsNameTheirCauseAndWhereTheMachineStopped)
{
    struct Case
    {
        const char* text;
        bool strict;
        TJSONTokenizerError err;
        int offset;
    };
    const Case cases[] = {
        {R"("abc)", false, teParseEof, 5},
        {"/* a **/ 1", false, teParseEof, 11},
        {"[1", false, teParseArray, 2},
        {"[1 2]", false, teParseArray, 3},
        {"{", false, teParseObjectKeyName, 1},
        {"{a:1}", true, teParseObjectKeyName, 1},
        {R"({"a" 1})", false, teParseObjectKeySep, 5},
        {R"({"a":1 "b":2})", false, teParseObjectValueSep, 7},
        {"hello", true, teParseString, 5},
        {R"("\u12G4")", false, teParseString, 5},
        {"/x", false, teParseComment, 1},
        {R"({"a":1)", false, teParseObjectValueSep, 6},
    };
    for (const Case& c : cases) {
        const ParseResult result = Parse(QString::fromUtf8(c.text), c.strict);
        EXPECT_FALSE(result.value) << c.text;
        EXPECT_EQ(result.err, c.err) << c.text;
        EXPECT_EQ(result.offset, c.offset) << c.text;
    }
}

// ParseJSON reads the first value and ignores the rest. ParseString, as called here, rejects
// trailing text unless it is only blanks or a comment.
TEST(JSONParser, TrailingTextIsAllowedOnlyWhenPartial)
{
    EXPECT_EQ(Compact(ParseJSON("1 2")), "1");
    EXPECT_FALSE(TJSONObject::ParseString("1 2", false, false));
    EXPECT_EQ(Compact(TJSONObject::ParseString("1 // end", false, false)), "1");
    EXPECT_EQ(Compact(TJSONObject::ParseString("{} ", false, false)), "{}");
}

// Thirty-two nested empty arrays parse. A 33rd level fails with teDepth, and so does a scalar
// inside the 32nd array, so the scalar counts as a level too. The last two cases reach the cap
// through a million brackets and through 100000 objects opened by bare names.
TEST(JSONParser, NestingIsCappedAt32Levels)
{
    const QString inside = QString(32, u'[') + QString(32, u']');
    EXPECT_TRUE(ParseJSON(inside));
    EXPECT_EQ(Parse(QString(33, u'[') + QString(33, u']'), false).err, teDepth);
    EXPECT_EQ(Parse(QString(32, u'[') + "1" + QString(32, u']'), false).err, teDepth);
    // Hostile depth ends with an error, not with an exhausted stack.
    EXPECT_EQ(Parse(QString(1000000, u'['), false).err, teDepth);
    EXPECT_EQ(Parse(QString(100000, u'{').replace("{", "{a:"), false).err, teDepth);
}

TEST(JSONParser, ChunksContinueWhereTheLastOneStopped)
{
    const QString text = R"({"name":"a\u00e9b","list":[1.5,true,null],"n":12345})";
    for (int split = 1; split < text.size(); ++split) {
        TJSONTokenizer tok;
        const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
        TJSONObject::ParseEx(tok, units, split, false);
        ASSERT_EQ(tok.err, teContinue) << split;
        const IJSONObject value = TJSONObject::ParseEx(tok, units + split, int(text.size()) - split, false);
        ASSERT_EQ(tok.err, teSuccess) << split;
        EXPECT_EQ(value->AsJSON(),
                  R"({"name":"a)" + QString(QChar(0xE9)) + R"(b","list":[1.5,true,null],"n":12345})");
    }
}

TEST(JSONParser, TracksLinesAndColumns)
{
    TJSONTokenizer tok;
    const QString text = "{\n\t\"a\" 1}";
    TJSONObject::ParseEx(tok, reinterpret_cast<const char16_t*>(text.utf16()), -1, false);
    EXPECT_EQ(tok.err, teParseObjectKeySep);
    EXPECT_EQ(tok.line, 2);
    EXPECT_EQ(tok.col, 8);
}

} // namespace
