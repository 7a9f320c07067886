/*
 * Builds one table of languages from a fixed list of code and locale-ID pairs, keeping only those
 * the name source can name. It answers lookups between codes, locale IDs and display names. Each
 * line is "code=name" with the locale ID held in the line's object slot, and the table is sorted
 * by display name once after every pair is added. The free functions all go through LanguageTable,
 * a single instance named by LCIDToLanguageName.
 */
#include "core/QZLanguages.h"

#include "core/QZLocaleData.h"

#include <QLocale>

namespace {

constexpr quint32 kEnglishUS = 1033;

struct LanguagePair
{
    const char* Code;
    quint32 LCID;
};

// Kept exactly as projects know them, including the shortened "az-Latn-A" and
// the bare primary-language numbers of the two-letter codes.
constexpr LanguagePair kLanguagePairs[] = {
    {"af", 1078},
    {"sq", 1052},
    {"ar-sa", 1025},
    {"ar-iq", 2049},
    {"ar-eg", 3073},
    {"ar-ly", 4097},
    {"ar-dz", 5121},
    {"ar-ma", 6145},
    {"ar-tn", 7169},
    {"ar-om", 8193},
    {"ar-ye", 9217},
    {"ar-sy", 10241},
    {"ar-jo", 11265},
    {"ar-lb", 12289},
    {"ar-kw", 13313},
    {"ar-ae", 14337},
    {"ar-bh", 15361},
    {"ar-qa", 16385},
    {"eu", 1069},
    {"be", 35},
    {"bg", 2},
    {"ca", 3},
    {"zh", 4},
    {"zh-tw", 1028},
    {"zh-cn", 2052},
    {"zh-hk", 3076},
    {"zh-sg", 4100},
    {"hr", 26},
    {"cs", 5},
    {"da", 6},
    {"nl-nl", 1043},
    {"nl-be", 2067},
    {"en-us", 1033},
    {"en-gb", 2057},
    {"en-au", 3081},
    {"en-ca", 4105},
    {"en-nz", 5129},
    {"en-ie", 6153},
    {"en-za", 7177},
    {"en-jm", 8201},
    {"en-cb", 9225},
    {"en-bz", 10249},
    {"en-tt", 11273},
    {"et", 37},
    {"fo", 56},
    {"fa", 41},
    {"fi", 11},
    {"fr-fr", 1036},
    {"fr-be", 2060},
    {"fr-ca", 3084},
    {"fr-ch", 4108},
    {"fr-lu", 5132},
    {"de-de", 1031},
    {"de-ch", 2055},
    {"de-at", 3079},
    {"de-lu", 4103},
    {"de-li", 5127},
    {"el", 8},
    {"he", 13},
    {"hu", 14},
    {"is", 15},
    {"id", 33},
    {"it-it", 1040},
    {"it-ch", 2064},
    {"ja", 17},
    {"ko-ko", 1042},
    {"ko-kp", 2066},
    {"lv", 1062},
    {"lt", 1063},
    {"no", 1044},
    {"no-no", 2068},
    {"pl", 1045},
    {"pt-pt", 2070},
    {"pt-br", 1046},
    {"ro", 1048},
    {"ru", 1049},
    {"sr", 1050},
    {"sr-rs", 2074},
    {"sr-cy", 3098},
    {"sk", 1051},
    {"sl", 1060},
    {"es", 1034},
    {"es-mx", 2058},
    {"es-mo", 3082},
    {"es-gt", 4106},
    {"es-cr", 5130},
    {"es-pa", 6154},
    {"es-do", 7178},
    {"es-ve", 8202},
    {"es-co", 9226},
    {"es-pe", 10250},
    {"es-ar", 11274},
    {"es-ec", 12298},
    {"es-cl", 13322},
    {"es-uy", 14346},
    {"es-py", 15370},
    {"es-bo", 16394},
    {"es-sv", 17418},
    {"es-hn", 18442},
    {"es-ni", 19466},
    {"es-pr", 20490},
    {"sv", 1053},
    {"sv-fi", 2077},
    {"th", 1054},
    {"tr", 1055},
    {"uk", 1058},
    {"vi", 1066},
    {"am", 1118},
    {"az", 44},
    {"az-Cyrl", 29740},
    {"az-Cyrl-AZ", 2092},
    {"az-Latn", 30764},
    {"az-Latn-A", 1068},
    {"bn", 69},
    {"bn-BD", 2117},
    {"bn-IN", 1093},
    {"ba", 109},
    {"ba-RU", 1133},
    {"bs", 30746},
    {"bs-Latn", 26650},
    {"bs-Cyrl", 25626},
    {"bs-Cyrl-BA", 8218},
    {"br", 126},
    {"br-FR", 1150},
    {"my", 85},
    {"my-MM", 1109},
    {"ca-ES", 1027},
    {"co", 131},
    {"co-FR", 1155},
    {"kk", 63},
    {"kk-KZ", 1087},
    {"lb", 110},
    {"lb-LU", 1134},
    {"mn", 80},
    {"mn-Cyrl", 30800},
    {"mn-MN", 1104},
    {"mn-Mong", 31824},
    {"mn-Mong-CN", 2128},
    {"mn-Mong-MN", 3152},
    {"ru-MD", 2073},
    {"ru-RU", 2073},
    {"yo", 106},
    {"yo-NG", 1130},
    {"zu", 53},
    {"zu-ZA", 1077},
};

// The locale ID is stored as the pointer value itself, not as the address of anything; LCID casts
// it back, and nothing is owned or freed.
void* lcidObject(quint32 ALCID)
{
    return reinterpret_cast<void*>(quintptr(ALCID));
}

// The text after the first "="; a line without one yields the whole line, because indexOf gives -1
// and the slice starts at 0.
QString nameOfLine(const QString& ALine)
{
    return ALine.mid(ALine.indexOf(QLatin1Char('=')) + 1);
}

// The form the table uses for the current locale, such as "de-de"; "c" for the C locale.
QString currentLocaleCode()
{
    return QLocale().name().toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
}

} // namespace

TQZLanguageTable::TQZLanguageTable(const TNameSource& ANames) : FNames(ANames)
{
    Build();
}

void TQZLanguageTable::Build()
{
    // The sort runs once, after every pair is added, ordering lines by display name through
    // CompareLanguageNames.
    for (const LanguagePair& pair : kLanguagePairs)
        AddLanguage(QString::fromLatin1(pair.Code), pair.LCID);
    FLines.CustomSort(CompareLanguageNames);
}

void TQZLanguageTable::AddLanguage(const QString& ACode, quint32 ALCID)
{
    // A locale ID without a name drops its pair: "ko-kp" with 2066 has no entry in the locale
    // data, so it is never added.
    const QString name = FNames(ALCID);
    if (name.isEmpty())
        return;
    FLines.AddObject(ACode + QLatin1Char('=') + name, lcidObject(ALCID));
}

quint32 TQZLanguageTable::LCID(int Index) const
{
    return quint32(reinterpret_cast<quintptr>(FLines.Objects(Index)));
}

int TQZLanguageTable::IndexOfCode(const QString& ACode) const
{
    return FLines.IndexOfName(ACode);
}

int TQZLanguageTable::IndexOfLCID(quint32 ALCID) const
{
    // Linear scan in table order. When two codes share a locale ID, as "ru-MD" and "ru-RU" do, the
    // one sorted first answers.
    for (int i = 0; i < Count(); ++i) {
        if (LCID(i) == ALCID)
            return i;
    }
    return -1;
}

QString TQZLanguageTable::LCIDToLanguageCode(quint32 ALCID) const
{
    // The low 16 bits drop any sort bits, so 0x10407 finds "de-de" through 1031. Failing that, the
    // low 10 bits give the primary language, so 4122 falls back to 26 and returns "hr".
    int index = IndexOfLCID(ALCID & 0xFFFF);
    if (index < 0)
        index = IndexOfLCID(ALCID & 0x3FF);
    return index < 0 ? QString() : Code(index);
}

quint32 TQZLanguageTable::LanguageCodeToLCID(const QString& ACode) const
{
    int index = IndexOfCode(ACode);
    // A two-letter code also tries its doubled form, so "fr" finds "fr-fr" and 1036. A longer code
    // tries the part before its first "-", so "sv-se" finds "sv" and 1053. "de-be" finds neither
    // form and gives 1033.
    if (index < 0 && ACode.length() == 2)
        index = IndexOfCode(ACode + QLatin1Char('-') + ACode);
    else if (index < 0 && ACode.contains(QLatin1Char('-')))
        index = IndexOfCode(ACode.left(ACode.indexOf(QLatin1Char('-'))));
    return index < 0 ? kEnglishUS : LCID(index);
}

void TQZLanguageTable::FillLanguageList(delphi::TStrings& AList) const
{
    for (int i = 0; i < Count(); ++i)
        AList.AddObject(Name(i), lcidObject(LCID(i)));
}

const TQZLanguageTable& LanguageTable()
{
    // Built on the first call, under the language's thread-safe initialisation of function
    // statics, and shared by every free function below.
    static const TQZLanguageTable table(LCIDToLanguageName);
    return table;
}

QString LCIDToLanguageCode(quint32 ALCID)
{
    return LanguageTable().LCIDToLanguageCode(ALCID);
}

QString GetLanguageCode(quint32 ALCID)
{
    return LCIDToLanguageCode(ALCID);
}

quint32 LanguageCodeToLCID(const QString& ACode)
{
    return LanguageTable().LanguageCodeToLCID(ACode);
}

quint32 GetLanguageLCID(const QString& ACode)
{
    // An empty code uses the current locale: "pt_BR" becomes "pt-br" and 1046, while the C
    // locale's "c" matches nothing and gives 1033.
    return LanguageCodeToLCID(ACode.isEmpty() ? currentLocaleCode() : ACode);
}

void FillLanguageList(delphi::TStrings& AList)
{
    LanguageTable().FillLanguageList(AList);
}

int CompareLanguageNames(const delphi::TStrings& AList, int AIndex1, int AIndex2)
{
    // Build's sort comparison. It compares only the part after "=", so codes never affect the
    // order.
    return delphi::TUnicodeStringTraits::Compare(nameOfLine(AList[AIndex1]), nameOfLine(AList[AIndex2]),
                                                 false);
}
