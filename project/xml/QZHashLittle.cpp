/*
 * Computes a 32-bit hash of a byte range. Each twelve bytes are added into three words and mixed,
 * and the last one to twelve bytes go through a final mix, with the third word as the result.
 * Bytes are read one at a time into little-endian words, so the result does not depend on the
 * platform's byte order or alignment.
 */
#include "project/xml/QZHashLittle.h"

namespace {

constexpr quint32 rotate(quint32 value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

void mix(quint32& a, quint32& b, quint32& c)
{
    a -= c;
    a ^= rotate(c, 4);
    c += b;
    b -= a;
    b ^= rotate(a, 6);
    a += c;
    c -= b;
    c ^= rotate(b, 8);
    b += a;
    a -= c;
    a ^= rotate(c, 16);
    c += b;
    b -= a;
    b ^= rotate(a, 19);
    a += c;
    c -= b;
    c ^= rotate(b, 4);
    b += a;
}

void finalMix(quint32& a, quint32& b, quint32& c)
{
    c ^= b;
    c -= rotate(b, 14);
    a ^= c;
    a -= rotate(c, 11);
    b ^= a;
    b -= rotate(a, 25);
    c ^= b;
    c -= rotate(b, 16);
    a ^= c;
    a -= rotate(c, 4);
    b ^= a;
    b -= rotate(a, 14);
    c ^= b;
    c -= rotate(b, 24);
}

// Little-endian word of up to four bytes.
quint32 word(const quint8* bytes, qsizetype count)
{
    quint32 value = 0;
    for (qsizetype i = 0; i < count; ++i)
        value |= quint32(bytes[i]) << (8 * i);
    return value;
}

} // namespace

quint32 HashLittle(QByteArrayView bytes, quint32 initialValue)
{
    const quint8* key = reinterpret_cast<const quint8*>(bytes.data());
    qsizetype length = bytes.size();
    quint32 a = 0xdeadbeef + quint32(length) + initialValue;
    quint32 b = a;
    quint32 c = a;
    // Strictly greater, so a last block of exactly 12 bytes goes to the final mix instead. 12
    // bytes skip the loop; 13 bytes make one mix round and leave one byte for the tail.
    while (length > 12) {
        a += word(key, 4);
        b += word(key + 4, 4);
        c += word(key + 8, 4);
        mix(a, b, c);
        length -= 12;
        key += 12;
    }
    if (length == 0)
        return c;
    // A short tail fills the words from the low byte up, and the rest stays zero: 5 bytes put 4
    // into a and 1 into b.
    a += word(key, std::min<qsizetype>(length, 4));
    if (length > 4)
        b += word(key + 4, std::min<qsizetype>(length - 4, 4));
    if (length > 8)
        c += word(key + 8, length - 8);
    finalMix(a, b, c);
    return c;
}
