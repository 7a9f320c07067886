#include "core/json/ObjectJSON.h"

#include <gtest/gtest.h>

namespace {

struct ParseResult
{
    IJSONObject value;
    TJSONTokenizerError err;
    int offset;
};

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

struct LenientCase
{
    const char* text;
    const char* lenient;
    const char* strict;
};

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
    };
    for (const Case& c : cases) {
        const IJSONObject value = ParseJSON(QString::fromUtf8(c.text));
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(value->DataType(), c.kind) << c.text;
        EXPECT_EQ(value->AsJSON(), QString::fromUtf8(c.written)) << c.text;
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

TEST(JSONParser, TrailingTextIsAllowedOnlyWhenPartial)
{
    EXPECT_EQ(Compact(ParseJSON("1 2")), "1");
    EXPECT_FALSE(TJSONObject::ParseString("1 2", false, false));
    EXPECT_EQ(Compact(TJSONObject::ParseString("1 // end", false, false)), "1");
    EXPECT_EQ(Compact(TJSONObject::ParseString("{} ", false, false)), "{}");
}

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
