/*
 * Maps dictionary locale texts to numeric language identifiers, and identifiers back to readable
 * names. Both directions scan one fixed table of tag, identifier and Qt locale rows from the top.
 * Tags and identifiers may repeat, so each lookup answers with the first matching row in table
 * order. QLocale turns a row's locale text into language and territory names.
 */
#include "formats/NHunspellLanguages.h"

#include <QLocale>
#include <array>

namespace {
// One table row: a lowercase tag matched against locale text, the identifier it yields, and a
// locale used only for naming.
struct NHLanguageRow
{
    const char* tag;
    quint16 langID;
    // The Qt locale whose names name the language; a region only where the tag has one.
    const char* locale;
};

// Searched in this order: the first row of a tag or an identifier wins.
constexpr std::array<NHLanguageRow, 109> kNHLanguages{{
    {"af", 0x0436, "af_ZA"},    {"sq", 0x041C, "sq_AL"},      {"ar-sa", 0x0401, "ar_SA"},
    {"ar-iq", 0x0801, "ar_IQ"}, {"ar-eg", 0x0C01, "ar_EG"},   {"ar-ly", 0x1001, "ar_LY"},
    {"ar-dz", 0x1401, "ar_DZ"}, {"ar-ma", 0x1801, "ar_MA"},   {"ar-tn", 0x1C01, "ar_TN"},
    {"ar-om", 0x2001, "ar_OM"}, {"ar-ye", 0x2401, "ar_YE"},   {"ar-sy", 0x2801, "ar_SY"},
    {"ar-jo", 0x2C01, "ar_JO"}, {"ar-lb", 0x3001, "ar_LB"},   {"ar-kw", 0x3401, "ar_KW"},
    {"ar-ae", 0x3801, "ar_AE"}, {"ar-bh", 0x3C01, "ar_BH"},   {"ar-qa", 0x4001, "ar_QA"},
    {"eu", 0x042D, "eu_ES"},    {"be", 0x0423, "be_BY"},      {"bg", 0x0402, "bg_BG"},
    {"ca", 0x0403, "ca_ES"},    {"zh", 0x0404, "zh_TW"},      {"zh-tw", 0x0404, "zh_TW"},
    {"zh-cn", 0x0804, "zh_CN"}, {"zh-hk", 0x0C04, "zh_HK"},   {"zh-sg", 0x1004, "zh_SG"},
    {"hr", 0x041A, "hr_HR"},    {"cs", 0x0405, "cs_CZ"},      {"da", 0x0406, "da_DK"},
    {"nl-nl", 0x0413, "nl_NL"}, {"nl-be", 0x0813, "nl_BE"},   {"en-us", 0x0409, "en_US"},
    {"en-uk", 0x0809, "en_GB"}, {"en-gb", 0x0809, "en_GB"},   {"en-au", 0x0C09, "en_AU"},
    {"en-ca", 0x1009, "en_CA"}, {"en-nz", 0x1409, "en_NZ"},   {"en-ie", 0x1809, "en_IE"},
    {"en-za", 0x1C09, "en_ZA"}, {"en-jm", 0x2009, "en_JM"},   {"en-cb", 0x2409, "en"},
    {"en-bz", 0x2809, "en_BZ"}, {"en-tt", 0x2C09, "en_TT"},   {"et", 0x0425, "et_EE"},
    {"fo", 0x0438, "fo_FO"},    {"fa", 0x0429, "fa_IR"},      {"fi", 0x040B, "fi_FI"},
    {"fr-fr", 0x040C, "fr_FR"}, {"fr-be", 0x080C, "fr_BE"},   {"fr-ca", 0x0C0C, "fr_CA"},
    {"fr-ch", 0x100C, "fr_CH"}, {"fr-lu", 0x140C, "fr_LU"},   {"de-de", 0x0407, "de_DE"},
    {"de-ch", 0x0807, "de_CH"}, {"de-at", 0x0C07, "de_AT"},   {"de-lu", 0x1007, "de_LU"},
    {"de-li", 0x1407, "de_LI"}, {"el", 0x0408, "el_GR"},      {"he", 0x040D, "he_IL"},
    {"hu", 0x040E, "hu_HU"},    {"is", 0x040F, "is_IS"},      {"id", 0x0421, "id_ID"},
    {"it-it", 0x0410, "it_IT"}, {"it-ch", 0x0810, "it_CH"},   {"ja", 0x0411, "ja_JP"},
    {"ko", 0x0412, "ko_KR"},    {"ko-ko", 0x0412, "ko_KR"},   {"ko-kp", 0x0812, "ko_KP"},
    {"lv", 0x0426, "lv_LV"},    {"lt", 0x0427, "lt_LT"},      {"no", 0x0414, "nb_NO"},
    {"no-no", 0x0814, "nn_NO"}, {"pl", 0x0415, "pl_PL"},      {"pt-pt", 0x0816, "pt_PT"},
    {"pt-br", 0x0416, "pt_BR"}, {"ro", 0x0418, "ro_RO"},      {"ru", 0x0419, "ru_RU"},
    {"sr", 0x041A, "hr_HR"},    {"sr", 0x081A, "sr_Latn_RS"}, {"sr", 0x0C1A, "sr_Cyrl_RS"},
    {"sk", 0x041B, "sk_SK"},    {"sl", 0x0424, "sl_SI"},      {"es", 0x040A, "es_ES"},
    {"es-mx", 0x080A, "es_MX"}, {"es", 0x0C0A, "es_ES"},      {"es-gt", 0x100A, "es_GT"},
    {"es-cr", 0x140A, "es_CR"}, {"es-pa", 0x180A, "es_PA"},   {"es-do", 0x1C0A, "es_DO"},
    {"es-ve", 0x200A, "es_VE"}, {"es-co", 0x240A, "es_CO"},   {"es-pe", 0x280A, "es_PE"},
    {"es-ar", 0x2C0A, "es_AR"}, {"es-ec", 0x300A, "es_EC"},   {"es-cl", 0x340A, "es_CL"},
    {"es-uy", 0x380A, "es_UY"}, {"es-py", 0x3C0A, "es_PY"},   {"es-bo", 0x400A, "es_BO"},
    {"es-sv", 0x440A, "es_SV"}, {"es-hn", 0x480A, "es_HN"},   {"es-ni", 0x4C0A, "es_NI"},
    {"es-pr", 0x500A, "es_PR"}, {"sv", 0x041D, "sv_SE"},      {"sv-fi", 0x081D, "sv_FI"},
    {"th", 0x041E, "th_TH"},    {"tr", 0x041F, "tr_TR"},      {"uk", 0x0422, "uk_UA"},
    {"vi", 0x042A, "vi_VN"},
}};
} // namespace

quint16 NHLanguageIdFromLocale(const QString& ALocale)
{
    // First pass: the whole text against each tag, ignoring case. So "EN-GB" returns the en-gb
    // row's 0x0809, while "en_GB" fails here because of its underscore.
    for (const NHLanguageRow& row : kNHLanguages) {
        if (ALocale.compare(QLatin1String(row.tag), Qt::CaseInsensitive) == 0)
            return row.langID;
    }
    // Second pass: the first two characters against each tag's first two. So "en_GB" returns the
    // first en row, en-us, and "de" returns the de-de row; a text shorter than two characters is
    // compared whole and matches no tag.
    const QString prefix = ALocale.left(2);
    for (const NHLanguageRow& row : kNHLanguages) {
        if (prefix.compare(QLatin1String(row.tag, 2), Qt::CaseInsensitive) == 0)
            return row.langID;
    }
    // The fallback is the en-us row's identifier, and it is also what empty text gets.
    return 0x0409;
}

QString NHLanguageName(quint16 ALangID)
{
    // Identifiers repeat, so the first row wins: 0x041A names the hr row rather than an sr row,
    // and 0x0404 names the zh row.
    for (const NHLanguageRow& row : kNHLanguages) {
        if (row.langID != ALangID)
            continue;
        const QString code = QLatin1String(row.locale);
        const QLocale locale(code);
        const QString language = QLocale::languageToString(locale.language());
        // A locale with no region, such as the en-cb row's "en", gives the language name alone.
        if (!code.contains(u'_'))
            return language;
        // "de_AT" gives "German (Austria)"; "sr_Latn_RS" also contains an underscore and so also
        // gets its territory.
        return language + QStringLiteral(" (") + QLocale::territoryToString(locale.territory()) + u')';
    }
    return {};
}
