/*
 * Tests the character tables. They give the atom class of a code point, membership of the operator
 * and other character sets, and accent conversions. Row lookups map characters to LaTeX names by
 * mode. The row-index lookups tested here give zero for an index one past their last row.
 */
#include "equation/foundations/MathCharTables.h"

#include <gtest/gtest.h>

TEST(EqFoundationsCharTables, AtomClassOfACharacter)
{
    const struct
    {
        char32_t code;
        TMathAtomClass atomClass;
    } cases[] = {
        {U'!', macClose}, {U',', macPunct}, {U'|', macFence}, {0x221A, macOpen},  {U'a', macOrd},
        {U'+', macBin},   {U'=', macRel},   {0x2211, macOp},  {0x00A0, macSpace}, {0x2008, macOrd},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetCharAtomClass(c.code), c.atomClass) << std::hex << quint32(c.code);
}

TEST(EqFoundationsCharTables, OperatorIndexAgreesWithTheRowsForEveryCodePoint)
{
    const auto rows = OperatorCharTable();
    // Every code point up to 0x10FFFF is compared with a linear search of the rows, so the index
    // and the table cannot drift apart. The test treats only codes up to 0xFFFF as listable, and
    // ASSERT stops at the first mismatch instead of reporting each of a million.
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        const bool listed = code <= 0xFFFF && std::find(rows.begin(), rows.end(), code) != rows.end();
        ASSERT_EQ(IsOperatorChar(code), listed) << std::hex << quint32(code);
    }
    EXPECT_TRUE(IsOperatorChar(U'~'));
    EXPECT_TRUE(IsOperatorChar(0x2061));
    EXPECT_FALSE(IsOperatorChar(U'a'));
}

TEST(EqFoundationsCharTables, CharacterSets)
{
    // Pairs pin each set's edges: 0x2211 takes limits but 0x222B does not, and 0x27E8 is a LaTeX
    // delimiter but 0x2329 is not.
    EXPECT_TRUE(IsLimitsOperatorChar(0x2211));
    EXPECT_FALSE(IsLimitsOperatorChar(0x222B));
    EXPECT_TRUE(IsLatexDelimiterChar(0x27E8));
    EXPECT_FALSE(IsLatexDelimiterChar(0x2329));
    EXPECT_TRUE(IsOverAccentChar(0x0302));
    EXPECT_FALSE(IsOverAccentChar(0x0316));
    EXPECT_TRUE(IsUnderAccentChar(0x0316));
    EXPECT_TRUE(IsHorzBracketChar(0x23DE));
    EXPECT_FALSE(IsHorzBracketChar(0x23B6));
}

TEST(EqFoundationsCharTables, AccentConversions)
{
    // The flag picks the combining form above or below. '"' has no form below and 'a' is no
    // accent, so both give 0.
    EXPECT_EQ(SpacingToCombiningAccent(U'^', true), 0x0302u);
    EXPECT_EQ(SpacingToCombiningAccent(U'^', false), 0x032Du);
    EXPECT_EQ(SpacingToCombiningAccent(U'"', false), 0u);
    EXPECT_EQ(SpacingToCombiningAccent(U'a', true), 0u);
    // The reverse map returns an unmapped code unchanged, including 0.
    EXPECT_EQ(CombiningToSpacingAccent(0x0302), U'^');
    EXPECT_EQ(CombiningToSpacingAccent(0x20EF), 0x2192u);
    EXPECT_EQ(CombiningToSpacingAccent(U'a'), U'a');
    EXPECT_EQ(CombiningToSpacingAccent(0), 0u);
}

TEST(EqFoundationsCharTables, NameTablesTakeTheFirstRowForTheMode)
{
    // '|' has a name as open in MathJax and as rel in native, but no rel name in classic.
    EXPECT_EQ(FindClassEntityName(U'|', macOpen, lcmMathJax), QStringLiteral("lvert"));
    EXPECT_EQ(FindClassEntityName(U'|', macRel, lcmNative), QStringLiteral("mvert"));
    EXPECT_EQ(FindClassEntityName(U'|', macRel, lcmClassic), QString());
    EXPECT_EQ(FindClassEntityName(U':', macPunct, lcmClassic), QStringLiteral("colon"));
    TMathAtomClass atomClass = macOrd;
    // Row 13, the last of 14, yields its character and overwrites the class. Row 14 yields 0 and
    // keeps the class passed in.
    EXPECT_EQ(GetClassEntityChar(13, atomClass), 0x2980u);
    EXPECT_EQ(atomClass, macClose);
    atomClass = macBin;
    EXPECT_EQ(GetClassEntityChar(14, atomClass), 0u);
    EXPECT_EQ(atomClass, macBin);

    QStringList packages;
    // One accent is named per mode: ring in native, mathring in classic.
    EXPECT_EQ(FindAccentName(0x030A, lcmNative, packages), QStringLiteral("ring"));
    EXPECT_EQ(FindAccentName(0x030A, lcmClassic, packages), QStringLiteral("mathring"));
    EXPECT_EQ(FindAccentNameEx(0x0302, mstStretch, lcmMathJax, packages), QStringLiteral("widehat"));
    // The stretched lookup finds widehat for 0x0302, but nothing for 0x030C in MathJax.
    EXPECT_EQ(FindAccentNameEx(0x030C, mstStretch, lcmMathJax, packages), QString());
    EXPECT_EQ(FindAccentName(0x0350, lcmNative, packages), QString());
    // Row 105 is the last of the 106 accent rows, so 106 gives 0.
    EXPECT_EQ(GetAccentChar(105), 0x23E1u);
    EXPECT_EQ(GetAccentStretch(86), mstStretch);
    EXPECT_EQ(GetAccentChar(106), 0u);
    EXPECT_TRUE(packages.isEmpty());
}

TEST(EqFoundationsCharTables, StretchyArrows)
{
    QStringList packages;
    // MathJax has no name for 0x2194, so the lookup gives an empty string.
    EXPECT_EQ(StretchStackCharToLatex(0x2194, lcmMathJax, packages), QString());
    EXPECT_EQ(StretchStackCharToLatex(0x2194, lcmClassic, packages), QStringLiteral("xleftrightarrow"));
    EXPECT_EQ(StretchStackCharToLatex(0x21A6, lcmClassic, packages), QStringLiteral("xmapsto"));
    EXPECT_EQ(StretchStackCharToLatex(0x2192, lcmClassic, packages), QStringLiteral("xrightarrow"));
    // After the three classic lookups, the list holds mathtools as its only entry.
    EXPECT_EQ(packages, QStringList{QStringLiteral("mathtools")});

    // GetStretchStackCommand names 0x21E2 even though IsStretchStackChar rejects it, so having a
    // command does not make a character a stretch-stack character.
    EXPECT_EQ(GetStretchStackCommand(0x21A4), QStringLiteral("xmapsfrom"));
    EXPECT_EQ(GetStretchStackCommand(0x21E2), QStringLiteral("xarrowmvq"));
    // Row 36 is the last of 37.
    EXPECT_EQ(GetStretchStackChar(36), 0x21E8u);
    EXPECT_EQ(GetStretchStackChar(37), 0u);
    EXPECT_TRUE(IsStretchStackChar(0x21E6));
    EXPECT_FALSE(IsStretchStackChar(0x21E2));
}
