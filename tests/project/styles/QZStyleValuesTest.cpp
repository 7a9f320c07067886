/*
 * Tests the value parsers and writers used for style text: booleans, leading integers, numbers
 * with defaults, point sizes, colours, padding rectangles and small text helpers. Most tests are
 * tables of inputs run through one function against a default, naming the input on failure.
 */
#include "project/styles/QZStyleValues.h"
#include "project/styles/QZStyleColors.h"

#include <gtest/gtest.h>
#include <limits>

TEST(StyleValues, ReadBooleans)
{
    struct Case
    {
        const char* Text;
        bool Default;
        bool Expected;
    };
    // Only whole keywords count, in any case: true, yes and 1, or false, no and 0. Anything else,
    // the empty string included, returns the default.
    const Case cases[] = {
        {"true", false, true},
        {"YES", false, true},
        {"1", false, true},
        {"False", true, false},
        {"no", true, false},
        {"0", true, false},
        {"maybe", true, true},
        {"", false, false},
        // Near misses of a keyword are no keyword.
        {"tru", false, false},
        {"nO ", true, true},
        {"yess", false, false},
        {"01", true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrToBoolDefXml(c.Text, c.Default), c.Expected) << c.Text;
    EXPECT_TRUE(XmlStrIsTrue("TRUE"));
    // XmlStrIsTrue accepts true in any case but not yes.
    EXPECT_FALSE(XmlStrIsTrue("yes"));
}

TEST(StyleValues, ParseLeadingIntReportsValueAndRest)
{
    struct Case
    {
        const char* Text;
        bool Ok;
        int Value;
        const char* Rest;
    };
    // On success, value holds the leading number and rest the text after it. On failure value
    // keeps 99 and rest is emptied, unless the text starts with neither digit nor sign ("px"),
    // where rest is the whole text. The range is exactly int's: 2147483647 parses, 2147483648
    // fails.
    const Case cases[] = {
        {"12px", true, 12, "px"},
        {"-5px", true, -5, "px"},
        {"px", false, 99, "px"},
        {"5-5", false, 99, ""},
        {"--", false, 99, ""},
        {"99999999999", false, 99, ""},
        // Around the longest run read without Qt: nine digits, then Qt's own limits.
        {"007pt", true, 7, "pt"},
        {"-", false, 99, ""},
        {"5-", false, 99, ""},
        {"123456789x", true, 123456789, "x"},
        {"-123456789", true, -123456789, ""},
        {"2147483647", true, 2147483647, ""},
        {"-2147483648", true, -2147483647 - 1, ""},
        {"2147483648", false, 99, ""},
    };
    for (const Case& c : cases) {
        int value = 99;
        QByteArray rest = "untouched";
        EXPECT_EQ(ParseLeadingInt(c.Text, value, rest), c.Ok) << c.Text;
        EXPECT_EQ(value, c.Value) << c.Text;
        EXPECT_EQ(rest, c.Rest) << c.Text;
    }
    int value = 7;
    QByteArray rest = "untouched";
    // Empty input fails and, unlike the failures above, leaves rest as it was.
    EXPECT_FALSE(ParseLeadingInt("", value, rest));
    EXPECT_EQ(rest, "untouched");
}

TEST(StyleValues, NumbersWithDefaults)
{
    // ParseIntDef reads a leading number and ignores the unit. AnsiStrToIntDef needs the whole
    // text to be a number.
    EXPECT_EQ(ParseIntDef("48px", 0), 48);
    EXPECT_EQ(ParseIntDef("auto", 7), 7);
    EXPECT_EQ(AnsiStrToIntDef("42", 1), 42);
    EXPECT_EQ(AnsiStrToIntDef("42px", 1), 1);
    EXPECT_DOUBLE_EQ(ParseFloatDef("1.5", 9), 1.5);
    // A word that is no number gives 0, not the default; only empty text returns the default.
    EXPECT_DOUBLE_EQ(ParseFloatDef("normal", 9), 0);
    EXPECT_DOUBLE_EQ(ParseFloatDef("", 9), 9);
    // A percentage needs its % sign, and a point size needs a pt suffix in any case.
    EXPECT_DOUBLE_EQ(ParsePercentDef("50%", 100), 50);
    EXPECT_DOUBLE_EQ(ParsePercentDef("50", 100), 100);
    EXPECT_EQ(ParsePointSizeDef("12pt", 10), 12);
    EXPECT_EQ(ParsePointSizeDef("12PT", 10), 12);
    EXPECT_EQ(ParsePointSizeDef("12px", 10), 10);
    EXPECT_EQ(ParsePointSizeDef("pt", 10), 10);
}

TEST(StyleValues, PointSizesNeedPtInAnyCase)
{
    struct Case
    {
        const char* Text;
        int Expected;
    };
    // A space between the number and pt is allowed, but pt must be whole and follow the number. A
    // number out of int's range falls back to 10.
    const Case cases[] = {
        {"12pT", 12}, {"12 Pt", 12}, {"12p t", 10},         {"12p", 10},
        {"p", 10},    {"pt12", 10},  {"99999999999pt", 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParsePointSizeDef(c.Text, 10), c.Expected) << c.Text;
}

TEST(StyleValues, ReadsColours)
{
    struct Case
    {
        const char* Text;
        qint32 Expected;
    };
    // The #rrggbb text is stored with its bytes reversed, so #0000FF gives 0xFF0000. Short forms
    // are read in pairs from the left with a lone last digit standing alone: #abcde gives
    // 0x0ECDAB. An unreadable pair such as zz gives 0. Named system colours match in any case,
    // none in any case gives clNone, and empty text gives the default.
    const Case cases[] = {
        {"#0000FF", 0xFF0000},
        {"#abc", 0x000CAB},
        {"#abcde", 0x0ECDAB},
        {"#\xE9\xE9"
         "0080",
         0x800000},
        {"red", 0x0000ED},
        {"#zz8000", 0x008000},
        {"windowtext", SystemColor(8)},
        {"ThreeDFace", SystemColor(15)},
        {"scrollbar", SystemColor(0)},
        {"none", rv::clNone},
        {"NONE", rv::clNone},
        {"", 0x123456},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrToColorDef(c.Text, 0x123456), c.Expected) << c.Text;
}

TEST(StyleValues, WritesColoursAsLowerCaseHex)
{
    // Writing reverses the bytes back into lower-case #rrggbb. clNone writes nothing, and system
    // colours are written as concrete hex values.
    EXPECT_EQ(ColorToCSSText(0xFF0000), "#0000ff");
    EXPECT_EQ(ColorToCSSText(0x0080C0), "#c08000");
    EXPECT_EQ(ColorToCSSText(rv::clNone), "");
    EXPECT_EQ(ColorToCSSText(rv::clWindowText), "#000000");
    EXPECT_EQ(ColorToCSSText(SystemColor(5)), "#ffffff");
}

TEST(StyleValues, PaddingFollowsCssOrder)
{
    // Values run top, right, bottom, left as in CSS and land in a rect ordered left, top, right,
    // bottom. For "1 2 3", left repeats right (2), giving {2, 1, 2, 3}. A zero keeps its default,
    // as "0 8" shows, and "4px x" acts as the single value 4.
    const TQZRect defaults{1, 2, 3, 4};
    struct Case
    {
        const char* Text;
        TQZRect Expected;
    };
    const Case cases[] = {
        {"", defaults},          {"5", {5, 5, 5, 5}},       {"4 8", {8, 4, 8, 4}},   {"0 8", {8, 2, 8, 4}},
        {"1 2 3", {2, 1, 2, 3}}, {"1 2 3 4", {4, 1, 2, 3}}, {"4px x", {4, 4, 4, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrToPaddingRect(c.Text, defaults), c.Expected) << c.Text;
}

TEST(StyleValues, SmallTextHelpers)
{
    EXPECT_EQ(UnquoteValue(QStringLiteral("'Arial Black'")), QStringLiteral("Arial Black"));
    // Only one layer of quotes is removed.
    EXPECT_EQ(UnquoteValue(QStringLiteral("''x''")), QStringLiteral("'x'"));
    EXPECT_EQ(WideStrDefault(QString(), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(WideStrDefault(QStringLiteral("v"), QStringLiteral("d")), QStringLiteral("v"));
}

TEST(StyleValues, HugeNumbersStayWithinRange)
{
    const QByteArray huge = QByteArray(300, '9');
    // Three hundred nines overflow int. The float result is clamped by RoundToInt to int's max or
    // minus max, while ParseIntDef returns its default.
    EXPECT_EQ(RoundToInt(ParseFloatDef(huge, 0)), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundToInt(-ParseFloatDef(huge, 0)), -std::numeric_limits<int>::max());
    // 2.5 gives 2, not 3.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(ParseIntDef(huge, 5), 5);
}
