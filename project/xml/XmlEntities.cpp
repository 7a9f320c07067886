/*
 * Turns the escaped bytes of XML text into plain UTF-8. It copies runs of bytes between "&"
 * characters and replaces each recognised reference with the UTF-8 form of its code point. An "&"
 * that starts no valid reference is copied as a literal character, and scanning goes on from the
 * byte after it.
 */
#include "project/xml/XmlEntities.h"

#include <algorithm>
#include <cstring>

namespace xml {

namespace {

// Code points that XML allows as character references.
bool isCharacter(char32_t code)
{
    // Tab, line feed and carriage return are the only allowed codes below 0x20. Surrogates, 0xFFFE
    // and 0xFFFF are refused as well.
    if (code == 0x9 || code == 0xA || code == 0xD)
        return true;
    if (code < 0x20 || code > 0x10FFFF)
        return false;
    return !(code >= 0xD800 && code <= 0xDFFF) && code != 0xFFFE && code != 0xFFFF;
}

// The body is what lies between "&" and ";". For example, "#x41" gives 0x41 and "#65" gives 65.
bool parseReference(QByteArrayView body, char32_t* code)
{
    if (body.size() < 2 || body[0] != '#')
        return false;
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const QByteArrayView digits = body.sliced(hex ? 2 : 1);
    // With at most eight digits the value never overflows char32_t: the largest is 0xFFFFFFFF, or
    // 99999999 in decimal. isCharacter then rejects anything above 0x10FFFF.
    if (digits.isEmpty() || digits.size() > 8)
        return false;
    char32_t value = 0;
    for (char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return false;
        value = value * (hex ? 16 : 10) + char32_t(digit);
    }
    if (!isCharacter(value))
        return false;
    *code = value;
    return true;
}

// Writes 1 to 4 bytes depending on the code point's range. The caller has already ruled out
// surrogates and values above 0x10FFFF.
void writeUtf8(char*& out, char32_t code)
{
    if (code < 0x80) {
        *out++ = char(code);
    } else if (code < 0x800) {
        *out++ = char(0xC0 | (code >> 6));
        *out++ = char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = char(0xE0 | (code >> 12));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    } else {
        *out++ = char(0xF0 | (code >> 18));
        *out++ = char(0x80 | ((code >> 12) & 0x3F));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    }
}

} // namespace

std::optional<Reference> readNumericReference(const char* amp, const char* end)
{
    // No reference body is longer than "#x" and eight digits; a ";" further on ends none.
    constexpr qsizetype kLongestBody = 10;
    const char* const body = amp + 1;
    // A ";" may be found at most ten bytes after the "&", which fits a body like "#x10FFFF".
    const char* const searchEnd = body + std::min<qsizetype>(end - body, kLongestBody + 1);
    const char* semicolon = body;
    while (semicolon < searchEnd && *semicolon != ';')
        ++semicolon;
    char32_t code = 0;
    // No ";" in reach, or a body that is no valid code, means this is not a reference.
    if (semicolon == searchEnd || !parseReference(QByteArrayView(body, semicolon - body), &code))
        return std::nullopt;
    return Reference{code, semicolon + 1};
}

// A reference is never shorter than its UTF-8 form, so the result fits in the input's size.
char* decodeEntities(QByteArrayView raw, char* out)
{
    const char* pos = raw.data();
    const char* const end = pos + raw.size();
    while (pos < end) {
        const char* amp = static_cast<const char*>(std::memchr(pos, '&', size_t(end - pos)));
        const char* runEnd = amp ? amp : end;
        std::memcpy(out, pos, size_t(runEnd - pos));
        out += runEnd - pos;
        if (!amp)
            break;
        const std::optional<Reference> reference = readReference(amp, end);
        if (!reference) {
            *out++ = '&';
            pos = amp + 1;
            continue;
        }
        // The output never outgrows the input: "&#9;" is 4 bytes and becomes 1, and the shortest
        // four-byte case, "&#x10000;", is 9 bytes.
        writeUtf8(out, reference->code);
        pos = reference->next;
    }
    return out;
}

QByteArray decodeEntities(QByteArrayView raw)
{
    QByteArray out(raw.size(), Qt::Uninitialized);
    // The buffer starts at the input's size and is then cut to what was written.
    out.truncate(decodeEntities(raw, out.data()) - out.constData());
    return out;
}

} // namespace xml
