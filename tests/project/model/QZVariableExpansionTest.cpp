/*
 * Checks how variable references of the form <%name%> are replaced from a lookup function,
 * including chains of definitions, unterminated markers, unknown names, the nesting-level limit
 * and the cap on expanded length. Most cases go through a helper that starts expansion at level 0.
 */
#include "project/model/QZVariableExpansion.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// Unknown references look up to an empty string, because QMap::value returns a default-constructed
// QString for a missing key. Expansion starts at level 0, the lowest level.
QString Expand(const QMap<QString, QString>& AValues, const QString& AText)
{
    const TQZVariableExpansion expansion(
        [&AValues](const QString& AReference) { return AValues.value(AReference); });
    return expansion.Expand(AText, 0);
}

struct ExpansionCase
{
    const char* Text;
    const char* Expected;
};

} // namespace

TEST(QZVariableExpansion, ReferencesExpandThroughChainsOfDefinitions)
{
    const QMap<QString, QString> values = {
        {QStringLiteral("<%x%>"), QStringLiteral("<%y%>")},
        {QStringLiteral("<%y%>"), QStringLiteral("1")},
        {QStringLiteral("<%v1%>"), QStringLiteral("<%v2%>")},
        {QStringLiteral("<%v2%>"), QStringLiteral("<%v3%>")},
        {QStringLiteral("<%v3%>"), QStringLiteral("<%v4%>")},
        {QStringLiteral("<%v4%>"), QStringLiteral("<%v5%>")},
        {QStringLiteral("<%v5%>"), QStringLiteral("<%v6%>")},
        {QStringLiteral("<%v6%>"), QStringLiteral("end")},
        {QStringLiteral("<%lines%>"), QStringLiteral("one\ntwo")},
    };
    // The chain from v2 reaches "end", but the chain from v1 is one link longer and stops at the
    // literal "<%v6%>" when the level limit is hit. An unclosed "<%x" stays as written, while a
    // later complete reference on the same line still expands. An unknown reference disappears.
    const ExpansionCase cases[] = {
        {"no reference", "no reference"},
        {"a<%x%>b", "a1b"},
        {"<%y%><%y%>", "11"},
        {"<%v2%>", "end"},
        {"<%v1%>", "<%v6%>"},
        {"a<%x", "a<%x"},
        {"a<%x b<%y%>c", "a<%x b1c"},
        {"<%unknown%>|", "|"},
        {"a > b < c", "a > b < c"},
        {"[<%lines%>]", "[one\ntwo]"},
    };
    for (const ExpansionCase& c : cases)
        EXPECT_EQ(Expand(values, QString::fromUtf8(c.Text)), QString::fromUtf8(c.Expected)) << c.Text;
}

TEST(QZVariableExpansion, ATextAboveTheLastLevelStaysAsWritten)
{
    const QMap<QString, QString> values = {{QStringLiteral("<%x%>"), QStringLiteral("1")}};
    const TQZVariableExpansion expansion(
        [&values](const QString& AReference) { return values.value(AReference); });

    // Text expanded at kMaxLevel is still substituted, but one level higher the input comes back
    // unchanged.
    EXPECT_EQ(expansion.Expand(QStringLiteral("<%x%>"), TQZVariableExpansion::kMaxLevel),
              QStringLiteral("1"));
    EXPECT_EQ(expansion.Expand(QStringLiteral("<%x%>"), TQZVariableExpansion::kMaxLevel + 1),
              QStringLiteral("<%x%>"));
}

TEST(QZVariableExpansion, SelfMultiplyingDefinitionsStopAtTheLengthCap)
{
    // Each <%w%> expands to 4096 characters plus ten more references, so the length grows tenfold
    // per level. The result must pass kMaxExpandedLength but stay below twice that cap, and it
    // still ends in an unexpanded reference.
    const QString tenfold = QStringLiteral("<%w%>").repeated(10);
    const QMap<QString, QString> values = {
        {QStringLiteral("<%w%>"), QStringLiteral("x").repeated(4096) + tenfold},
    };

    const QString result = Expand(values, tenfold);

    EXPECT_GE(result.size(), TQZVariableExpansion::kMaxExpandedLength);
    EXPECT_LT(result.size(), 2 * TQZVariableExpansion::kMaxExpandedLength);
    EXPECT_TRUE(result.endsWith(QStringLiteral("<%w%>")));
}
