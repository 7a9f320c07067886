/*
 * Checks the entity table and the name lookup over it against a plain linear scan. The table is
 * read through EntityTable and GetEntityChar. FindEntityName is the lookup under test: it takes a
 * code point, an output mode and a package list it may add to. FirstEntityRowByScan defines the
 * expected row, so the lookup must return the name of the first row whose character matches and
 * whose Supports mask admits the mode.
 */
#include "equation/foundations/MathEntities.h"

#include <gtest/gtest.h>

namespace {

// The answer the writers must keep: the first row with the character that supports the mode.
int FirstEntityRowByScan(char32_t code, TLatexCompartibleMode mode)
{
    const auto rows = EntityTable();
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (rows[row].Char == code && LatexModeSupported(rows[row].Supports, mode))
            return int(row);
    // No row for the character supports that mode.
    return -1;
}

} // namespace

TEST(EqFoundationsEntities, TableEndsAndRowCharacters)
{
    const auto rows = EntityTable();
    ASSERT_EQ(rows.size(), 1669u);
    EXPECT_STREQ(rows.front().Entity, "exclam");
    EXPECT_EQ(rows.front().Supports, 1 << lcmNative);
    EXPECT_EQ(GetEntityChar(0), U'!');
    EXPECT_EQ(GetEntityChar(1668), rows.back().Char);
    EXPECT_NE(GetEntityChar(1668), 0u);
    // Indices past the last row and negative ones both give 0 rather than a character.
    EXPECT_EQ(GetEntityChar(1669), 0u);
    EXPECT_EQ(GetEntityChar(-1), 0u);
}

TEST(EqFoundationsEntities, FindsTheFirstRowSupportingTheMode)
{
    const struct
    {
        char32_t code;
        TLatexCompartibleMode mode;
        const char* name;
    } cases[] = {
        {U'!', lcmNative, "exclam"},
        {U'!', lcmClassic, "mathexclam"},
        {U'!', lcmMathJax, ""},
        {U'&', lcmMathJax, "&"},
        {U'&', lcmNative, "&"},
        {U'#', lcmClassic, "#"},
        {U'$', lcmMathJax, "$"},
        {U'%', lcmNative, "percent"},
        {U'%', lcmClassic, "%"},
        {U'_', lcmMathJax, "_"},
        {U'{', lcmMathJax, "{"},
        {U'}', lcmClassic, "}"},
        {U'\\', lcmNative, "backslash"},
        {U'\\', lcmMathJax, "backslash"},
        {U' ', lcmMathJax, " "},
        {0x03B1, lcmNative, "alpha"},
        {0x2192, lcmClassic, "rightarrow"},
        {U'a', lcmNative, ""},
        {0x03B1, TLatexCompartibleMode(8), ""},
        {0x03B1, TLatexCompartibleMode(3), ""},
    };
    for (const auto& c : cases) {
        QStringList packages;
        EXPECT_EQ(FindEntityName(c.code, c.mode, packages), QLatin1String(c.name))
            << std::hex << quint32(c.code) << " mode " << int(c.mode);
        EXPECT_TRUE(packages.isEmpty());
    }
}

TEST(EqFoundationsEntities, ClassicOutputAddsTheRowPackageOnce)
{
    QStringList packages{QStringLiteral("amsmath")};
    // The package is appended after the caller's existing entry and only once, though both
    // brackets need it.
    EXPECT_EQ(FindEntityName(0x27E6, lcmClassic, packages), QStringLiteral("llbracket"));
    EXPECT_EQ(FindEntityName(0x27E7, lcmClassic, packages), QStringLiteral("rrbracket"));
    EXPECT_EQ(packages, QStringList({QStringLiteral("amsmath"), QStringLiteral("stmaryrd")}));

    QStringList nativePackages;
    // Native output gives the same name but leaves the list empty here.
    EXPECT_EQ(FindEntityName(0x27E6, lcmNative, nativePackages), QStringLiteral("llbracket"));
    EXPECT_TRUE(nativePackages.isEmpty());
}

TEST(EqFoundationsEntities, IndexGivesTheLinearScanAnswerForEveryCodePoint)
{
    char32_t highest = 0;
    for (const TEntityRecord& record : EntityTable())
        highest = std::max(highest, record.Char);
    // Every table character lies below 0x30000, so the scan only runs below it and higher code
    // points must give an empty name.
    ASSERT_LT(highest, 0x30000u);
    // One list serves all calls; its contents are not checked in this test.
    QStringList packages;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        // The space is left out of this comparison; its MathJax name is checked in the case list
        // of the previous test.
        if (code == U' ')
            continue;
        for (const TLatexCompartibleMode mode : {lcmNative, lcmClassic, lcmMathJax}) {
            const int row = code < 0x30000 ? FirstEntityRowByScan(code, mode) : -1;
            const QString expected = row < 0 ? QString() : QString::fromLatin1(EntityTable()[row].Entity);
            ASSERT_EQ(FindEntityName(code, mode, packages), expected)
                << std::hex << quint32(code) << " mode " << int(mode);
        }
    }
}
