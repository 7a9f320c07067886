/*
 * Checks the locale data lookups: the name, code page and font charset of a locale ID, and the
 * conversions between charset identifiers, charset numbers and code pages.
 */
#include "core/QZLocaleData.h"
#include "core/QZCharsets.h"

#include "platform/codepage/CodePage.h"

#include <gtest/gtest.h>

TEST(QZLocaleData, LocaleIDsGiveNamesCodePagesAndCharsets)
{
    const struct
    {
        quint32 lcid;
        const char* name;
        int codePage;
        int charset;
    } cases[] = {
        {1031, "German (Germany)", 1252, 0},
        {1049, "Russian (Russia)", 1251, 204},
        {1045, "Polish (Poland)", 1250, 238},
        {17, "Japanese", 932, 128},
        {2052, "Chinese (Simplified, PRC)", 936, 134},
        {1054, "Thai (Thailand)", 874, 222},
        {1118, "Amharic (Ethiopia)", 0, kDefaultCharset}, // written in Unicode only
    };
    // Each row goes through all three lookups, so one row tests a name, a code page and a charset
    // together.
    for (const auto& c : cases) {
        EXPECT_EQ(LCIDToLanguageName(c.lcid), QString::fromUtf8(c.name)) << c.lcid;
        EXPECT_EQ(LCIDToCodePage(c.lcid), c.codePage) << c.lcid;
        EXPECT_EQ(LCIDToCharset(c.lcid), c.charset) << c.lcid;
    }
}

TEST(QZLocaleData, UnknownLocaleIDsFallBackToTheProgramsCodePage)
{
    EXPECT_EQ(LCIDToLanguageName(2066), "");
    // 2066 has no name and falls back to the program's ANSI code page; an unknown ID such as
    // 0xFFFF gives the ANSI charset.
    EXPECT_EQ(LCIDToCodePage(2066), platform::codepage::ansiCodePage());
    EXPECT_EQ(LCIDToCharset(0xFFFF), kAnsiCharset);
}

TEST(QZCharsets, IdentifiersAndNumbersConvertBothWays)
{
    // Identifiers match without case; an unknown or empty one returns the default passed in, here
    // 7.
    EXPECT_EQ(CharsetIdentToValue("RUSSIAN_CHARSET", -1), 204);
    EXPECT_EQ(CharsetIdentToValue("ansi_charset", -1), 0);
    EXPECT_EQ(CharsetIdentToValue("OEM_CHARSET", -1), 255);
    EXPECT_EQ(CharsetIdentToValue("KLINGON_CHARSET", 7), 7);
    EXPECT_EQ(CharsetIdentToValue("", 7), 7);
    EXPECT_EQ(CharsetValueToIdent(238), "EASTEUROPE_CHARSET");
    EXPECT_EQ(CharsetValueToIdent(1), "DEFAULT_CHARSET");
    // A number without an identifier gives an empty string.
    EXPECT_EQ(CharsetValueToIdent(3), "");
}

TEST(QZCharsets, CodePagesWithoutFontCharsetGiveTheDefault)
{
    // Of these code pages only 1361 has a font charset; 0, 65001 and 437 give the default charset.
    EXPECT_EQ(CodePageToCharset(1361), 130);
    EXPECT_EQ(CodePageToCharset(0), kDefaultCharset);
    EXPECT_EQ(CodePageToCharset(65001), kDefaultCharset);
    EXPECT_EQ(CodePageToCharset(437), kDefaultCharset);
}
