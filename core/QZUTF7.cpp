/*
 * Decodes UTF-7 bytes into a QString. Bytes outside Base64 runs become characters of the same
 * code, and "+-" becomes a plus. In a "+" run, every 16 accumulated bits become one UTF-16 code
 * unit.
 */
#include "core/QZUTF7.h"

namespace {

int Base64Digit(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

QString DecodeUTF7(const QByteArray& ABytes)
{
    QString text;
    qsizetype i = 0;
    while (i < ABytes.size()) {
        const char c = ABytes.at(i++);
        if (c != '+') {
            text.append(QChar(uchar(c)));
            continue;
        }
        if (i < ABytes.size() && ABytes.at(i) == '-') {
            text.append(QLatin1Char('+'));
            ++i;
            continue;
        }
        quint32 bits = 0;
        int bitCount = 0;
        while (i < ABytes.size()) {
            const int digit = Base64Digit(ABytes.at(i));
            // A byte outside the Base64 alphabet ends the run and is then read as plain text by
            // the outer loop.
            if (digit < 0)
                break;
            ++i;
            bits = (bits << 6) | quint32(digit);
            bitCount += 6;
            // For "+AGE-", digits 0, 6 and 4 give 18 bits; the top 16 are 0x0061, "a", and the 2
            // bits left over are dropped when the run ends.
            if (bitCount >= 16) {
                bitCount -= 16;
                text.append(QChar(char16_t((bits >> bitCount) & 0xFFFF)));
            }
        }
        // The "-" that ends a Base64 run is absorbed.
        if (i < ABytes.size() && ABytes.at(i) == '-')
            ++i;
    }
    return text;
}
