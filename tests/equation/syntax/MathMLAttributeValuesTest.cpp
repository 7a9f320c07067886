/*
 * Checks the converters that turn MathML attribute strings into values: lengths and padded lengths
 * with their units and signs, length modes, variants, alignment and line-style lists, table
 * alignment with a row, menclose notations, booleans and whitespace normalization. Each check
 * gives a string and compares what it parses into, or checks that it is refused.
 */
#include "equation/syntax/MathMLAttributeValues.h"

#include <gtest/gtest.h>

namespace {

// A length case. Padded selects StrToPaddedSize over StrToMathMLSize, and Value, Unit and
// ValueType are compared only when Accepted is true.
struct TSizeCase
{
    const char* Text;
    bool Padded;
    bool Accepted;
    double Value;
    TMathMLUnit Unit;
    TMathValueType ValueType;
};

} // namespace

TEST(EqSyntaxMathMLValues, LengthsAndPaddedLengths)
{
    // Plain lengths refuse a space before the unit, which padded lengths allow. A bare number
    // takes mmuBaseSize, exponents and a second decimal point are refused, named spaces match in
    // any case, a signed padded value becomes an increment, and non-ASCII digits are refused.
    const TSizeCase cases[] = {
        {"2em", false, true, 2, mmuEm, mvtExact},
        {"2 em", false, false, 0, mmuEm, mvtExact},
        {"2 em", true, true, 2, mmuEm, mvtExact},
        {"2", false, true, 2, mmuBaseSize, mvtExact},
        {"1e3pt", false, false, 0, mmuEm, mvtExact},
        {"thinmathspace", false, true, 1, mmu3MuSpace, mvtExact},
        {"THINMATHSPACE", false, true, 1, mmu3MuSpace, mvtExact},
        {"thinmathspacex", false, false, 0, mmuEm, mvtExact},
        {"-thinmathspace", false, true, 1, mmu3MuSpace, mvtExact},
        {"negativeveryverythickmathspace", false, true, 1, mmuNeg7MuSpace, mvtExact},
        {"150%", false, true, 150, mmuPercent, mvtExact},
        {"+10width", true, true, 10, mmuWidth, mvtIncrement},
        {"50% height", true, true, 50, mmuPHeight, mvtExact},
        {"-50%", true, true, -50, mmuPercent, mvtIncrement},
        {"2thinmathspace", true, true, 2, mmu3MuSpace, mvtExact},
        {"width", true, false, 0, mmuEm, mvtExact},
        {"1.5.2em", false, false, 0, mmuEm, mvtExact},
        {"\u0663em", false, false, 0, mmuEm, mvtExact},
    };
    for (const TSizeCase& test : cases) {
        SCOPED_TRACE(test.Text);
        TMathMLSize size;
        const QString text = QString::fromUtf8(test.Text);
        const bool accepted = test.Padded ? StrToPaddedSize(text, size) : StrToMathMLSize(text, size);
        // ASSERT stops the loop at the first case whose acceptance is wrong, since its values
        // would mean nothing.
        ASSERT_EQ(accepted, test.Accepted);
        if (!accepted)
            continue;
        EXPECT_DOUBLE_EQ(size.Value, test.Value);
        EXPECT_EQ(size.SizeUnit, test.Unit);
        EXPECT_EQ(size.ValueType, test.ValueType);
    }
}

TEST(EqSyntaxMathMLValues, LengthModesConvertBareNumbersDifferently)
{
    TMathMLSize size;
    ASSERT_TRUE(StrToMathMLSize(QStringLiteral("150%"), size));
    // In em mode 150% becomes the dimension 1.5, in rule mode the fraction-rule-thickness entity,
    // and in plain mode zero.
    const TTeXSize em = MathMLSizeToTeXSize(size, mlmEm);
    EXPECT_EQ(em.SizeType, sztDimension);
    EXPECT_DOUBLE_EQ(em.Value, 1.5);
    const TTeXSize rule = MathMLSizeToTeXSize(size, mlmRule);
    EXPECT_EQ(rule.SizeType, sztEntity);
    EXPECT_EQ(rule.SizeEntity, mcFractionRuleThickness);
    EXPECT_TRUE(MathMLSizeToTeXSize(size, mlmPlain).IsZero());
}

TEST(EqSyntaxMathMLValues, KeywordsListsAndNotations)
{
    TMathVariant variant = mvDefault;
    // Variant names match regardless of case, including the hyphen form.
    EXPECT_TRUE(StrToMathVariant(QStringLiteral("Bold-Italic"), variant));
    EXPECT_EQ(variant, mvBoldItalic);
    EXPECT_FALSE(StrToMathVariant(QStringLiteral("initial"), variant));

    std::vector<TAtomAlign> aligns;
    // Spaces and tabs both separate the list items, and a single unknown word makes the whole list
    // fail.
    EXPECT_TRUE(StrToAtomAligns(QStringLiteral("left right\tcenter"), aligns));
    EXPECT_EQ(aligns, (std::vector<TAtomAlign>{aaLeft, aaRight, aaCenter}));
    EXPECT_FALSE(StrToAtomAligns(QStringLiteral("left top"), aligns));
    std::vector<TMatrixLineStyle> lines;
    // An empty string is accepted as an empty list.
    EXPECT_TRUE(StrToLineStyles(QString(), lines));
    EXPECT_TRUE(lines.empty());

    TMathMLTableAlign align = mtaTop;
    int row = -1;
    // With no row number given, the row is set to 0.
    EXPECT_TRUE(StrToTableAlign(QStringLiteral("axis"), align, row));
    EXPECT_EQ(align, mtaAxis);
    EXPECT_EQ(row, 0);
    EXPECT_TRUE(StrToTableAlign(QStringLiteral("bottom 2"), align, row));
    EXPECT_EQ(row, 2);
    EXPECT_FALSE(StrToTableAlign(QStringLiteral("center x"), align, row));

    bool radical = true;
    // "box" stands for all four sides, "shiny" is ignored without failing, and the radical flag is
    // cleared.
    EXPECT_EQ(StrToNotation(QStringLiteral("box updiagonalstrike shiny"), radical),
              (TBoxedSides{bsLeft, bsRight, bsTop, bsBottom, bsStrikeBLTR}));
    EXPECT_FALSE(radical);
    // "radical" sets the flag and adds no side.
    EXPECT_TRUE(StrToNotation(QStringLiteral("radical"), radical).IsEmpty());
    EXPECT_TRUE(radical);

    // "true", "on" and "1" in any case count as true, while "yes", "0", the empty string and a
    // trailing space do not.
    for (const char* yes : {"true", "TRUE", "On", "1"})
        EXPECT_TRUE(StrToMathMLBoolean(QString::fromUtf8(yes))) << yes;
    for (const char* no : {"yes", "0", "", "True "})
        EXPECT_FALSE(StrToMathMLBoolean(QString::fromUtf8(no))) << no;
    // Leading and trailing ASCII whitespace is cut and inner runs shrink to one space, but the
    // no-break space is kept.
    EXPECT_EQ(NormalizeAttributeValue(QStringLiteral(" \t a \r\n b\u00A0 ")), QStringLiteral("a b\u00A0"));
}
