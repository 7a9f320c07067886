/*
 * Converts between HTML and plain text and decodes URL escapes. HTMLToText walks the text once,
 * turning line breaks into blanks and resolving entities through entityText. entityText tries
 * numeric codes, then "hellip", then the named table, then the Latin-1 table. The encoding side
 * maps each 8-bit character through CharToHTMLEntity, which indexes the same Latin-1 table by
 * code. urlDecode is one template shared by the byte and QString versions, parameterized by how a
 * character becomes a code and back.
 */
#include "core/uQZCommonHtml.h"

#include "core/delphi/FloatText.h"

#include <optional>
#include <utility>

namespace {

// Looked up in this order, so the earlier rsquo, ndash and nbsp win over the later ones.
const std::pair<const char*, char16_t> kNamedEntities[] = {
    {"amp", 38},      {"lt", 60},       {"gt", 62},       {"quot", 34},     {"rsquo", 39},
    {"apos", 39},     {"ndash", 45},    {"trade", 8482},  {"nbsp", 32},     {"OElig", 338},
    {"oelig", 339},   {"Scaron", 352},  {"scaron", 353},  {"Yuml", 376},    {"circ", 710},
    {"tilde", 732},   {"ensp", 8194},   {"emsp", 8195},   {"thinsp", 8201}, {"zwnj", 8204},
    {"zwj", 8205},    {"lrm", 8206},    {"rlm", 8207},    {"ndash", 8211},  {"mdash", 8212},
    {"lsquo", 8216},  {"rsquo", 8217},  {"sbquo", 8218},  {"ldquo", 8220},  {"rdquo", 8221},
    {"bdquo", 8222},  {"dagger", 8224}, {"Dagger", 8225}, {"permil", 8240}, {"lsaquo", 8249},
    {"rsaquo", 8250}, {"euro", 8364},
};

// The HTML 4 Latin-1 entities; entry n stands for the character 161 + n.
const char* const kLatin1Entities[] = {
    "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",
    "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34",
    "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave",
    "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve",
    "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",
    "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",
    "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave", "uacute",
    "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};
// Ninety-five names cover 161 through 255, so CharToHTMLEntity can index c - 161 for any uchar of
// 161 or more: 255 gives entry 94.
static_assert(std::size(kLatin1Entities) == 95);

// The longest names in the tables have six letters, such as "hellip" or "frac14". Anything longer
// between "&" and ";" is kept literally without a lookup.
constexpr qsizetype kMaxEntityNameLength = 6;
constexpr uchar kMiddot = 183;

std::optional<QString> entityText(const QString& name)
{
    // "&#169;" arrives here as "#169" and yields the character with code 169. Text that
    // TryStrToInt rejects leaves the entity as written.
    if (name.startsWith(QLatin1Char('#'))) {
        int code = 0;
        if (!delphi::TryStrToInt(name.mid(1), code))
            return std::nullopt;
        return QString(QChar(char16_t(code)));
    }
    // Becomes three dots rather than a single character.
    if (name == QLatin1String("hellip"))
        return QStringLiteral("...");
    for (const auto& [entity, code] : kNamedEntities) {
        if (name == QLatin1String(entity))
            return QString(QChar(code));
    }
    // Entry i stands for 161 + i: "copy" is entry 8, giving 169.
    for (qsizetype i = 0; i < qsizetype(std::size(kLatin1Entities)); ++i) {
        if (name == QLatin1String(kLatin1Entities[i]))
            return QString(QChar(char16_t(161 + i)));
    }
    return std::nullopt;
}

int hexDigit(uint c)
{
    if (c >= '0' && c <= '9')
        return int(c - '0');
    if (c >= 'a' && c <= 'f')
        return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return int(c - 'A' + 10);
    return -1;
}

// The code of "%xx" at position, when both characters are hex digits and it is not 0.
template <typename Text, typename Code> int escapedCode(const Text& text, qsizetype position, Code code)
{
    // Two characters must follow the "%". In "%4" at position 0, position + 2 equals the size, so
    // 0 is returned and the "%" is copied literally.
    if (position + 2 >= text.size())
        return 0;
    const int high = hexDigit(code(text.at(position + 1)));
    const int low = hexDigit(code(text.at(position + 2)));
    if (high < 0 || low < 0)
        return 0;
    // "%41" gives 4 * 16 + 1 = 65. Because 0 means "no escape", "%00" stays in the text as
    // written.
    return high * 16 + low;
}

template <typename Text, typename Code, typename FromCode>
Text urlDecode(const Text& text, Code code, FromCode fromCode)
{
    Text result;
    result.reserve(text.size());
    qsizetype position = 0;
    while (position < text.size()) {
        const int escaped = code(text.at(position)) == '%' ? escapedCode(text, position, code) : 0;
        if (escaped > 0) {
            result.append(fromCode(escaped));
            position += 3;
            continue;
        }
        result.append(text.at(position));
        ++position;
    }
    return result;
}

} // namespace

QString HTMLToText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    qsizetype position = 0;
    while (position < text.size()) {
        const QChar c = text.at(position);
        // A CR or LF becomes one blank and swallows a single LF right after it. So "a\r\nb" and
        // "a\n\nb" both give "a b", while "a\r\rb" gives two blanks.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            result.append(QLatin1Char(' '));
            ++position;
            if (position < text.size() && text.at(position) == QLatin1Char('\n'))
                ++position;
            continue;
        }
        if (c == QLatin1Char('&')) {
            // The ";" may be far away. In "AT&T; x" the name is "T", which is unknown, so only the
            // "&" is copied and scanning goes on after it.
            const qsizetype end = text.indexOf(QLatin1Char(';'), position + 1);
            const QString name = end < 0 ? QString() : text.mid(position + 1, end - position - 1);
            const std::optional<QString> replacement =
                end < 0 || name.size() > kMaxEntityNameLength ? std::nullopt : entityText(name);
            if (replacement) {
                result.append(*replacement);
                position = end + 1;
                continue;
            }
        }
        result.append(c);
        ++position;
    }
    return result;
}

QByteArray TextToHTML(const QByteArray& text)
{
    QByteArray result;
    result.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\t':
            // A tab becomes three non-breaking spaces and CR becomes "<br>". LF is dropped, so CR
            // LF yields one break.
            result.append("&nbsp;&nbsp;&nbsp;");
            break;
        case '\r':
            result.append("<br>");
            break;
        case '\n':
            break;
        case '<':
            result.append("&lt;");
            break;
        case '>':
            result.append("&gt;");
            break;
        default:
            // keepOthers is true here, so only quote, ampersand and bytes from 160 up are
            // rewritten; other bytes pass unchanged.
            result.append(CharToHTMLEntity(uchar(c), false, true));
        }
    }
    return result;
}

QByteArray CharToHTMLEntity(uchar c, bool dropMiddot, bool keepOthers)
{
    if (c == 34)
        return "&quot;";
    if (c == 38)
        return "&amp;";
    if (c == 160)
        return "&nbsp;";
    // With dropMiddot, 183 is removed entirely instead of becoming "&middot;".
    if (c == kMiddot && dropMiddot)
        return {};
    if (c >= 161)
        return QByteArray("&") + kLatin1Entities[c - 161] + ';';
    // Below 161, and not a quote, ampersand or 160, the byte is kept or dropped as keepOthers
    // says.
    return keepOthers ? QByteArray(1, char(c)) : QByteArray();
}

QByteArray ColorToHTMLColor(quint32 color)
{
    // Red sits in the low byte, so 0x00FF8000 (blue 0xFF, green 0x80, red 0x00) gives "#0080FF".
    const QString red = delphi::IntToHex(color & 0xFF, 2);
    const QString green = delphi::IntToHex((color >> 8) & 0xFF, 2);
    const QString blue = delphi::IntToHex((color >> 16) & 0xFF, 2);
    return (QLatin1Char('#') + red + green + blue).toLatin1();
}

QByteArray URLDecodeA(const QByteArray& text)
{
    // Bytes are read as unsigned so that values above 127 compare correctly, and each decoded code
    // is appended as one raw byte.
    return urlDecode(
        text, [](char c) { return uint(uchar(c)); }, [](int code) { return char(code); });
}

QString URLDecode(const QString& text)
{
    // Each escape becomes one UTF-16 unit with the byte's value, so "%C3%A9" gives two characters,
    // each with the code of one byte.
    return urlDecode(
        text, [](QChar c) { return uint(c.unicode()); }, [](int code) { return QChar(char16_t(code)); });
}
