/*
 * Counts the bytes the component stream's writer spends on an integer or a string, choosing the
 * same form it would.
 */
#include "equation/foundations/MathWriterSizes.h"

#include <QByteArray>
#include <algorithm>

int SizeOfWriterInteger(qint32 AValue)
{
    if (AValue >= -128 && AValue <= 127)
        return 2;
    if (AValue >= -32768 && AValue <= 32767)
        return 3;
    return 5;
}

int SizeOfWriterString(const QString& AText)
{
    constexpr int tagAndLength = 5;
    const QByteArray utf8 = AText.toUtf8();
    // Example: "abc" is ASCII and short, so it takes 3 + 2 = 5 bytes.
    if (utf8.size() >= 2 * AText.size())
        return tagAndLength + 2 * int(AText.size());
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return quint8(c) < 0x80; });
    if (!ascii)
        return tagAndLength + int(utf8.size());
    if (utf8.size() <= 255)
        return int(utf8.size()) + 2;
    return tagAndLength + int(utf8.size());
}
