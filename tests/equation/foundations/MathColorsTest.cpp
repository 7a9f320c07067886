/*
 * Tests colour reading and writing. LatexStrToColor reads dvips names, LaTeX names, #RRGGBB, and
 * the default and transparent keywords. ColorToLatex and ColorToHtml pick a name by mode or fall
 * back to hex. MathMLStrToColor reads HTML names and short or long hex. Results are compared
 * through ColorToHexDigits, which prints RRGGBB.
 */
#include "equation/foundations/MathColors.h"

#include <gtest/gtest.h>

// dvips names are exact; the LaTeX set matches in any case, so "Red" and "red" differ.
TEST(EqFoundationsColors, ReadsLatexColourTexts)
{
    // Hex must be exactly six hex digits after '#', in either case; five or seven digits, a
    // non-hex digit or a sign are refused. "Transparent" is refused unless the flag allows it.
    const struct
    {
        const char* text;
        bool allowTransparent;
        const char* digits; // null: rejected
    } cases[] = {
        {"Red", false, "ED1B23"},     {"red", false, "FF0000"},        {"RED", false, "FF0000"},
        {"Cyan", false, "00AEEF"},    {"cyan", false, "00FFFF"},       {"CYAN", false, "00FFFF"},
        {"Black", false, "221E1F"},   {"lightgray", false, "D3D3D3"},  {"#1a2b3c", false, "1A2B3C"},
        {"#1A2B3C", false, "1A2B3C"}, {"#12345", false, nullptr},      {"#1234567", false, nullptr},
        {"#12345g", false, nullptr},  {"#+12345", false, nullptr},     {"apricot", false, nullptr},
        {"", false, nullptr},         {"Transparent", false, nullptr},
    };
    for (const auto& c : cases) {
        TMathColor color = 0;
        const bool read = LatexStrToColor(QString::fromLatin1(c.text), c.allowTransparent, color);
        EXPECT_EQ(read, c.digits != nullptr) << c.text;
        if (read && c.digits) {
            EXPECT_EQ(ColorToHexDigits(color), QLatin1String(c.digits)) << c.text;
        }
    }

    TMathColor color = 0;
    ASSERT_TRUE(LatexStrToColor(QStringLiteral("#1A2B3C"), false, color));
    // The stored value keeps red in the low byte, so #1A2B3C becomes 0x3C2B1A.
    EXPECT_EQ(color, 0x3C2B1A);
    // The default keyword is accepted in upper case and gives clMathDefault.
    ASSERT_TRUE(LatexStrToColor(QStringLiteral("DEFAULT"), false, color));
    EXPECT_EQ(color, clMathDefault);
    ASSERT_TRUE(LatexStrToColor(QStringLiteral("Transparent"), true, color));
    EXPECT_EQ(color, clMathNone);
}

TEST(EqFoundationsColors, WritesLatexColourNamesByMode)
{
    QStringList definitions;
    const TMathColor aqua = RgbToMathColor(0x00FFFF);
    // The same value is "aqua" in native output but "cyan" in classic, and ED1B23 is written with
    // the dvips name Red.
    EXPECT_EQ(ColorToLatex(aqua, false, lcmNative, definitions), QStringLiteral("aqua"));
    EXPECT_EQ(ColorToLatex(aqua, false, lcmClassic, definitions), QStringLiteral("cyan"));
    EXPECT_EQ(ColorToLatex(RgbToMathColor(0xED1B23), false, lcmClassic, definitions), QStringLiteral("Red"));
    EXPECT_EQ(ColorToLatex(clMathDefault, false, lcmNative, definitions), QStringLiteral("default"));
    EXPECT_EQ(ColorToLatex(clMathNone, true, lcmNative, definitions), QStringLiteral("transparent"));
    // MathJax output writes an unnamed colour as hex and adds no definition.
    EXPECT_EQ(ColorToLatex(RgbToMathColor(0x123456), false, lcmMathJax, definitions),
              QStringLiteral("#123456"));
    EXPECT_TRUE(definitions.isEmpty());

    // A colour without a name is defined once in classic output, however often it is written.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(ColorToLatex(RgbToMathColor(0x123456), false, lcmClassic, definitions),
                  QStringLiteral("Color123456"));
    // The loop wrote the colour twice, yet the list holds one \definecolor.
    EXPECT_EQ(definitions, QStringList{QStringLiteral("\\definecolor{Color123456}{HTML}{123456}")});
}

TEST(EqFoundationsColors, HtmlColoursForMathMLAndSvg)
{
    // HTML output uses a name where one exists and upper-case #RRGGBB otherwise.
    EXPECT_EQ(ColorToHtml(RgbToMathColor(0x00FFFF), false), QStringLiteral("aqua"));
    EXPECT_EQ(ColorToHtml(RgbToMathColor(0x0A0B0C), false), QStringLiteral("#0A0B0C"));
    EXPECT_EQ(ColorToHtml(clMathNone, true), QStringLiteral("transparent"));

    TMathColor color = 0;
    // Three-digit hex doubles each digit, so #a1F becomes AA11FF.
    ASSERT_TRUE(MathMLStrToColor(QStringLiteral("#a1F"), false, color));
    EXPECT_EQ(ColorToHexDigits(color), QStringLiteral("AA11FF"));
    // "Fuchsia" with a capital is accepted, but "cyan" is not an HTML name here, and transparent
    // needs the flag.
    ASSERT_TRUE(MathMLStrToColor(QStringLiteral("Fuchsia"), false, color));
    EXPECT_EQ(ColorToHexDigits(color), QStringLiteral("FF00FF"));
    EXPECT_FALSE(MathMLStrToColor(QStringLiteral("cyan"), false, color));
    EXPECT_FALSE(MathMLStrToColor(QStringLiteral("transparent"), false, color));
    EXPECT_TRUE(MathMLStrToColor(QStringLiteral("transparent"), true, color));
    EXPECT_EQ(color, clMathNone);
}
