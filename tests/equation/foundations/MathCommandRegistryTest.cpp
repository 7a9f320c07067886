/*
 * Tests FindMathFunction, the registry that maps a LaTeX command name to its kind and an ordinal.
 * The tests check it against the name tables it is built from and pin each table's size. Lookups
 * are exact and case-sensitive, and an unknown or empty name yields mftUnknown with ordinal -1.
 */
#include "equation/foundations/MathCommandRegistry.h"
#include "equation/foundations/MathCharTables.h"
#include "equation/foundations/MathColors.h"
#include "equation/foundations/MathEntities.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(EqFoundationsCommandRegistry, FindsNamesExactly)
{
    // Each row gives a name, the kind it maps to and the ordinal written back. For delimiters and
    // spaces the ordinal is a value rather than a row. Text-style names write -1, like unknown
    // names.
    const struct
    {
        const char* name;
        TMathFunctionType type;
        int ordinal;
    } cases[] = {
        {"Big", mftLargeDelimiter, 200},
        {"big", mftLargeDelimiter, 100},
        {"Biggr", mftLargeDelimiter, 403},
        {",", mftSpace, 3},
        {"!", mftSpace, -3},
        {" ", mftSpace, 100},
        {".", mftSpace, 0},
        {"\\", mftCaretReturn, 0},
        {"breakafter", mftBreakProp, 202},
        {"autobreakdup", mftBreakProp, 300},
        {"xcancel", mftCancel, 192},
        {"text", mftWriteStyle, -1},
        {"hbox", mftWriteStyle, -1},
        {"rm", mftSetTextStyle, 2},
        {"Rule", mftAdvRule, 1},
        {"rule", mftRule, 0},
        {"Space", mftAdvRule, 0},
        {"Alpha", mftEntity, 80},
        {"lVert", mftClassEntity, 6},
        {"widehat", mftAccent, 3},
        {"xmapsfrom", mftStretchStack, 10},
        {"genfrac", mftMacros, 50},
        {"relax", mftIgnored, 7},
        {"usermacro", mftUnknown, -1},
        {"", mftUnknown, -1},
        {"ALPHA", mftUnknown, -1},
        {"RULE", mftUnknown, -1},
    };
    for (const auto& c : cases) {
        // The ordinal is preset to a value no row gives, so each lookup is seen to write it.
        qint32 ordinal = 1234;
        EXPECT_EQ(FindMathFunction(QString::fromLatin1(c.name), ordinal), c.type) << c.name;
        EXPECT_EQ(ordinal, c.ordinal) << c.name;
    }
}

// Each name table feeds the registry with its row numbers, so a name finds its own row.
TEST(EqFoundationsCommandRegistry, EveryTableRowIsRegisteredUnderItsRow)
{
    // An ASSERT failure leaves only the lambda, so the remaining tables are still checked.
    const auto check = [](const auto& rows, TMathFunctionType type, auto nameOf) {
        for (std::size_t row = 0; row < rows.size(); ++row) {
            qint32 ordinal = -1;
            const QString name = QString::fromLatin1(nameOf(rows[row]));
            ASSERT_EQ(FindMathFunction(name, ordinal), type) << qPrintable(name);
            ASSERT_EQ(ordinal, qint32(row)) << qPrintable(name);
        }
    };
    check(EntityTable(), mftEntity, [](const TEntityRecord& r) { return r.Entity; });
    check(ClassEntityTable(), mftClassEntity, [](const TClassEntityRecord& r) { return r.Entity; });
    check(AccentTable(), mftAccent, [](const TAccentRecord& r) { return r.Entity; });
    check(StretchStackTable(), mftStretchStack, [](const TStretchStackRecord& r) { return r.Entity; });
    check(MacroTable(), mftMacros, [](const TMacroRecord& r) { return r.Name; });
    check(IgnoredFunctionTable(), mftIgnored, [](const TIgnoredFunction& r) { return r.Name; });
    EXPECT_EQ(MathFunctionTypeName(mftEntity), QStringLiteral("mftEntity"));
    EXPECT_EQ(MathFunctionTypeName(mftUnknown), QStringLiteral("mftUnknown"));
}

TEST(EqFoundationsCommandRegistry, MacroAndIgnoredCommandRows)
{
    // Row 50 is genfrac, per the lookup test, and takes six parameters. Row 51 lies past the 51
    // rows and gives 0, and -1 gives no definition.
    EXPECT_EQ(GetMacroParamCount(50), 6);
    EXPECT_EQ(GetMacroDefinition(50), QStringLiteral("\\left#1\\commonfrac{#3}{#4}{#5}{#6}\\right#2"));
    EXPECT_EQ(GetMacroDefinition(16), QStringLiteral("\\rlap\\xsol"));
    EXPECT_EQ(GetMacroParamCount(51), 0);
    EXPECT_EQ(GetMacroDefinition(-1), QString());

    bool options = true;
    int parameters = -1;
    // Row 0 takes no options and one parameter. Row 8 lies past the 8 rows, yet both outputs are
    // still written: options false, parameters 0.
    GetIgnoredFunctionInfo(0, options, parameters);
    EXPECT_FALSE(options);
    EXPECT_EQ(parameters, 1);
    options = true;
    GetIgnoredFunctionInfo(8, options, parameters);
    EXPECT_FALSE(options);
    EXPECT_EQ(parameters, 0);
}

// The counts eqtool --census prints, read from the same rows.
TEST(EqFoundationsCensus, TablesHoldTheirRows)
{
    // The table source's 394 direct names and "matrixlinecolor", which the matrix writer writes.
    EXPECT_EQ(MathFunctionCount(), 2280);
    EXPECT_EQ(DirectMathFunctionTable().size(), 395u);
    EXPECT_EQ(MacroTable().size(), 51u);
    EXPECT_EQ(IgnoredFunctionTable().size(), 8u);
    EXPECT_EQ(EntityTable().size(), 1669u);
    EXPECT_EQ(AccentTable().size(), 106u);
    EXPECT_EQ(StretchStackTable().size(), 37u);
    EXPECT_EQ(ClassEntityTable().size(), 14u);
    EXPECT_EQ(LatexColorTable().size(), 24u);
    EXPECT_EQ(DvipsColorTable().size(), 68u);
    EXPECT_EQ(HtmlColorTable().size(), 16u);

    const auto operators = OperatorCharTable();
    // The set drops repeats, so the count is of distinct operator code points.
    EXPECT_EQ(QSet<char32_t>(operators.begin(), operators.end()).size(), 1137);

    int perClass[10] = {};
    char32_t previous = 0;
    // Rows must be in strictly ascending code order.
    for (const TCharClassRecord& record : CharClassTable()) {
        EXPECT_LT(previous, record.Char);
        previous = record.Char;
        // perClass is indexed by the class value, so the table's classes must fit in 0 to 9.
        ++perClass[record.AtomClass];
    }
    // Classes 0 and 8 have no rows.
    const int expected[10] = {0, 60, 189, 593, 37, 3, 34, 2, 0, 14};
    for (int atomClass = 0; atomClass < 10; ++atomClass)
        EXPECT_EQ(perClass[atomClass], expected[atomClass]) << atomClass;
}
