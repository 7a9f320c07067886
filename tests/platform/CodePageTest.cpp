/*
 * Tests the code page functions: converting between bytes and QString for Windows-1252, other
 * numbered Windows code pages and UTF-8, what happens to unmappable characters and undecodable
 * bytes, and how 0, -1 and unknown numbers are treated. It also tests isSingleByteChar, and the
 * upper-case, lower-case and compare functions, which follow Windows-1252.
 */
#include "platform/codepage/CodePage.h"

#include <gtest/gtest.h>

using namespace platform::codepage;

namespace {
QByteArray allBytes()
{
    QByteArray bytes;
    for (int value = 0; value < 256; ++value)
        bytes.append(char(value));
    return bytes;
}

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value));
    return bytes;
}
} // namespace

// All 256 bytes survive the round trip because the five bytes Windows-1252 leaves undefined decode
// to the code point with the same number instead of being dropped.
TEST(CodePage, Windows1252RoundTripsEveryByteIncludingTheUndefinedOnes)
{
    const QString text = toUnicode(allBytes(), kWindows1252);

    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    for (int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(text[undefined], QChar(undefined));
    EXPECT_EQ(text[0xE9], QChar(0xE9));
    EXPECT_EQ(fromUnicode(text, kWindows1252), allBytes());
}

TEST(CodePage, CharactersWithoutAByteBecomeQuestionMarks)
{
    const QString text = QStringLiteral("a\u0100\u0080b\U0001F600");

    // The emoji is a surrogate pair in a QString, so it gives two question marks, one per UTF-16
    // unit. U+0080 also becomes '?', because the byte 0x80 decodes to the euro sign, not to
    // U+0080.
    EXPECT_EQ(fromUnicode(text, kWindows1252), QByteArray("a??b??"));
    EXPECT_EQ(fromUnicode(QStringLiteral("é\u0416"), 1251), QByteArray("?\xC6"));
    EXPECT_EQ(fromUnicode(QStringLiteral("x\U0001F600"), 932), QByteArray("x??"));
    EXPECT_EQ(fromUnicode(QStringLiteral("é"), 20127), QByteArray("?"));
    // A lone high surrogate cannot be written as UTF-8, so it turns into a single '?'.
    EXPECT_EQ(fromUnicode(QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"), kUtf8),
              QByteArray("a?b"));
}

TEST(CodePage, DefaultAndUnknownCodePagesMeanWindows1252)
{
    const QString text = QStringLiteral("€é\u0160");
    const QByteArray expected = bytesOf({0x80, 0xE9, 0x8A});

    EXPECT_EQ(ansiCodePage(), kWindows1252);
    // -1, 0 and 12345 all give the same bytes as kWindows1252 in both directions: € becomes 0x80,
    // é becomes 0xE9 and U+0160 becomes 0x8A.
    for (int codePage : {-1, 0, kWindows1252, 12345}) {
        EXPECT_EQ(fromUnicode(text, codePage), expected) << codePage;
        EXPECT_EQ(toUnicode(expected, codePage), text) << codePage;
    }
}

TEST(CodePage, OtherWindowsCodePagesConvertBothWays)
{
    const struct
    {
        int codePage;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {874, QStringLiteral("\u0E01"), bytesOf({0xA1})},
        {932, QStringLiteral("日本"), bytesOf({0x93, 0xFA, 0x96, 0x7B})},
        {936, QStringLiteral("中文"), bytesOf({0xD6, 0xD0, 0xCE, 0xC4})},
        {949, QStringLiteral("한"), bytesOf({0xC7, 0xD1})},
        {950, QStringLiteral("中"), bytesOf({0xA4, 0xA4})},
        {1250, QStringLiteral("Łódź"), bytesOf({0xA3, 0xF3, 0x64, 0x9F})},
        {1251, QStringLiteral("Привет"), bytesOf({0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2})},
        {1253, QStringLiteral("Ω"), bytesOf({0xD9})},
        {kUtf8, QStringLiteral("é€\U0001F600"),
         bytesOf({0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80})},
        {20127, QStringLiteral("plain"), QByteArray("plain")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fromUnicode(c.text, c.codePage), c.bytes) << c.codePage;
        EXPECT_EQ(toUnicode(c.bytes, c.codePage), c.text) << c.codePage;
    }
}

TEST(CodePage, BytesThatDoNotDecodeBecomeReplacementCharacters)
{
    // A stray 0xFF becomes one U+FFFD. A three-byte sequence cut after two bytes at the end
    // becomes one U+FFFD too.
    EXPECT_EQ(toUnicode(bytesOf({'a', 0xFF, 'b'}), kUtf8), QStringLiteral("a\uFFFDb"));
    EXPECT_EQ(toUnicode(bytesOf({'a', 0xE2, 0x82}), kUtf8), QStringLiteral("a\uFFFD"));
}

TEST(CodePage, SingleByteCharactersConvertToExactlyOneByte)
{
    EXPECT_TRUE(isSingleByteChar(u'A', kWindows1252));
    EXPECT_TRUE(isSingleByteChar(QChar(0x20AC), 0));
    // A real '?' counts as single-byte, while U+0100 does not, even though it also converts to
    // '?'. So the check cannot just look for '?' in the output.
    EXPECT_TRUE(isSingleByteChar(u'?', kWindows1252));
    EXPECT_FALSE(isSingleByteChar(QChar(0x0100), kWindows1252));
    // A lone high surrogate has no single byte of its own.
    EXPECT_FALSE(isSingleByteChar(QChar(0xD83D), kWindows1252));
    EXPECT_TRUE(isSingleByteChar(u'?', 932));
    EXPECT_TRUE(isSingleByteChar(u'A', 932));
    EXPECT_FALSE(isSingleByteChar(QChar(0x65E5), 932));
    EXPECT_FALSE(isSingleByteChar(QChar(0x00E9), 1251));
}

TEST(CodePage, LetterCaseFollowsWindows1252)
{
    const struct
    {
        int lower;
        int upper;
    } pairs[] = {{'a', 'A'},   {'z', 'Z'},   {0xE9, 0xC9}, {0xE0, 0xC0}, {0xFE, 0xDE},
                 {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}};
    for (const auto& pair : pairs) {
        EXPECT_EQ(upperCase(bytesOf({pair.lower})), bytesOf({pair.upper})) << pair.lower;
        EXPECT_EQ(lowerCase(bytesOf({pair.upper})), bytesOf({pair.lower})) << pair.upper;
    }
    // These bytes have no case partner in this mapping, so both functions must leave them
    // unchanged.
    const QByteArray unchanged = bytesOf({0xDF, 0xF7, 0xD7, 0xB5, 0x83, '1', '_'});
    EXPECT_EQ(upperCase(unchanged), unchanged);
    EXPECT_EQ(lowerCase(unchanged), unchanged);
}

TEST(CodePage, ComparisonsAreOrdinal)
{
    // compareText ignores case using the Windows-1252 pairs, so 0xE9 0xFF equals 0xC9 0x9F.
    EXPECT_EQ(compareText("Straße", "STRAßE"), 0);
    EXPECT_EQ(compareText(bytesOf({0xE9, 0xFF}), bytesOf({0xC9, 0x9F})), 0);
    EXPECT_LT(compareText("apple", "Banana"), 0);
    // '_' (0x5F) sorts after 'a' only if 'a' is first folded to 'A' (0x41). This shows that
    // compareText compares upper-case forms.
    EXPECT_GT(compareText("_", "a"), 0);
    EXPECT_LT(compareText("abc", "ABCD"), 0);

    EXPECT_EQ(compareStr("abc", "abc"), 0);
    // compareStr keeps case: 'a' (0x61) is greater than 'B' (0x42). It also compares bytes as
    // unsigned, so 0xE9 sorts after 'z'.
    EXPECT_GT(compareStr("a", "B"), 0);
    EXPECT_GT(compareStr(bytesOf({0xE9}), "z"), 0);
    EXPECT_LT(compareStr("ab", "abc"), 0);
}
