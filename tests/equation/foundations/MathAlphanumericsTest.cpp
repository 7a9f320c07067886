/*
 * Checks the mapping between plain letters with a math variant and the Unicode mathematical
 * alphanumeric characters. ComposeMathChar picks the code point and falls back to letterlike
 * symbols where the alphanumeric block has holes. DecomposeMathAlphanumeric and
 * DecomposeLetterlikeChar go back to a base character and variant. The round-trip test walks every
 * code point of both ranges, so a wrong table entry in either direction fails it.
 */
#include "equation/foundations/MathAlphanumerics.h"

#include <gtest/gtest.h>

TEST(EqFoundationsAlphanumerics, HolesOfTheBlockUseLetterlikeSymbols)
{
    // Italic h falls on a hole of the block, so it maps to U+210E in the letterlike range while
    // italic a stays in the block.
    EXPECT_EQ(ComposeMathChar(U'h', mvItalic), 0x210Eu);
    EXPECT_EQ(ComposeMathChar(U'a', mvItalic), 0x1D44Eu);
    EXPECT_EQ(ComposeMathChar(U'C', mvDoubleStruck), 0x2102u);
    EXPECT_EQ(ComposeMathChar(0x03C0, mvDoubleStruck), 0x213Cu);
    EXPECT_EQ(ComposeMathChar(0x03A3, mvDoubleStruck), 0x2140u);
    // Digits have no italic form and come back unchanged; dotless i has an italic form but no bold
    // one.
    EXPECT_EQ(ComposeMathChar(U'7', mvItalic), U'7');
    EXPECT_EQ(ComposeMathChar(0x0131, mvItalic), 0x1D6A4u);
    EXPECT_EQ(ComposeMathChar(0x0131, mvBold), 0x0131u);
    EXPECT_EQ(ComposeMathChar(0x03DD, mvBold), 0x1D7CBu);
    for (const TMathVariant keeps : {mvDefault, mvDefaultBold, mvNormal})
        EXPECT_EQ(ComposeMathChar(U'x', keeps), U'x');

    char32_t base = 0;
    TMathVariant variant = mvDefault;
    EXPECT_TRUE(DecomposeMathAlphanumeric(0x1D44E, base, variant));
    EXPECT_EQ(base, U'a');
    EXPECT_EQ(variant, mvItalic);
    // U+1D455 is the hole italic h would fill and U+1D6A6 is unassigned, so neither decomposes.
    EXPECT_FALSE(DecomposeMathAlphanumeric(0x1D455, base, variant));
    EXPECT_FALSE(DecomposeMathAlphanumeric(0x1D6A6, base, variant));
    EXPECT_TRUE(DecomposeLetterlikeChar(0x210A, base, variant));
    EXPECT_EQ(base, U'g');
    EXPECT_EQ(variant, mvScript);
    // A plain character decomposes to itself with mvDefault, while an arrow without variant forms
    // fails.
    EXPECT_TRUE(DecomposeLetterlikeChar(U'x', base, variant));
    EXPECT_EQ(base, U'x');
    EXPECT_EQ(variant, mvDefault);
    EXPECT_FALSE(DecomposeLetterlikeChar(0x2192, base, variant));
}

// Every character of the block and every letter-like stand-in comes back from its parts.
TEST(EqFoundationsAlphanumerics, ComposeInvertsBothDecompositions)
{
    int assigned = 0;
    for (char32_t code = 0x1D400; code <= 0x1D7FF; ++code) {
        char32_t base = 0;
        TMathVariant variant = mvDefault;
        if (!DecomposeMathAlphanumeric(code, base, variant))
            continue;
        ++assigned;
        // Every base found must report variant forms, and composing it again must return the same
        // code point.
        EXPECT_TRUE(HasMathVariantForms(base)) << std::hex << quint32(code);
        EXPECT_EQ(ComposeMathChar(base, variant), code) << std::hex << quint32(code);
    }
    // Unicode assigns all of U+1D400-U+1D7FF but 24 holes and U+1D6A6, U+1D6A7, U+1D7CC, U+1D7CD.
    EXPECT_EQ(assigned, 0x400 - 28);

    int letterlike = 0;
    for (char32_t code = 0x2100; code <= 0x214F; ++code) {
        char32_t base = 0;
        TMathVariant variant = mvDefault;
        if (!DecomposeLetterlikeChar(code, base, variant))
            continue;
        ++letterlike;
        EXPECT_EQ(ComposeMathChar(base, variant), code) << std::hex << quint32(code);
    }
    // 29 characters of U+2100 to U+214F decompose, and each composes back to itself.
    EXPECT_EQ(letterlike, 29);
}

TEST(EqFoundationsAlphanumerics, DefaultVariantsAndText)
{
    // Lowercase Latin and Greek default to italic; uppercase Greek and digits default to upright
    // mvNormal.
    EXPECT_EQ(GetDefaultCharVariant(U'x'), mvItalic);
    EXPECT_EQ(GetDefaultCharVariant(0x03B1), mvItalic);
    EXPECT_EQ(GetDefaultCharVariant(0x0393), mvNormal);
    EXPECT_EQ(GetDefaultCharVariant(U'3'), mvNormal);
    EXPECT_TRUE(HasMathVariantForms(0x2207));
    EXPECT_FALSE(HasMathVariantForms(0x2192));

    const QString text = QStringLiteral("a\U0001D44Eb");
    int units = 0;
    // At index 1 the surrogate pair is read as one code point, and units reports the two UTF-16
    // units consumed.
    EXPECT_EQ(GetCodePointAt(text, 1, units), 0x1D44Eu);
    EXPECT_EQ(units, 2);
    EXPECT_EQ(GetCodePointAt(text, 3, units), U'b');
    EXPECT_EQ(units, 1);
    EXPECT_EQ(ApplyMathVariantToString(u"ah1", mvItalic), QStringLiteral("\U0001D44E\u210E1"));
    EXPECT_TRUE(StartsWithLatinLetter(u"x1"));
    EXPECT_FALSE(StartsWithLatinLetter(u"1x"));
    EXPECT_FALSE(StartsWithLatinLetter(u""));
}
