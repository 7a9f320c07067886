/*
 * Answers name and code-page questions about Windows locale IDs from a fixed table compiled into
 * the program. findLocale indexes that table by locale ID in a hash built on its first call. Each
 * public function looks up one entry and falls back when the ID is absent. Lookups match the ID
 * exactly, with no masking of sort or sublanguage bits.
 */
#include "core/QZLocaleData.h"

#include "core/QZCharsets.h"
#include "platform/codepage/CodePage.h"

#include <QHash>

namespace {

struct LocaleEntry
{
    // Key of the hash, matched exactly.
    quint32 LCID;
    // UTF-8 text, decoded by LCIDToLanguageName, because some names hold non-ASCII letters such as
    // "Bokmål".
    const char* Name;
    // 0 marks a language without an ANSI code page and is returned as is; it differs from a
    // missing entry, which falls back to the program's code page.
    int CodePage;
};

// Locale IDs the language table uses; display names in the system's "Language (Region)" form.
constexpr LocaleEntry kLocales[] = {
    {2, "Bulgarian", 1251},
    {3, "Catalan", 1252},
    {4, "Chinese (Simplified)", 936},
    {5, "Czech", 1250},
    {6, "Danish", 1252},
    {8, "Greek", 1253},
    {11, "Finnish", 1252},
    {13, "Hebrew", 1255},
    {14, "Hungarian", 1250},
    {15, "Icelandic", 1252},
    {17, "Japanese", 932},
    {26, "Croatian", 1250},
    {33, "Indonesian", 1252},
    {35, "Belarusian", 1251},
    {37, "Estonian", 1257},
    {41, "Persian", 1256},
    {44, "Azerbaijani", 1254},
    {53, "isiZulu", 1252},
    {56, "Faroese", 1252},
    {63, "Kazakh", 1251},
    {69, "Bangla", 0},
    {80, "Mongolian", 1251},
    {85, "Burmese", 0},
    {106, "Yoruba", 1252},
    {109, "Bashkir", 1251},
    {110, "Luxembourgish", 1252},
    {126, "Breton", 1252},
    {131, "Corsican", 1252},
    {1025, "Arabic (Saudi Arabia)", 1256},
    {1027, "Catalan (Catalan)", 1252},
    {1028, "Chinese (Traditional, Taiwan)", 950},
    {1031, "German (Germany)", 1252},
    {1033, "English (United States)", 1252},
    {1034, "Spanish (Spain, Traditional Sort)", 1252},
    {1036, "French (France)", 1252},
    {1040, "Italian (Italy)", 1252},
    {1042, "Korean (Korea)", 949},
    {1043, "Dutch (Netherlands)", 1252},
    {1044, "Norwegian, Bokmål (Norway)", 1252},
    {1045, "Polish (Poland)", 1250},
    {1046, "Portuguese (Brazil)", 1252},
    {1048, "Romanian (Romania)", 1250},
    {1049, "Russian (Russia)", 1251},
    {1050, "Croatian (Croatia)", 1250},
    {1051, "Slovak (Slovakia)", 1250},
    {1052, "Albanian (Albania)", 1250},
    {1053, "Swedish (Sweden)", 1252},
    {1054, "Thai (Thailand)", 874},
    {1055, "Turkish (Turkey)", 1254},
    {1058, "Ukrainian (Ukraine)", 1251},
    {1060, "Slovenian (Slovenia)", 1250},
    {1062, "Latvian (Latvia)", 1257},
    {1063, "Lithuanian (Lithuania)", 1257},
    {1066, "Vietnamese (Vietnam)", 1258},
    {1068, "Azerbaijani (Latin, Azerbaijan)", 1254},
    {1069, "Basque (Basque)", 1252},
    {1077, "isiZulu (South Africa)", 1252},
    {1078, "Afrikaans (South Africa)", 1252},
    {1087, "Kazakh (Kazakhstan)", 1251},
    {1093, "Bangla (India)", 0},
    {1104, "Mongolian (Cyrillic, Mongolia)", 1251},
    {1109, "Burmese (Myanmar)", 0},
    {1118, "Amharic (Ethiopia)", 0},
    {1130, "Yoruba (Nigeria)", 1252},
    {1133, "Bashkir (Russia)", 1251},
    {1134, "Luxembourgish (Luxembourg)", 1252},
    {1150, "Breton (France)", 1252},
    {1155, "Corsican (France)", 1252},
    {2049, "Arabic (Iraq)", 1256},
    {2052, "Chinese (Simplified, PRC)", 936},
    {2055, "German (Switzerland)", 1252},
    {2057, "English (United Kingdom)", 1252},
    {2058, "Spanish (Mexico)", 1252},
    {2060, "French (Belgium)", 1252},
    {2064, "Italian (Switzerland)", 1252},
    {2067, "Dutch (Belgium)", 1252},
    {2068, "Norwegian, Nynorsk (Norway)", 1252},
    {2070, "Portuguese (Portugal)", 1252},
    {2073, "Russian (Moldova)", 1251},
    {2074, "Serbian (Latin, Serbia and Montenegro (Former))", 1250},
    {2077, "Swedish (Finland)", 1252},
    {2092, "Azerbaijani (Cyrillic, Azerbaijan)", 1251},
    {2117, "Bangla (Bangladesh)", 0},
    {2128, "Mongolian (Traditional Mongolian, PRC)", 0},
    {3073, "Arabic (Egypt)", 1256},
    {3076, "Chinese (Traditional, Hong Kong S.A.R.)", 950},
    {3079, "German (Austria)", 1252},
    {3081, "English (Australia)", 1252},
    {3082, "Spanish (Spain, International Sort)", 1252},
    {3084, "French (Canada)", 1252},
    {3098, "Serbian (Cyrillic, Serbia and Montenegro (Former))", 1251},
    {3152, "Mongolian (Traditional Mongolian, Mongolia)", 0},
    {4097, "Arabic (Libya)", 1256},
    {4100, "Chinese (Simplified, Singapore)", 936},
    {4103, "German (Luxembourg)", 1252},
    {4105, "English (Canada)", 1252},
    {4106, "Spanish (Guatemala)", 1252},
    {4108, "French (Switzerland)", 1252},
    {5121, "Arabic (Algeria)", 1256},
    {5127, "German (Liechtenstein)", 1252},
    {5129, "English (New Zealand)", 1252},
    {5130, "Spanish (Costa Rica)", 1252},
    {5132, "French (Luxembourg)", 1252},
    {6145, "Arabic (Morocco)", 1256},
    {6153, "English (Ireland)", 1252},
    {6154, "Spanish (Panama)", 1252},
    {7169, "Arabic (Tunisia)", 1256},
    {7177, "English (South Africa)", 1252},
    {7178, "Spanish (Dominican Republic)", 1252},
    {8193, "Arabic (Oman)", 1256},
    {8201, "English (Jamaica)", 1252},
    {8202, "Spanish (Venezuela)", 1252},
    {8218, "Bosnian (Cyrillic, Bosnia and Herzegovina)", 1251},
    {9217, "Arabic (Yemen)", 1256},
    {9225, "English (Caribbean)", 1252},
    {9226, "Spanish (Colombia)", 1252},
    {10241, "Arabic (Syria)", 1256},
    {10249, "English (Belize)", 1252},
    {10250, "Spanish (Peru)", 1252},
    {11265, "Arabic (Jordan)", 1256},
    {11273, "English (Trinidad and Tobago)", 1252},
    {11274, "Spanish (Argentina)", 1252},
    {12289, "Arabic (Lebanon)", 1256},
    {12298, "Spanish (Ecuador)", 1252},
    {13313, "Arabic (Kuwait)", 1256},
    {13322, "Spanish (Chile)", 1252},
    {14337, "Arabic (U.A.E.)", 1256},
    {14346, "Spanish (Uruguay)", 1252},
    {15361, "Arabic (Bahrain)", 1256},
    {15370, "Spanish (Paraguay)", 1252},
    {16385, "Arabic (Qatar)", 1256},
    {16394, "Spanish (Bolivia)", 1252},
    {17418, "Spanish (El Salvador)", 1252},
    {18442, "Spanish (Honduras)", 1252},
    {19466, "Spanish (Nicaragua)", 1252},
    {20490, "Spanish (Puerto Rico)", 1252},
    {25626, "Bosnian (Cyrillic)", 1251},
    {26650, "Bosnian (Latin)", 1250},
    {29740, "Azerbaijani (Cyrillic)", 1251},
    {30746, "Bosnian", 1250},
    {30764, "Azerbaijani (Latin)", 1254},
    {30800, "Mongolian (Cyrillic)", 1251},
    {31824, "Mongolian (Traditional Mongolian)", 0},
};

// Returns a pointer into kLocales, which has static storage, so it stays valid for the whole run;
// nullptr for an ID not listed.
const LocaleEntry* findLocale(quint32 ALCID)
{
    // Built once, on the first call, under the language's thread-safe initialisation of function
    // statics; later calls only read it.
    static const QHash<quint32, const LocaleEntry*> index = [] {
        QHash<quint32, const LocaleEntry*> result;
        for (const LocaleEntry& entry : kLocales)
            result.insert(entry.LCID, &entry);
        return result;
    }();
    // Exact match: 1031 finds "German (Germany)", but 0x10407 finds nothing.
    return index.value(ALCID, nullptr);
}

} // namespace

// An empty result is what makes TQZLanguageTable leave a pair out, as with 2066.
QString LCIDToLanguageName(quint32 ALCID)
{
    const LocaleEntry* entry = findLocale(ALCID);
    return entry ? QString::fromUtf8(entry->Name) : QString();
}

// 1031 gives 1252 from its entry, 69 gives its stored 0, and an ID with no entry, such as 999,
// gives the program's own 8-bit code page.
int LCIDToCodePage(quint32 ALCID)
{
    const LocaleEntry* entry = findLocale(ALCID);
    return entry ? entry->CodePage : platform::codepage::ansiCodePage();
}

int LCIDToCharset(quint32 ALCID)
{
    // Resolves the code page first, so an unlisted ID gets the character set of the program's code
    // page.
    return CodePageToCharset(LCIDToCodePage(ALCID));
}
