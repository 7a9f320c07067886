/*
 * Checks the three topic ID helpers through tables of cases. ValidateTopicID strips forbidden and
 * control characters and handles reserved device names under its three flags. TopicIDFromTitle
 * spells Western letters in ASCII and falls back to a default ID. NumberedTopicID appends a
 * counter within a length limit. Each row carries a name that SCOPED_TRACE attaches to a failure,
 * so a failing row can be found without a debugger.
 */
#include "project/model/QZTopicIDs.h"

#include <gtest/gtest.h>

namespace {

// One row for ValidateTopicID: the input, then the three flags in the order the call takes them,
// then the expected result. An empty expected string means the input is refused.
struct ValidateCase
{
    const char* name;
    QString value;
    // When false, a device name is refused instead of getting an x suffix, and forceCamelCase has
    // no effect, as the row "camel case needs make valid" shows.
    bool makeValid;
    bool forceCamelCase;
    // Under TFS only a leading dollar sign is removed; one further in stays.
    bool isTFSVersioned;
    QString expected;
};

struct TitleCase
{
    const char* name;
    QString title;
    QString expected;
};

} // namespace

TEST(QZTopicIDs, ValidateTopicIDCleansTheText)
{
    // Worked row: lpt9 with makeValid and camel case gives Lpt9x, first capitalized, then
    // suffixed, because it is a device name. COM10 passes untouched, so it is not treated as one.
    // The last row shows that input beyond 255 characters is cut off rather than refused.
    const ValidateCase cases[] = {
        {"camel case after blanks", QStringLiteral(" a b "), true, true, false, QStringLiteral("AB")},
        {"blanks dropped", QStringLiteral(" a b "), true, false, false, QStringLiteral("ab")},
        {"camel case needs make valid", QStringLiteral("a b"), false, true, false, QStringLiteral("ab")},
        {"title", QStringLiteral("my first topic"), true, true, false, QStringLiteral("MyFirstTopic")},
        {"device name refused", QStringLiteral("CON"), false, false, false, QString()},
        {"device name made valid", QStringLiteral("CON"), true, false, false, QStringLiteral("CONx")},
        {"device name in any case", QStringLiteral("com1"), false, false, false, QString()},
        {"clock device", QStringLiteral("CLOCK$"), false, false, false, QString()},
        {"printer port made valid", QStringLiteral("lpt9"), true, true, false, QStringLiteral("Lpt9x")},
        {"not a device name", QStringLiteral("COM10"), false, false, false, QStringLiteral("COM10")},
        {"dollar first under TFS", QStringLiteral("$Intro"), true, false, true, QStringLiteral("Intro")},
        {"dollar first otherwise", QStringLiteral("$Intro"), true, false, false, QStringLiteral("$Intro")},
        {"dollar later under TFS", QStringLiteral("a$b"), true, false, true, QStringLiteral("a$b")},
        {"forbidden set", QStringLiteral("a\\b/c:d*e?f#g=h+i%j\u00A7k!l@m[n]o>p|q\"r,s<t&u"), false, false,
         false, QStringLiteral("abcdefghijklmnopqrstu")},
        {"control characters", QStringLiteral("tab\there\r\n"), false, false, false,
         QStringLiteral("tabhere")},
        {"German letters kept", QStringLiteral("Größe"), true, true, false, QStringLiteral("Größe")},
        {"only the limit is read", QString(300, u'a'), false, false, false, QString(255, u'a')},
    };
    for (const ValidateCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ValidateTopicID(c.value, c.makeValid, c.forceCamelCase, c.isTFSVersioned), c.expected);
    }
}

// The expected IDs show the rules: the first letter is capitalized and blanks become underscores.
// The characters %, = and § are dropped while - . ~ ^ stay. A title with nothing left yields
// Topic, and a device name gets the x suffix. A 40-character title is cut to 30 characters, "A"
// plus 29.
TEST(QZTopicIDs, TopicIDFromTitleSpellsWesternLettersInAscii)
{
    const TitleCase cases[] = {
        {"umlaut", QStringLiteral("Überblick"), QStringLiteral("Ueberblick")},
        {"sharp s", QStringLiteral("Straße"), QStringLiteral("Strasse")},
        {"blanks become underscores", QStringLiteral("Ärger mit Öl"), QStringLiteral("Aerger_mit_Oel")},
        {"accents", QStringLiteral("café crème"), QStringLiteral("Cafe_creme")},
        {"ligatures and signs", QStringLiteral("æ © ® ²"), QStringLiteral("Ae_(C)_(R)_2")},
        {"kept bytes removed again", QStringLiteral("a%b=c\u00A7d-e.f~g^h"), QStringLiteral("Abcd-e.f~g^h")},
        {"white space trimmed", QStringLiteral("\t Intro \r\n"), QStringLiteral("Intro")},
        {"only blanks", QStringLiteral("  "), QStringLiteral("Topic")},
        {"nothing mappable", QStringLiteral("日本"), QStringLiteral("Topic")},
        {"device name", QStringLiteral("con"), QStringLiteral("Conx")},
        {"cut to thirty", QString(40, u'a'), QStringLiteral("A") + QString(29, u'a')},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TopicIDFromTitle(c.title), c.expected);
    }
}

// The number overwrites the end so the result stays at 30 characters. A 30-character ID with 2
// keeps 29 characters, and with 10 it keeps 28.
TEST(QZTopicIDs, ANumberReplacesTheTailOfALongID)
{
    EXPECT_EQ(NumberedTopicID(QStringLiteral("Intro"), 2), QStringLiteral("Intro2"));
    const QString longID = QString(30, u'x');
    EXPECT_EQ(NumberedTopicID(longID, 2), QString(29, u'x') + QStringLiteral("2"));
    EXPECT_EQ(NumberedTopicID(longID, 10), QString(28, u'x') + QStringLiteral("10"));
}
