/*
 * Checks font lookup by family name and the list of installed math fonts. FindFontFile matches the
 * family case-insensitively but in full, returns the file and the family's own spelling, and here
 * does not fall back to another font. The expectations assume Latin Modern Math at the path in
 * MathFontTestFonts.h and the other named families installed.
 */
#include "equation/foundations/MathFontLookup.h"
#include "equation/foundations/MathFontFace.h"
#include "equation/foundations/MathTable.h"
#include "tests/equation/foundations/MathFontTestFonts.h"

#include <gtest/gtest.h>

TEST(EqFonts, FindsFamiliesExactlyWithoutSubstitutes)
{
    const auto lm = FindFontFile(QStringLiteral("latin MODERN math"));
    ASSERT_TRUE(lm);
    EXPECT_EQ(lm->File, QString::fromLatin1(eqfonttest::LatinModernMath));
    EXPECT_EQ(lm->Family, QStringLiteral("Latin Modern Math"));
    // fontconfig would substitute these; the lookup does not.
    EXPECT_FALSE(FindFontFile(QStringLiteral("Cambria Math")));
    EXPECT_FALSE(FindFontFile(QStringLiteral("Latin Modern")));
    EXPECT_FALSE(FindFontFile(QString()));
    // Of several styles the upright regular one.
    const auto sans = FindFontFile(QStringLiteral("DejaVu Sans"));
    ASSERT_TRUE(sans);
    EXPECT_TRUE(sans->File.endsWith(QStringLiteral("/DejaVuSans.ttf"))) << sans->File.toStdString();
    // OpenFamily goes by family name, Open by file path; a missing file fails.
    EXPECT_TRUE(TMathFontFace::OpenFamily(QStringLiteral("Latin Modern Math")));
    EXPECT_FALSE(TMathFontFace::Open(QStringLiteral("/nonexistent/font.otf")));
}

TEST(EqFonts, EnumeratesMathFontsOnceSorted)
{
    const QStringList fonts = TMathTable::EnumMathFonts();
    EXPECT_EQ(fonts.count(QStringLiteral("Latin Modern Math")), 1);
    EXPECT_EQ(fonts.count(QStringLiteral("DejaVu Math TeX Gyre")), 1);
    EXPECT_FALSE(fonts.contains(QStringLiteral("DejaVu Sans Mono")));
    // A strictly increasing case-insensitive order also rules out two entries that differ only in
    // case.
    for (qsizetype i = 1; i < fonts.size(); ++i)
        EXPECT_LT(fonts[i - 1].compare(fonts[i], Qt::CaseInsensitive), 0);
    // Validity is checked by family name regardless of case; a non-math font and an uninstalled
    // one both fail.
    EXPECT_TRUE(TMathTable::IsValidMathFont(QStringLiteral("stix math")));
    EXPECT_FALSE(TMathTable::IsValidMathFont(QStringLiteral("DejaVu Sans Mono")));
    EXPECT_FALSE(TMathTable::IsValidMathFont(QStringLiteral("Cambria Math")));
}
