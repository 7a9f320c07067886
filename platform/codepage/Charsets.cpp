/*
 * Translates Windows font character sets to and from their identifiers and code pages with linear
 * searches of one table. Text conversion hands the set's code page to toUnicode and fromUnicode.
 * The symbol set instead maps bytes directly to and from the private-use block at U+F000.
 */
#include "platform/codepage/Charsets.h"

#include "platform/codepage/CodePage.h"

#include <array>

namespace platform::codepage {

namespace {

struct CharsetEntry
{
    int Value;
    const char* Ident;
    int CodePage; // 0: no 8-bit code page of its own
};

// Each lookup returns the first match; the non-zero code pages here are all distinct, so
// codePageToCharset has a single answer for each.
constexpr std::array<CharsetEntry, 19> kCharsets = {{
    {kAnsiCharset, "ANSI_CHARSET", 1252},
    {kDefaultCharset, "DEFAULT_CHARSET", 0},
    {kSymbolCharset, "SYMBOL_CHARSET", 0},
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

constexpr char16_t kSymbolBase = 0xF000;

} // namespace

int charsetIdentToValue(QStringView ident, int fallback)
{
    for (const CharsetEntry& entry : kCharsets) {
        // For example, "ansi_charset" gives 0.
        if (ident.compare(QLatin1String(entry.Ident), Qt::CaseInsensitive) == 0)
            return entry.Value;
    }
    return fallback;
}

QString charsetValueToIdent(int value)
{
    for (const CharsetEntry& entry : kCharsets) {
        if (entry.Value == value)
            return QString::fromLatin1(entry.Ident);
    }
    return QString();
}

int codePageToCharset(int codePage)
{
    // Code page 0 would match DEFAULT_CHARSET, the first entry with 0, in the loop anyway; this
    // returns it directly.
    if (codePage == 0)
        return kDefaultCharset;
    for (const CharsetEntry& entry : kCharsets) {
        if (entry.CodePage == codePage)
            return entry.Value;
    }
    return kDefaultCharset;
}

int charsetToCodePage(int charset)
{
    for (const CharsetEntry& entry : kCharsets) {
        if (entry.Value == charset)
            return entry.CodePage;
    }
    // An unknown set gives 0, which toUnicode and fromUnicode treat as the program's code page.
    return 0;
}

QString charsetToUnicode(QByteArrayView bytes, int charset)
{
    // For example, set 204 converts with code page 1251, while DEFAULT, MAC and OEM have 0 and use
    // the program's code page.
    if (charset != kSymbolCharset)
        return toUnicode(bytes, charsetToCodePage(charset));
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype index = 0; index < bytes.size(); ++index)
        text[index] = QChar(char16_t(kSymbolBase + quint8(bytes[index])));
    return text;
}

QByteArray charsetFromUnicode(QStringView text, int charset)
{
    if (charset != kSymbolCharset)
        return fromUnicode(text, charsetToCodePage(charset));
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype index = 0; index < text.size(); ++index) {
        const char16_t code = text[index].unicode();
        // U+F041 becomes 0x41; a character up to U+00FF keeps its value, so 'A' is also 0x41, and
        // anything else becomes "?".
        if (code >= kSymbolBase && code <= kSymbolBase + 0xFF)
            bytes[index] = char(code - kSymbolBase);
        else
            bytes[index] = code <= 0xFF ? char(code) : '?';
    }
    return bytes;
}

} // namespace platform::codepage
