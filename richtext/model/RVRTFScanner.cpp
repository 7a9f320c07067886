/*
 * Splits RTF bytes into tokens, one per call to Next, moving a pointer through the caller's
 * buffer. Word, Text and TakeBinary return views into that buffer, so the buffer must outlive
 * them. Each token's details stay in fields until the next call overwrites them.
 */
#include "richtext/model/RVRTFScanner.h"

#include <algorithm>
#include <climits>

namespace rv {
namespace {

// Control words are at most 32 letters; longer ones are cut there.
constexpr int MaxWordLength = 32;

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

int RTFHexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

TRVRTFScanner::TToken TRVRTFScanner::Next()
{
    // Line ends outside tokens are dropped here, and a line end also ends a text run, so Text
    // never holds one.
    while (FPos < FEnd && (*FPos == '\r' || *FPos == '\n'))
        ++FPos;
    if (FPos >= FEnd)
        return tkEnd;
    const char c = *FPos;
    if (c == '{') {
        ++FPos;
        return tkGroupStart;
    }
    if (c == '}') {
        ++FPos;
        return tkGroupEnd;
    }
    if (c != '\\') {
        const char* start = FPos;
        while (FPos < FEnd && *FPos != '\\' && *FPos != '{' && *FPos != '}' && *FPos != '\r' && *FPos != '\n')
            ++FPos;
        FText = QByteArrayView(start, FPos - start);
        return tkText;
    }
    ++FPos;
    // A backslash as the last byte of the input comes back as the symbol backslash.
    if (FPos >= FEnd) {
        FSymbol = '\\';
        return tkSymbol;
    }
    if (!IsLetter(*FPos)) {
        FSymbol = *FPos++;
        if (FSymbol == '\'') {
            int value = 0;
            // At most two hex digits are read: \'4z gives byte 4, and \' with no digit gives byte
            // 0.
            for (int digit = 0; digit < 2 && FPos < FEnd && RTFHexValue(*FPos) >= 0; ++digit)
                value = value * 16 + RTFHexValue(*FPos++);
            FByte = static_cast<unsigned char>(value);
            return tkHex;
        }
        // A backslash before a line end is a paragraph mark.
        if (FSymbol == '\r' || FSymbol == '\n')
            FSymbol = '\n';
        return tkSymbol;
    }
    const char* start = FPos;
    while (FPos < FEnd && IsLetter(*FPos))
        ++FPos;
    // The scan passes every letter, but the name keeps only the first 32 of them.
    FWord = QByteArrayView(start, std::min<qsizetype>(FPos - start, MaxWordLength));
    FHasParam = false;
    FParam = 0;
    bool negative = false;
    // A minus counts only before a digit; otherwise it is left for the next token.
    if (FPos < FEnd && *FPos == '-' && FPos + 1 < FEnd && IsDigit(FPos[1])) {
        negative = true;
        ++FPos;
    }
    if (FPos < FEnd && IsDigit(*FPos)) {
        FHasParam = true;
        qint64 value = 0;
        while (FPos < FEnd && IsDigit(*FPos)) {
            // Clamped at INT_MAX, so an overlong number gives 2147483647, or its negative.
            value = std::min<qint64>(value * 10 + (*FPos - '0'), qint64(INT_MAX));
            ++FPos;
        }
        FParam = int(negative ? -value : value);
    }
    if (FPos < FEnd && *FPos == ' ')
        ++FPos;
    return tkWord;
}

QByteArrayView TRVRTFScanner::TakeBinary(qint64 count)
{
    // A negative count takes nothing; a count past the end takes only what remains.
    const qint64 taken = std::clamp<qint64>(count, 0, FEnd - FPos);
    const QByteArrayView bytes(FPos, taken);
    FPos += taken;
    return bytes;
}

} // namespace rv
