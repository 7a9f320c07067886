/*
 * Tests the conversions between language codes such as "de-de" and Windows locale IDs, and the
 * language table behind them. TQZLanguageTable is built from a function that names each locale ID.
 * IDs it gives no name are left out, and the entries are sorted by name. An unmatched code gives
 * 1033, an unmatched ID gives an empty code, and an empty code takes the current default QLocale.
 */
#include "core/QZLanguages.h"

#include "core/QZLocaleData.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

QString noNames(quint32)
{
    return QString();
}

// Names only the locale IDs whose low ten bits, the primary language, are 7, so a table built from
// it keeps just the German entries.
QString germanOnly(quint32 lcid)
{
    return (lcid & 0x3FF) == 7 ? LCIDToLanguageName(lcid) : QString();
}

// Restores the default locale that GetLanguageLCID reads.
class DefaultLocaleGuard
{
public:
    // FSaved is copied from the default locale on construction, so the test may change the default
    // freely.
    ~DefaultLocaleGuard() { QLocale::setDefault(FSaved); }

private:
    QLocale FSaved;
};

} // namespace

TEST(QZLanguages, CodesGiveTheirLocaleIDs)
{
    const struct
    {
        const char* code;
        quint32 lcid;
    } cases[] = {
        {"de-de", 1031},     {"DE-DE", 1031}, {"de", 1031},    {"pt", 2070},       {"es-mo", 3082},
        {"az-Latn-A", 1068}, {"zh-xx", 4},    {"ru-RU", 2073}, {"xx-yy", 1033},    {"deu", 1033},
        {"", 1033},          {"ko-kp", 1033}, {"de-xx", 1033}, {"az-Latn-AZ", 44},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageCodeToLCID(QString::fromLatin1(c.code)), c.lcid) << c.code;
}

TEST(QZLanguages, LocaleIDsGiveTheirCodes)
{
    const struct
    {
        quint32 lcid;
        const char* code;
    } cases[] = {
        {1031, "de-de"},    // exact
        {0x50407, "de-de"}, // sort bits above the 16-bit value are ignored
        {1029, "cs"},       // Czech (Czech Republic) only by its primary language
        {2052, "zh-cn"},    // an exact line wins over the primary line "zh" sorted before it
        {1050, "sr"},       // likewise over "hr"
        {0x1807, ""},       // German has no primary-language line
        {2066, ""},         // not named, so not in the table
    };
    for (const auto& c : cases)
        EXPECT_EQ(LCIDToLanguageCode(c.lcid), QString::fromLatin1(c.code)) << c.lcid;
    EXPECT_EQ(GetLanguageCode(1031), "de-de");
}

TEST(QZLanguages, TableHoldsEveryNamedPairSortedByName)
{
    const TQZLanguageTable& table = LanguageTable();
    ASSERT_EQ(table.Count(), 144); // the 145 pairs without "ko-kp"
    int russianMoldova = 0;
    for (int i = 0; i < table.Count(); ++i) {
        EXPECT_EQ(table.Name(i), LCIDToLanguageName(table.LCID(i))) << i;
        if (i > 0) {
            // Each pair of neighbours compares in order without case, which proves the table is
            // sorted by name.
            EXPECT_LE(table.Name(i - 1).compare(table.Name(i), Qt::CaseInsensitive), 0) << i;
        }
        // LCID 2073 is listed under two names, so it is counted twice.
        if (table.LCID(i) == 2073)
            ++russianMoldova;
    }
    EXPECT_EQ(russianMoldova, 2);
    EXPECT_EQ(table.Code(0), "af");
    EXPECT_EQ(table.Name(0), "Afrikaans (South Africa)");
}

TEST(QZLanguages, FillLanguageListAppendsNamesWithLocaleIDs)
{
    delphi::TStringList list;
    list.Add("kept");
    FillLanguageList(list);
    ASSERT_EQ(list.Count(), LanguageTable().Count() + 1);
    EXPECT_EQ(list[0], "kept");
    EXPECT_EQ(list[1], "Afrikaans (South Africa)");
    // Each appended line carries its locale ID in its object slot: 1078 for the first entry.
    EXPECT_EQ(quintptr(list.Objects(1)), 1078u);
}

TEST(QZLanguages, TableOfASystemThatNamesNothingGivesTheDefaults)
{
    const TQZLanguageTable table(noNames);
    EXPECT_EQ(table.Count(), 0);
    // With an empty table, lookups give the defaults: 1033 for a code and an empty code for an ID.
    EXPECT_EQ(table.LanguageCodeToLCID("de-de"), 1033u);
    EXPECT_EQ(table.LCIDToLanguageCode(1031), "");
}

TEST(QZLanguages, UnnamedLanguagesAreLeftOut)
{
    const TQZLanguageTable table(germanOnly);
    ASSERT_EQ(table.Count(), 5);
    // Of the five German entries, German (Austria) is first by name; a code outside German
    // resolves to 1033.
    EXPECT_EQ(table.Code(0), "de-at"); // "German (Austria)" sorts first
    EXPECT_EQ(table.LanguageCodeToLCID("de-ch"), 2055u);
    EXPECT_EQ(table.LanguageCodeToLCID("fr-fr"), 1033u);
}

TEST(QZLanguages, EmptyCodeTakesTheCurrentLocale)
{
    DefaultLocaleGuard guard;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Switzerland));
    // German (Switzerland) gives 2055, Portuguese (Brazil) 1046, and the C locale the 1033
    // fallback; a non-empty code does not depend on the default.
    EXPECT_EQ(GetLanguageLCID(QString()), 2055u);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(GetLanguageLCID(QString()), 1046u);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(GetLanguageLCID(QString()), 1033u);
    EXPECT_EQ(GetLanguageLCID("fr"), 1036u);
}
