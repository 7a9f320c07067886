#include "core/QZCoders.h"

#include "core/QZStrUtils.h"
#include "core/delphi/Exceptions.h"

#include <QtEndian>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <array>
#include <bit>
#include <cstring>

namespace {

const QString kCodersUnit = QStringLiteral("QZCoders");
const QByteArray kBase32Alphabet = QByteArrayLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567");

// Position plus 1 of every byte value in the alphabet, 0 for bytes outside it.
std::array<quint8, 256> alphabetTable(const QByteArray& alphabet)
{
    std::array<quint8, 256> table{};
    for (qsizetype position = 0; position < alphabet.size(); ++position)
        table[quint8(alphabet[position])] = quint8(position + 1);
    return table;
}

// The two characters of every twelve bits.
const std::array<char, 2 * 4096> kBase64Pairs = [] {
    std::array<char, 2 * 4096> pairs;
    for (int bits = 0; bits < 4096; ++bits) {
        pairs[size_t(2 * bits)] = kBase64Alphabet[bits >> 6];
        pairs[size_t(2 * bits + 1)] = kBase64Alphabet[bits & 0x3F];
    }
    return pairs;
}();

// The value of every Base64 character; bytes outside the alphabet have the high bit.
const std::array<quint8, 256> kBase64Values = [] {
    std::array<quint8, 256> values;
    values.fill(0x80);
    for (int value = 0; value < 64; ++value)
        values[quint8(kBase64Alphabet[value])] = quint8(value);
    return values;
}();

// The value of every Base64 character at each place of a group of four, shifted to
// its bits of the group's 24; bytes outside the alphabet have the high bit.
const std::array<std::array<quint32, 256>, 4> kBase64PlaceValues = [] {
    std::array<std::array<quint32, 256>, 4> places;
    for (int place = 0; place < 4; ++place) {
        for (int byte = 0; byte < 256; ++byte) {
            const quint8 value = kBase64Values[size_t(byte)];
            places[size_t(place)][size_t(byte)] =
                value & 0x80 ? 0x80000000u : quint32(value) << (18 - 6 * place);
        }
    }
    return places;
}();

// One group of four characters as its 24 bits, the high bit set for a foreign one.
inline quint32 Base64Group(const char* text)
{
    const auto value = [text](int place) {
        return kBase64PlaceValues[size_t(place)][quint8(text[place])];
    };
    return value(0) | value(1) | value(2) | value(3);
}

} // namespace

QString EncodeBase64(const QByteArray& bytes)
{
    return BytesToBase64(bytes);
}

QByteArray DecodeBase64(const QString& text)
{
    return Base64ToBytes(text);
}

namespace {

#if defined(__x86_64__)
// Twenty-four bytes a step, twelve in each half of the register, which stay apart in the
// byte shuffles; reads sixteen bytes from the second twelve on. Returns the bytes encoded.
__attribute__((target("avx2"))) qsizetype EncodeBase64Wide(char* out, QByteArrayView bytes)
{
    const char* const data = bytes.data();
    qsizetype at = 0;
    if (bytes.size() < 28)
        return 0;
    // Each group of three bytes as the four bytes b1 b0 b2 b1, which hold its four sextets
    // where multiplying moves each to a byte of its own.
    const __m256i spread = _mm256_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10, 1, 0, 2, 1, 4,
                                            3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10);
    // The offset from a sextet to its character, chosen by the sextet's range: A-Z, a-z,
    // digits, "+" and "/".
    const __m256i offsets = _mm256_setr_epi8(65, 71, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 0, 0,
                                             65, 71, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 0, 0);
    for (; at + 28 <= bytes.size(); at += 24, out += 32) {
        const __m256i input = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 12)), 1);
        const __m256i groups = _mm256_shuffle_epi8(input, spread);
        const __m256i high = _mm256_mulhi_epu16(_mm256_and_si256(groups, _mm256_set1_epi32(0x0FC0FC00)),
                                                _mm256_set1_epi32(0x04000040));
        const __m256i low = _mm256_mullo_epi16(_mm256_and_si256(groups, _mm256_set1_epi32(0x003F03F0)),
                                               _mm256_set1_epi32(0x01000010));
        const __m256i sextets = _mm256_or_si256(high, low);
        // 0 for A-Z, 1 for a-z, 2 to 11 for the digits, 12 and 13 for "+" and "/".
        const __m256i range = _mm256_sub_epi8(_mm256_subs_epu8(sextets, _mm256_set1_epi8(51)),
                                              _mm256_cmpgt_epi8(sextets, _mm256_set1_epi8(25)));
        const __m256i text = _mm256_add_epi8(sextets, _mm256_shuffle_epi8(offsets, range));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), text);
    }
    return at;
}

// Thirty-two characters a step into twenty-four bytes, stored as thirty-two while three
// groups more follow, whose bytes the next steps write again. The characters are checked
// by their two halves: the low one picks the high ones it may have. Returns the
// characters decoded, or -1 when one of them is foreign.
__attribute__((target("avx2"))) qsizetype DecodeBase64Wide(char* out, const char* text, qsizetype end)
{
    // For each low half, the high halves (as bits) of the characters of the alphabet.
    const __m256i highsOfLow = _mm256_broadcastsi128_si256(
        _mm_setr_epi8(char(0xA8), char(0xF8), char(0xF8), char(0xF8), char(0xF8), char(0xF8), char(0xF8),
                      char(0xF8), char(0xF8), char(0xF8), char(0xF0), 0x54, 0x50, 0x50, 0x50, 0x54));
    const __m256i bitOfHigh = _mm256_broadcastsi128_si256(
        _mm_setr_epi8(0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, char(0x80), 0, 0, 0, 0, 0, 0, 0, 0));
    // What a character adds to become its value, by its high half; "/" shares its half with "+".
    const __m256i offsetOfHigh =
        _mm256_broadcastsi128_si256(_mm_setr_epi8(0, 0, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0));
    const __m256i lowHalf = _mm256_set1_epi8(0x0F);
    // The three bytes of each group of four, first byte first, twelve in each half of the register.
    const __m256i groupBytes =
        _mm256_broadcastsi128_si256(_mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1));
    __m256i foreign = _mm256_setzero_si256();
    qsizetype at = 0;
    for (; at + 32 + 12 <= end; at += 32, out += 24) {
        const __m256i input = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + at));
        const __m256i high = _mm256_and_si256(_mm256_srli_epi32(input, 4), lowHalf);
        const __m256i low = _mm256_and_si256(input, lowHalf);
        const __m256i allowed =
            _mm256_and_si256(_mm256_shuffle_epi8(highsOfLow, low), _mm256_shuffle_epi8(bitOfHigh, high));
        foreign = _mm256_or_si256(foreign, _mm256_cmpeq_epi8(allowed, _mm256_setzero_si256()));
        const __m256i slash = _mm256_cmpeq_epi8(input, _mm256_set1_epi8('/'));
        const __m256i offset =
            _mm256_blendv_epi8(_mm256_shuffle_epi8(offsetOfHigh, high), _mm256_set1_epi8(16), slash);
        const __m256i values = _mm256_add_epi8(input, offset);
        // Pairs of six bits into twelve, pairs of twelve into the group's twenty-four.
        const __m256i pairs = _mm256_maddubs_epi16(values, _mm256_set1_epi32(0x01400140));
        const __m256i groups = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(groups, groupBytes),
                                                          _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), bytes);
    }
    return _mm256_testz_si256(foreign, foreign) ? at : -1;
}

bool HasWideBase64()
{
    // Asked for at first use, which may come from a static constructor, before the
    // processor's features were read for the program.
    static const bool wide = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return wide;
}
#endif

std::optional<QByteArray> DecodeStrictBase64With(QByteArrayView text, bool wide)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    qsizetype end = text.size();
    for (int padding = 0; padding < 2 && end > 0 && text[end - 1] == '='; ++padding)
        --end;
    QByteArray bytes(end * 6 / 8, Qt::Uninitialized);
    char* out = bytes.data();
    const auto value = [text](qsizetype at) {
        return quint32(kBase64Values[quint8(text[at])]);
    };
    // Checked once at the end: a group's four lookups then need no branch.
    quint32 foreign = 0;
    qsizetype at = 0;
#if defined(__x86_64__)
    // Embedded pictures run to many kilobytes.
    if (wide && HasWideBase64()) {
        at = DecodeBase64Wide(out, text.data(), end);
        if (at < 0)
            return std::nullopt;
        out += at / 4 * 3;
    }
#else
    Q_UNUSED(wide);
#endif
    // Two groups a step, stored as eight bytes while a whole group follows them: the
    // two bytes beyond their six are written again by the next step.
    quint32 foreignGroups = 0;
    for (; at + 12 <= end; at += 8, out += 6) {
        const quint32 first = Base64Group(text.data() + at);
        const quint32 second = Base64Group(text.data() + at + 4);
        foreignGroups |= first | second;
        quint64 pair = (quint64(first) << 24 | (second & 0xFFFFFF)) << 16;
        // The library's swap is not always one instruction.
        if constexpr (std::endian::native == std::endian::little)
            pair = __builtin_bswap64(pair);
        std::memcpy(out, &pair, sizeof pair);
    }
    for (; at + 4 <= end; at += 4) {
        const quint32 a = value(at), b = value(at + 1), c = value(at + 2), d = value(at + 3);
        foreign |= a | b | c | d;
        const quint32 group = a << 18 | b << 12 | c << 6 | d;
        *out++ = char(group >> 16);
        *out++ = char(group >> 8);
        *out++ = char(group);
    }
    // A padded group keeps two or three characters: one or two bytes.
    quint32 group = 0;
    for (qsizetype rest = at; rest < end; ++rest) {
        foreign |= value(rest);
        group = group << 6 | value(rest);
    }
    group <<= 6 * (4 - (end - at));
    if (end - at >= 2)
        *out++ = char(group >> 16);
    if (end - at == 3)
        *out++ = char(group >> 8);
    if ((foreign & 0x80) || (foreignGroups & 0x80000000))
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<QByteArray> DecodeStrictBase64(QByteArrayView text)
{
    return DecodeStrictBase64With(text, true);
}

std::optional<QByteArray> DecodeStrictBase64Scalar(QByteArrayView text)
{
    return DecodeStrictBase64With(text, false);
}

void EncodeBase64Into(char* out, QByteArrayView bytes)
{
    const auto byte = [bytes](qsizetype at) {
        return quint32(quint8(bytes[at]));
    };
    qsizetype at = 0;
#if defined(__x86_64__)
    // Embedded pictures run to many kilobytes.
    if (HasWideBase64()) {
        at = EncodeBase64Wide(out, bytes);
        out += at / 3 * 4;
    }
#endif
    // Six bytes from one load while eight can be read, two characters per lookup.
    for (; at + 8 <= bytes.size(); at += 6, out += 8) {
        const quint64 group = qFromBigEndian<quint64>(bytes.data() + at);
        for (int pair = 0; pair < 4; ++pair)
            std::memcpy(out + 2 * pair, &kBase64Pairs[2 * ((group >> (52 - 12 * pair)) & 0xFFF)], 2);
    }
    for (; at + 3 <= bytes.size(); at += 3) {
        const quint32 group = byte(at) << 16 | byte(at + 1) << 8 | byte(at + 2);
        *out++ = kBase64Alphabet[group >> 18];
        *out++ = kBase64Alphabet[(group >> 12) & 0x3F];
        *out++ = kBase64Alphabet[(group >> 6) & 0x3F];
        *out++ = kBase64Alphabet[group & 0x3F];
    }
    const qsizetype rest = bytes.size() - at;
    if (rest == 0)
        return;
    const quint32 group = byte(at) << 16 | (rest == 2 ? byte(at + 1) << 8 : 0);
    *out++ = kBase64Alphabet[group >> 18];
    *out++ = kBase64Alphabet[(group >> 12) & 0x3F];
    *out++ = rest == 2 ? kBase64Alphabet[(group >> 6) & 0x3F] : '=';
    *out = '=';
}

QByteArray DecodeWithAlphabet(const QByteArray& text, const QByteArray& alphabet, int bitsPerCharacter)
{
    QZAssert(bitsPerCharacter >= 1 && bitsPerCharacter <= 8 && alphabet.size() <= (1 << bitsPerCharacter),
             kCodersUnit, QStringLiteral("The alphabet does not fit its bits per character"));
    const std::array<quint8, 256> table = alphabetTable(alphabet);
    QByteArray bytes;
    bytes.reserve(text.size() * bitsPerCharacter / 8);
    quint32 pending = 0;
    int pendingBits = 0;
    for (char c : text) {
        const int value = table[quint8(c)];
        if (value == 0)
            break;
        pending = (pending << bitsPerCharacter) | quint32(value - 1);
        pendingBits += bitsPerCharacter;
        if (pendingBits < 8)
            continue;
        pendingBits -= 8;
        bytes.append(char((pending >> pendingBits) & 0xFF));
        pending &= (1u << pendingBits) - 1;
    }
    return bytes;
}

QByteArray DecodeBase32(const QByteArray& text)
{
    return DecodeWithAlphabet(text, kBase32Alphabet, 5);
}

QByteArray EncodeBase32(const QByteArray& bytes)
{
    QByteArray text;
    text.reserve((bytes.size() + 4) / 5 * 8);
    quint32 pending = 0;
    int pendingBits = 0;
    for (char byte : bytes) {
        pending = (pending << 8) | quint8(byte);
        pendingBits += 8;
        while (pendingBits >= 5) {
            pendingBits -= 5;
            text.append(kBase32Alphabet[(pending >> pendingBits) & 0x1F]);
        }
        pending &= (1u << pendingBits) - 1;
    }
    if (pendingBits > 0)
        text.append(kBase32Alphabet[(pending << (5 - pendingBits)) & 0x1F]);
    while (text.size() % 8 != 0)
        text.append('=');
    return text;
}

QByteArray DecodeHex(const QByteArray& text)
{
    return DecodeWithAlphabet(text, QByteArrayLiteral("0123456789ABCDEF"), 4);
}
