/*
 * Tests FormatJSONText, which rewrites JSON bytes in a chosen layout, and TRawByteStringStream, a
 * seekable stream over a byte string. Layout 0 is compact and layout 1 indents with CRLF line
 * breaks and two spaces per level. The cases show that output stops at the first malformed token,
 * keeping what was already written, and that text after the value is dropped. They also show that
 * bare and single-quoted names gain double quotes and that nesting depth is capped.
 */
#include "core/json/JSONFormat.h"
#include "core/json/RawByteStringStream.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(JSONFormat, Layouts)
{
    struct Case
    {
        const char* input;
        int layout;
        const char* output;
    };
    const Case cases[] = {
        {R"({"a":1,"b":[true,null]})", 0, R"({"a":1,"b":[true,null]})"},
        {R"({"a":1,"b":[true,null]})", 1,
         "{\r\n  \"a\": 1,\r\n  \"b\": \r\n  [\r\n    true,\r\n    null\r\n  ]\r\n}"},
        {" { \"a\" : 1 ,\n \"b\" : [ 1 , 2 ] } trailing", 0, R"({"a":1,"b":[1,2]})"},
        {"[1]", 1, "\r\n[\r\n  1\r\n]"},
        {"[]", 0, "[]"},
        {"[ ]", 1, "[]"},
        {"{}", 1, "{\r\n  }"},
        {R"({"a":1,"a b":2})", 2, "{\r\n  a: 1,\r\n  \"a b\": 2\r\n}"},
        {R"({"\u00e9":"\u00e9"})", 0, "{\"\xC3\xA9\":\"\\u00e9\"}"},
        {R"({"\ud83d\ude00":1})", 0, "{\"\xF0\x9F\x98\x80\":1}"},
        {R"({"\ud83d":1})", 0, "{\"\xEF\xBF\xBD\":1}"},
        {R"({"a\tb\"":1})", 0, R"({"a\tb\"":1})"},
        {"{a:1,'b c':2,$d=3,}", 0, R"({"a":1,"b c":2,"$d":3,})"},
        {"[01]", 0, "[null"},
        {"[\"open", 0, "["},
        {"{\"a\" 1}", 0, "{"},
        {"-1.5e3", 0, "-1.5e3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatJSONText(c.input, c.layout), QByteArray(c.output)) << c.input << " / " << c.layout;
}

TEST(JSONFormat, LeavesTheCallersBytesAlone)
{
    const QByteArray input = R"({"a":1,"b":2})";
    const QByteArray copy = input;
    FormatJSONText(input, 1);
    EXPECT_EQ(input, copy);
}

TEST(JSONFormat, LargeTextGoesThroughSeveralFlushes)
{
    QByteArray input = "[";
    for (int i = 0; i < 50000; ++i)
        input += "{\"key\":\"value\"},";
    input += "1]";
    // The compact form must equal the input byte for byte, so no data is lost between the internal
    // flushes.
    const QByteArray compact = FormatJSONText(input, 0);
    EXPECT_EQ(compact, input);
    EXPECT_EQ(FormatJSONText(input, 1).count("\r\n"), 50000 * 3 + 3);
}

// Writing all 100000 brackets would take at least that many bytes, so the 256-byte bound shows
// that output stops once the nesting cap is reached.
TEST(JSONFormat, NestingIsCapped)
{
    const QByteArray deep = QByteArray(100000, '[');
    const QByteArray out = FormatJSONText(deep, 0);
    EXPECT_LE(out.size(), 256);
}

// A word that is no literal, right at the end of the text, was compared past the text's end.
TEST(JSONFormat, ShortWordAtTheEndOfTheText)
{
    QFile fixture(QStringLiteral(LINGROVE_TEST_DATA "/core/json/format-short-word.json"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    EXPECT_EQ(FormatJSONText(fixture.readAll(), 0), "null");
    EXPECT_EQ(FormatJSONText("nul", 0), "null");
    EXPECT_EQ(FormatJSONText("tru", 1), "null");
}

// Writing two bytes at offset 2 leaves "abXY", so a write also cuts off whatever followed it. A
// seek past the end is clamped to the size, 4, and SetSize below the position pulls the position
// back to the new size.
TEST(RawByteStringStream, WritesCutOrGrowTheString)
{
    TRawByteStringStream stream("abcdef");
    stream.Seek(2, delphi::TSeekOrigin::Beginning);
    stream.Write("XY", 2);
    EXPECT_EQ(stream.DataString(), "abXY");
    EXPECT_EQ(stream.Seek(10, delphi::TSeekOrigin::Current), 4);
    EXPECT_EQ(stream.Seek(-1, delphi::TSeekOrigin::End), 3);
    char buffer[8];
    EXPECT_EQ(stream.Read(buffer, 8), 1);
    stream.SetSize(2);
    EXPECT_EQ(stream.Position(), 2);
}

} // namespace
