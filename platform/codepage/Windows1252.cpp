#include "platform/codepage/Windows1252.h"

#include <QHash>
#include <array>

namespace platform::codepage::windows1252 {
namespace {
// 0x80 to 0x9F; the five bytes the code page leaves undefined map to the control
// characters of the same number, as Windows maps them.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const QHash<char16_t, uchar>& highControlBytes()
{
    // Built once, on the first call. Each character gets the byte of its table index; for example,
    // 0x20AC at index 0 becomes 0x80.
    static const QHash<char16_t, uchar> bytes = [] {
        QHash<char16_t, uchar> table;
        for (size_t index = 0; index < kHighControls.size(); ++index)
            table.insert(kHighControls[index], uchar(0x80 + index));
        return table;
    }();
    return bytes;
}

constexpr bool isLatinUpper(uchar byte)
{
    // 0xD7 and 0xF7 lie inside the accented ranges but are not letters. ß (0xDF) has no partner,
    // and ÿ (0xFF) pairs with Ÿ only through the pair table.
    return (byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7);
}

constexpr bool isLatinLower(uchar byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7);
}

// The pairs whose two cases lie apart in the code page: Š, Œ, Ž and Ÿ.
constexpr std::array<std::pair<uchar, uchar>, 4> kUpperLowerPairs = {
    {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}}};
} // namespace

char16_t toUnicode(uchar byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

std::optional<uchar> fromUnicode(char16_t unit)
{
    // Below 0x80 and from 0xA0 to 0xFF, the unit is its own byte. Other units must be found in the
    // hash; U+0080, for example, is not in it and yields nullopt.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return uchar(unit);
    const auto found = highControlBytes().constFind(unit);
    if (found == highControlBytes().constEnd())
        return std::nullopt;
    return *found;
}

QByteArray encode(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype index = 0; index < text.size(); ++index)
        bytes[index] = char(fromUnicode(text[index].unicode()).value_or('?'));
    return bytes;
}

QString decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype index = 0; index < bytes.size(); ++index)
        text[index] = QChar(toUnicode(uchar(bytes[index])));
    return text;
}

uchar upper(uchar byte)
{
    // Case moves by 0x20, so 0xE9 becomes 0xC9. Only Š, Œ, Ž and Ÿ need the pair table; for
    // example, 0xFF becomes 0x9F.
    if (isLatinLower(byte))
        return byte - 0x20;
    for (const auto& [upperByte, lowerByte] : kUpperLowerPairs) {
        if (byte == lowerByte)
            return upperByte;
    }
    return byte;
}

uchar lower(uchar byte)
{
    if (isLatinUpper(byte))
        return byte + 0x20;
    for (const auto& [upperByte, lowerByte] : kUpperLowerPairs) {
        if (byte == upperByte)
            return lowerByte;
    }
    return byte;
}

} // namespace platform::codepage::windows1252
