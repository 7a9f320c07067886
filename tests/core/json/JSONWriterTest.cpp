#include "core/json/ObjectJSON.h"

#include "core/delphi/DateTime.h"
#include "core/delphi/Streams.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(JSONWriter, EscapingInBothModes)
{
    struct Case
    {
        QString text;
        const char* shortForm;
        const char* fullForm;
    };
    const Case cases[] = {
        {QStringLiteral("a\nb\"c"), R"("a\nb\"c")", R"("a\nb\"c")"},
        {QStringLiteral("a/b\\c"), R"("a\/b\\c")", R"("a\/b\\c")"},
        {QStringLiteral("\u00e9"), "\"\u00e9\"", R"("\u00e9")"},
        {QStringLiteral("\u20ac"), "\"\u20ac\"", R"("\u20ac")"},
        {QString(QChar(0)) + QChar(0x1F) + QChar(0x7F), "\"\\u0000\\u001f\x7f\"", "\"\\u0000\\u001f\x7f\""},
        {QStringLiteral("\b\t\f\r"), R"("\b\t\f\r")", R"("\b\t\f\r")"},
        {QString::fromUtf16(u"\U0001F600"), "\"\U0001F600\"", R"("\ud83d\ude00")"},
    };
    for (const Case& c : cases) {
        const IJSONObject value = TJSONObject::CreateS(c.text);
        EXPECT_EQ(value->AsJSON(false, false), QString::fromUtf8(c.shortForm)) << c.shortForm;
        EXPECT_EQ(value->AsJSON(false, true), QString::fromUtf8(c.fullForm)) << c.fullForm;
        // CalcSize must match the written length character for character.
        EXPECT_EQ(value->CalcSize(false, true), value->AsJSON(false, true).size());
    }
    const IJSONObject named = NewJSONObject();
    named->AsObject()->PutI(QStringLiteral("\u00e9"), 1);
    // Member names are escaped the same way.
    EXPECT_EQ(named->AsJSON(false, true), R"({"\u00e9":1})");
}

TEST(JSONWriter, ScalarTexts)
{
    struct Case
    {
        IJSONObject value;
        const char* text;
    };
    // Doubles print with up to 15 significant digits, so 1234567890123456 becomes
    // 1.23456789012346E15. An exponent uses capital E with no plus sign or padding, and 0.0001
    // still prints plainly while 0.000001 does not. NaN and infinities print null, and currency
    // drops trailing zeros. A date with no time prints as a date only, one with a time prints as
    // UTC to milliseconds, and 0 prints as empty text.
    const Case cases[] = {
        {NewJSONObject(), "{}"},
        {NewJSONArray(), "[]"},
        {TJSONObject::Create(stNull), "null"},
        {TJSONObject::CreateD(0.1), "0.1"},
        {TJSONObject::CreateD(1e20), "1E20"},
        {TJSONObject::CreateD(0.000001), "1E-6"},
        {TJSONObject::CreateD(1.5e-7), "1.5E-7"},
        {TJSONObject::CreateD(0.001), "0.001"},
        {TJSONObject::CreateD(0.0001), "0.0001"},
        {TJSONObject::CreateD(-123456789012345.0), "-123456789012345"},
        {TJSONObject::CreateD(1234567890123456.0), "1.23456789012346E15"},
        {TJSONObject::CreateD(1.0 / 3), "0.333333333333333"},
        {TJSONObject::CreateD(NAN), "null"},
        {TJSONObject::CreateD(-INFINITY), "null"},
        {TJSONObject::CreateC({15000}), "1.5"},
        {TJSONObject::CreateC({30000}), "3"},
        {TJSONObject::CreateC({-1}), "-0.0001"},
        {TJSONObject::CreateI(-7), "-7"},
        {TJSONObject::CreateDT(delphi::EncodeDate(2024, 3, 5)), R"("2024-03-05")"},
        {TJSONObject::CreateDT(delphi::EncodeDate(2024, 3, 5) + (14 * 3600 + 7 * 60 + 9.25) / 86400),
         R"("2024-03-05T14:07:09.250Z")"},
        {TJSONObject::CreateDT(0), R"("")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value->AsJSON(), QString::fromUtf8(c.text)) << c.text;
}

TEST(JSONWriter, IndentationPutsMembersOnLinesAndItemsTogether)
{
    const IJSONObject value = ParseJSON(R"({"a":1,"b":[1,2]})");
    // Members go on their own lines with CRLF, two spaces per level and a space after the colon.
    // Array items share one line after a line break, separated by commas alone.
    EXPECT_EQ(value->AsJSON(true, false), "{\r\n  \"a\": 1,\r\n  \"b\": [\r\n    1,2]\r\n}");
    EXPECT_EQ(value->CalcSize(true, false), value->AsJSON(true, false).size());
}

TEST(JSONWriter, DeepIndentationCountsLikeItWrites)
{
    IJSONObject value = TJSONObject::CreateI(1);
    // Sixty levels of nested objects make the indentation deep, and the count must still match the
    // written text.
    for (int level = 0; level < 60; ++level) {
        const IJSONObject outer = NewJSONObject();
        outer->AsObject()->PutO("k", value);
        value = outer;
    }
    EXPECT_EQ(value->CalcSize(true, false), value->AsJSON(true, false).size());
    delphi::TMemoryStream stream;
    // In escaped mode each character is one byte, so the stream size equals CalcSize with
    // escaping.
    value->SaveTo(stream, true, true);
    EXPECT_EQ(stream.Size(), value->CalcSize(true, true));
}

TEST(JSONWriter, MethodMembersAreLeftOutWithoutStrayCommas)
{
    const TJSONMethod method = [](const IJSONObject&, const IJSONObject&, IJSONObject&) {
    };
    const IJSONObject value = NewJSONObject();
    value->PutM("m1", method);
    value->PutI("a", 1);
    value->PutM("m2", method);
    value->PutI("b", 2);
    // The method members before and between plain members leave no empty entries or extra commas.
    EXPECT_EQ(value->AsJSON(), R"({"a":1,"b":2})");
    const IJSONObject items = NewJSONArray();
    items->AsArray()->Add(TJSONObject::CreateM(method));
    items->AsArray()->Add(1);
    EXPECT_EQ(items->AsJSON(), "[1]");
}

TEST(JSONWriter, StreamsTakeOneByteWhenEscapedElseUtf16WithMark)
{
    const IJSONObject value = ParseJSON(QStringLiteral("{\"k\":\"\u00e9\u20ac\"}"));
    delphi::TMemoryStream escaped;
    // Escaped output is one byte per character, here 20, and SaveTo returns that count.
    EXPECT_EQ(value->SaveTo(escaped, false, true), 20);
    EXPECT_EQ(escaped.Memory(), QByteArray(R"({"k":"\u00e9\u20ac"})"));

    delphi::TMemoryStream wide;
    EXPECT_EQ(wide.Size(), 0);
    value->SaveTo(wide, false, false);
    const QString text = value->AsJSON();
    // Unescaped output is UTF-16 little-endian after the FF FE mark: two bytes for the mark plus
    // two per character.
    EXPECT_EQ(wide.Size(), 2 + 2 * text.size());
    EXPECT_EQ(wide.Memory().left(4), QByteArray("\xFF\xFE{\0", 4));
    wide.SetPosition(0);
    // ParseStream recognises the UTF-16 by its mark and reads it back.
    EXPECT_EQ(TJSONObject::ParseStream(wide, false, false)->AsJSON(), text);
}

TEST(JSONWriter, FilesReadBackInEveryEncoding)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("value.json");
    const IJSONObject value =
        ParseJSON(QStringLiteral("{\"text\":\"\u00e9\U0001F600 \\\"q\\\"\",\"n\":[1.5,2,3E-7]}"));
    for (const bool escape : {false, true}) {
        // Each mode is written with indentation and read back, and both must give the same compact
        // text as the original, including the escaped quotes and the exponent number.
        value->SaveTo(name, true, escape);
        const IJSONObject back = TJSONObject::ParseFile(name, false, false);
        ASSERT_TRUE(back) << escape;
        EXPECT_EQ(back->AsJSON(), value->AsJSON());
    }
}

TEST(JSONWriter, StreamsDecodeUtf8AndUtf16ByTheirMark)
{
    const QString text = QStringLiteral("{\"a\":\"\u00e9\u20ac\"}");
    const QByteArray utf16le =
        QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QByteArray utf16be = QByteArray("\xFE\xFF");
    for (const QChar c : text)
        utf16be += char(c.unicode() >> 8), utf16be += char(c.unicode() & 0xFF);
    // Plain UTF-8, UTF-8 with its mark, and UTF-16 in both byte orders must all decode to the same
    // member.
    const QByteArray encodings[] = {text.toUtf8(), "\xEF\xBB\xBF" + text.toUtf8(), utf16le, utf16be};
    for (const QByteArray& bytes : encodings) {
        delphi::TMemoryStream stream(bytes);
        const IJSONObject value = TJSONObject::ParseStream(stream);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->GetS("a"), QStringLiteral("\u00e9\u20ac"));
    }
}

TEST(JSONWriter, StreamsEndTheLastTokenAndCheckTrailingText)
{
    QByteArray large = "[";
    for (int i = 0; i < 2000; ++i)
        large += "\"caf\xC3\xA9\",";
    large += "42]";
    struct Case
    {
        QByteArray bytes;
        bool partial;
        const char* expected;
    };
    // A comment after the value is skipped, but other trailing text fails unless partial is set,
    // which stops after the first value. Empty input with partial gives an empty string, and a
    // value cut off before its end fails either way.
    const Case cases[] = {
        {"42", false, "42"},      {"", true, R"("")"},  {"{} /* done */ ", false, "{}"},
        {"{} x", false, "<nil>"}, {"{} x", true, "{}"}, {R"({"a":)", true, "<nil>"},
    };
    for (const Case& c : cases) {
        delphi::TMemoryStream stream(c.bytes);
        const IJSONObject value = TJSONObject::ParseStream(stream, false, c.partial);
        EXPECT_EQ(value ? value->AsJSON() : QStringLiteral("<nil>"), QString::fromUtf8(c.expected))
            << c.bytes.data();
    }
    // Two thousand copies of a word with a two-byte UTF-8 character, ending in a number that runs
    // up to the end of the stream.
    delphi::TMemoryStream stream(large);
    const IJSONObject items = TJSONObject::ParseStream(stream);
    ASSERT_TRUE(items);
    // 2001 items: the 2000 words plus the final 42.
    EXPECT_EQ(items->AsArray()->Length(), 2001);
    EXPECT_EQ(items->AsArray()->GetS(1999), QStringLiteral("caf\u00e9"));
}

} // namespace
