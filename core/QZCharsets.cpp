#include "core/QZCharsets.h"

#include <array>

namespace {

struct CharsetEntry
{
    int Value;
    const char* Ident;
    int CodePage; // 0: no 8-bit code page of its own
};

constexpr std::array<CharsetEntry, 19> kCharsets = {{
    {kAnsiCharset, "ANSI_CHARSET", 1252},
    {kDefaultCharset, "DEFAULT_CHARSET", 0},
    {2, "SYMBOL_CHARSET", 0},
    {77, "MAC_CHARSET", 0},
    {128, "SHIFTJIS_CHARSET", 932},
    {129, "HANGEUL_CHARSET", 949},
    {130, "JOHAB_CHARSET", 1361},
    {134, "GB2312_CHARSET", 936},
    {136, "CHINESEBIG5_CHARSET", 950},
    {161, "GREEK_CHARSET", 1253},
    {162, "TURKISH_CHARSET", 1254},
    {163, "VIETNAMESE_CHARSET", 1258},
    {177, "HEBREW_CHARSET", 1255},
    {178, "ARABIC_CHARSET", 1256},
    {186, "BALTIC_CHARSET", 1257},
    {204, "RUSSIAN_CHARSET", 1251},
    {222, "THAI_CHARSET", 874},
    {238, "EASTEUROPE_CHARSET", 1250},
    {255, "OEM_CHARSET", 0},
}};

} // namespace

int CharsetIdentToValue(const QString& AIdent, int ADefault)
{
    for (const CharsetEntry& entry : kCharsets) {
        if (AIdent.compare(QLatin1String(entry.Ident), Qt::CaseInsensitive) == 0)
            return entry.Value;
    }
    return ADefault;
}

QString CharsetValueToIdent(int AValue)
{
    for (const CharsetEntry& entry : kCharsets) {
        if (entry.Value == AValue)
            return QString::fromLatin1(entry.Ident);
    }
    return QString();
}

int CodePageToCharset(int ACodePage)
{
    if (ACodePage == 0)
        return kDefaultCharset;
    for (const CharsetEntry& entry : kCharsets) {
        if (entry.CodePage == ACodePage)
            return entry.Value;
    }
    return kDefaultCharset;
}
