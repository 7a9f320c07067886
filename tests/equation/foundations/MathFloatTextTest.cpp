/*
 * Checks that MathFloatToStr writes doubles as plain decimals. Output has no exponent, no trailing
 * zeros, at most 15 significant digits, and a '.' separator whatever the Qt or C locale.
 */
#include "equation/foundations/MathFloatText.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

TEST(EqFoundationsFloatText, WritesShortDecimalsWithoutExponent)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {2.5, "2.5"},
        {-0.75, "-0.75"},
        {1.0, "1"},
        {0.1 + 0.2, "0.3"},
        {1e20, "100000000000000000000"},
        {1.5e-7, "0.00000015"},
        {123456789.125, "123456789.125"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0736, "2.0736"},
        {0.0, "0"},
    };
    // 1/3 stops at 15 significant digits, and the same rounding turns 0.1 + 0.2 into 0.3.
    for (const auto& c : cases)
        EXPECT_EQ(MathFloatToStr(c.value), QLatin1String(c.text)) << c.text;
}

TEST(EqFoundationsFloatText, IgnoresTheLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German));
    const char* const previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(MathFloatToStr(2.5), QStringLiteral("2.5"));
    // setlocale returns null when the German locale is not installed. Then only the Qt default is
    // switched, and only that is reset.
    if (previous)
        std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(before);
}
