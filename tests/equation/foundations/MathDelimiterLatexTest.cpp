/*
 * Tests the LaTeX words written before delimiters: \left, \right and sized forms such as \big,
 * \Biggl and \Bigm. With the boolean set, a character that is not a LaTeX delimiter gets the null
 * delimiter "." appended. A custom size writes \opsizer only when the boolean is clear.
 */
#include "equation/foundations/MathDelimiterLatex.h"

#include <gtest/gtest.h>

TEST(EqFoundationsDelimiterLatex, NullDelimiterOutsideNativeOutput)
{
    EXPECT_EQ(DelimiterClassToLatex(dcLeft, 0x27E8, false), QStringLiteral("\\left"));
    EXPECT_EQ(DelimiterClassToLatex(dcLeft, 0x27E8, true), QStringLiteral("\\left"));
    EXPECT_EQ(DelimiterClassToLatex(dcLeft, 0x2329, true), QStringLiteral("\\left."));
    EXPECT_EQ(DelimiterClassToLatex(dcRight, 0x2329, false), QStringLiteral("\\right"));
    // An undefined class writes nothing.
    EXPECT_EQ(DelimiterClassToLatex(dcNotDefine, 0x2329, true), QString());
}

TEST(EqFoundationsDelimiterLatex, SizesWithClassAndCustomSize)
{
    const QString size = QStringLiteral("2em");
    // The suffix follows the class: none, l, m or r.
    EXPECT_EQ(DelimiterSizeToLatex(osLarge1, dcNotDefine, U'(', true, size), QStringLiteral("\\big"));
    EXPECT_EQ(DelimiterSizeToLatex(osLarge4, dcLeft, U'(', true, size), QStringLiteral("\\Biggl"));
    EXPECT_EQ(DelimiterSizeToLatex(osLarge2, dcMiddle, 0x2329, true, size), QStringLiteral("\\Bigm."));
    EXPECT_EQ(DelimiterSizeToLatex(osLarge3, dcRight, 0x2329, false, size), QStringLiteral("\\biggr"));
    EXPECT_EQ(DelimiterSizeToLatex(osCustom, dcRight, U')', false, size), QStringLiteral("\\opsizer 2em"));
    // A custom size without a size text writes the bare command.
    EXPECT_EQ(DelimiterSizeToLatex(osCustom, dcRight, U')', false, QString()), QStringLiteral("\\opsizer"));
    EXPECT_EQ(DelimiterSizeToLatex(osCustom, dcRight, U')', true, size), QString());
    // A normal size writes nothing.
    EXPECT_EQ(DelimiterSizeToLatex(osNormal, dcLeft, 0x2329, true, size), QString());
}
