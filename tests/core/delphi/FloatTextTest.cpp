/*
 * Tests conversions between numbers and text: FloatToStr with fifteen significant digits,
 * FloatToStrF in each format, StrToFloat with its Try and Def variants, integer parsing in decimal
 * and hex, and IntToHex and IntToStr. The expected strings use a period as decimal separator, a
 * comma for thousands and the generic currency sign. Failures raise EConvertError with the
 * offending text quoted.
 */
#include "core/delphi/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace delphi;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

// Results round to 15 significant digits and drop trailing zeros, so 0.1 + 0.2 prints 0.3 and 1/3
// keeps fifteen 3s. 1e15 needs 16 digits and switches to exponent form, as does 1.5e-5, while
// 0.0001 stays fixed; negative zero prints as 0.
TEST(FloatText, FloatToStrWritesFifteenSignificantDigits)
{
    const struct
    {
        double value;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {-1.5e-5, "-1.5E-5"},
        {0.0001, "0.0001"},
        {1.005, "1.005"},
        {9.9999999999999999e22, "1E23"},
        {kInf, "INF"},
        {-kInf, "-INF"},
        {std::nan(""), "NAN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value), QString::fromLatin1(c.expected)) << c.expected;
}

// Precision counts significant digits, and digits sets the decimals or exponent width. ffFixed
// falls back to exponent form when 123456 needs more than the 4-digit precision, and -0.004 rounds
// to 0.00 without a sign. Currency puts negatives in parentheses.
TEST(FloatText, FloatToStrFFollowsEachFormat)
{
    const struct
    {
        double value;
        TFloatFormat format;
        int precision, digits;
        const char* expected;
    } cases[] = {
        {1234.5678, ffGeneral, 6, 0, "1234.57"},
        {1234567.0, ffGeneral, 4, 2, "1.235E06"},
        {1234.5678, ffExponent, 4, 2, "1.235E+03"},
        {0, ffExponent, 3, 1, "0.00E+0"},
        {1234.5678, ffFixed, 15, 2, "1234.57"},
        {1.23456789, ffFixed, 4, 6, "1.235000"},
        {123456.0, ffFixed, 4, 2, "1.235E5"},
        {-0.004, ffFixed, 15, 2, "0.00"},
        {1234567.891, ffNumber, 15, 1, "1,234,567.9"},
        {999.0, ffNumber, 15, 0, "999"},
        {1234.5, ffCurrency, 15, 2, "\u00A41,234.50"},
        {-1234.5, ffCurrency, 15, 0, "(\u00A41,235)"},
        {kInf, ffFixed, 15, 2, "INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), QString::fromUtf8(c.expected))
            << c.expected;
}

// Surrounding spaces, a leading plus, a bare leading or trailing point and a signed exponent are
// accepted. Exponents that underflow give 0 rather than failing, and infinity text is read in
// either case.
TEST(FloatText, StrToFloatReadsTheCLocaleSyntax)
{
    const struct
    {
        const char* text;
        double expected;
    } cases[] = {
        {"0.1", 0.1},   {"  -2.5  ", -2.5}, {"+3", 3},      {"1.", 1},       {".5", 0.5},
        {"1E20", 1e20}, {"1.5e-5", 1.5e-5}, {"2E+3", 2000}, {"1e-400", 0.0}, {"1e-99999", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToFloat(QString::fromLatin1(c.text)), c.expected) << c.text;
    EXPECT_EQ(StrToFloat(QStringLiteral("INF")), kInf);
    EXPECT_EQ(StrToFloat(QStringLiteral("-inf")), -kInf);
    EXPECT_TRUE(std::isnan(StrToFloat(QStringLiteral("NAN"))));
}

TEST(FloatText, FloatTextRoundTrips)
{
    // Fifteen digits are enough for these values to read back exactly.
    for (double value : {0.1, -123.456, 1e-10, 6.02214076e23, 0.333333333333333})
        EXPECT_EQ(StrToFloat(FloatToStr(value)), value) << value;
}

TEST(FloatText, InvalidFloatTextRaisesOrFails)
{
    // A comma decimal, a dangling exponent, hex, embedded spaces and overflowing exponents all
    // fail, unlike the underflowing exponents accepted above.
    for (const char* text :
         {"", " ", "1,5", "abc", "1e", "1e+", ".", "-", "1.2.3", "0x10", "1e400", "1e99999", "1 2"}) {
        double value = 7;
        EXPECT_FALSE(TryStrToFloat(QString::fromLatin1(text), value)) << text;
        // Failure leaves the output alone, and the Def form returns the supplied default.
        EXPECT_EQ(value, 7);
        EXPECT_EQ(StrToFloatDef(QString::fromLatin1(text), -1), -1) << text;
    }
    try {
        StrToFloat(QStringLiteral("1,5"));
        FAIL() << "no exception";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("'1,5' is not a valid floating point value"));
    }
}

// Hex is marked by $, 0x, 0X or a bare x, with or without a sign. An eight-digit hex value is
// taken as the 32-bit pattern, so $FFFFFFFF is -1, while decimal text must fit the signed range.
TEST(FloatText, StrToIntReadsDecimalAndHex)
{
    const struct
    {
        const char* text;
        int expected;
    } cases[] = {
        {"42", 42},
        {"  -17", -17},
        {"+5", 5},
        {"$1F", 31},
        {"0x1F", 31},
        {"0X1f", 31},
        {"x10", 16},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$FFFFFFFF", -1},
        {"$7FFFFFFF", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToInt(QString::fromLatin1(c.text)), c.expected) << c.text;
    EXPECT_EQ(StrToInt64(QStringLiteral("-9223372036854775808")), std::numeric_limits<qint64>::min());
    EXPECT_EQ(StrToInt64(QStringLiteral("$FFFFFFFFFFFFFFFF")), -1);
    EXPECT_EQ(StrToInt64(QStringLiteral("4294967296")), 4294967296LL);
}

TEST(FloatText, InvalidIntegerTextRaisesOrFails)
{
    // Trailing spaces, decimals, an empty hex prefix, values one past either 32-bit limit, a
    // nine-digit hex value and a doubled sign are all rejected, though leading spaces are accepted
    // above.
    for (const char* text : {"", "  ", "12 ", "1.0", "abc", "$", "0x", "2147483648", "-2147483649",
                             "$100000000", "1e3", "--1"}) {
        int value = 7;
        EXPECT_FALSE(TryStrToInt(QString::fromLatin1(text), value)) << text;
        EXPECT_EQ(value, 7);
        EXPECT_EQ(StrToIntDef(QString::fromLatin1(text), -3), -3) << text;
    }
    qint64 value = 0;
    // One above the 64-bit maximum fails for the 64-bit parser too.
    EXPECT_FALSE(TryStrToInt64(QStringLiteral("9223372036854775808"), value));
    EXPECT_EQ(StrToInt64Def(QStringLiteral("x"), 9), 9);
    try {
        StrToInt(QStringLiteral("12a"));
        FAIL() << "no exception";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("'12a' is not a valid integer value"));
    }
}

TEST(FloatText, IntToHexShowsTheBitsOfTheArgumentType)
{
    EXPECT_EQ(IntToHex(255, 4), QStringLiteral("00FF"));
    EXPECT_EQ(IntToHex(0xABCDEF, 2), QStringLiteral("ABCDEF"));
    // Negative values are written with all the hex digits of their type, so the minimum width 2
    // has no effect.
    EXPECT_EQ(IntToHex(-1, 2), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(IntToHex(qint64(-1), 2), QStringLiteral("FFFFFFFFFFFFFFFF"));
    EXPECT_EQ(IntToStr(-9223372036854775807LL - 1), QStringLiteral("-9223372036854775808"));
}
