/*
 * Computes a 32-bit hash of 8-bit text that ignores case. The bytes are upper-cased, then run
 * through lookup2. lookup2 adds the bytes twelve at a time into three words, scrambles them with
 * mix, and finishes with the leftover bytes and the length. Texts of up to 64 bytes are folded in
 * a stack buffer; longer texts and Unicode text go through the code page helpers.
 */
#include "project/styles/TextHashCI.h"

#include "platform/codepage/CodePage.h"
#include "platform/codepage/Windows1252.h"

namespace {

// Starting value of the a and b words; only c takes the caller's initial value.
constexpr quint32 kGoldenRatio = 0x9e3779b9;

void mix(quint32& a, quint32& b, quint32& c)
{
    a -= b;
    a -= c;
    a ^= c >> 13;
    b -= c;
    b -= a;
    b ^= a << 8;
    c -= a;
    c -= b;
    c ^= b >> 13;
    a -= b;
    a -= c;
    a ^= c >> 12;
    b -= c;
    b -= a;
    b ^= a << 16;
    c -= a;
    c -= b;
    c ^= b >> 5;
    a -= b;
    a -= c;
    a ^= c >> 3;
    b -= c;
    b -= a;
    b ^= a << 10;
    c -= a;
    c -= b;
    c ^= b >> 15;
}

quint32 byteAt(const uchar* bytes, int index, int shift)
{
    return quint32(bytes[index]) << shift;
}

quint32 word(const uchar* bytes)
{
    // Reads four bytes little-endian on any platform: the bytes 'A','B','C','D' give 0x44434241.
    return byteAt(bytes, 0, 0) + byteAt(bytes, 1, 8) + byteAt(bytes, 2, 16) + byteAt(bytes, 3, 24);
}

quint32 lookup2(QByteArrayView data, quint32 initialValue)
{
    const auto* k = reinterpret_cast<const uchar*>(data.data());
    const auto length = quint32(data.size());
    quint32 a = kGoldenRatio;
    quint32 b = kGoldenRatio;
    quint32 c = initialValue;
    quint32 left = length;
    while (left >= 12) {
        a += word(k);
        b += word(k + 4);
        c += word(k + 8);
        mix(a, b, c);
        k += 12;
        left -= 12;
    }
    // The length is added once the full blocks are done. A 17-byte text runs one 12-byte block,
    // adds 17 to c and leaves 5 bytes for the switch, which adds byte 4 to b and bytes 0 to 3 to
    // a.
    c += length;
    // The lowest byte of c holds the length, so the tail's third word starts one byte up.
    switch (left) {
    case 11:
        c += byteAt(k, 10, 24);
        [[fallthrough]];
    case 10:
        c += byteAt(k, 9, 16);
        [[fallthrough]];
    case 9:
        c += byteAt(k, 8, 8);
        [[fallthrough]];
    case 8:
        b += byteAt(k, 7, 24);
        [[fallthrough]];
    case 7:
        b += byteAt(k, 6, 16);
        [[fallthrough]];
    case 6:
        b += byteAt(k, 5, 8);
        [[fallthrough]];
    case 5:
        b += byteAt(k, 4, 0);
        [[fallthrough]];
    case 4:
        a += byteAt(k, 3, 24);
        [[fallthrough]];
    case 3:
        a += byteAt(k, 2, 16);
        [[fallthrough]];
    case 2:
        a += byteAt(k, 1, 8);
        [[fallthrough]];
    case 1:
        a += byteAt(k, 0, 0);
        break;
    default:
        break;
    }
    mix(a, b, c);
    return c;
}

} // namespace

quint32 TextHashCI(QByteArrayView text, quint32 initialValue)
{
    // Keywords, the most of what is hashed, are folded on the stack.
    char folded[64];
    // Texts longer than the buffer are upper-cased by the code page helper instead, at the cost of
    // a heap copy.
    if (text.size() > qsizetype(sizeof folded))
        return lookup2(platform::codepage::upperCase(text), initialValue);
    // ASCII folds here; only the code page's own letters ask the table.
    for (qsizetype index = 0; index < text.size(); ++index) {
        const uchar byte = uchar(text[index]);
        // Bytes from 0x80 up are upper-cased by the Windows-1252 table; below that only 'a' to 'z'
        // change, each moving down by 32.
        if (byte >= 0x80)
            folded[index] = char(platform::codepage::windows1252::upper(byte));
        else
            folded[index] = char(byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : byte);
    }
    return lookup2(QByteArrayView(folded, text.size()), initialValue);
}

quint32 TextHashCI(QStringView text, quint32 initialValue)
{
    return TextHashCI(platform::codepage::fromUnicode(text, platform::codepage::ansiCodePage()),
                      initialValue);
}
