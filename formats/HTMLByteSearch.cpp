/*
 * Bounds-checked searches over raw bytes for the HTML parser. The quote-aware searches share
 * findOutsideQuotes, which jumps from each opening quote to its closing twin with memchr. Case
 * folding touches only ASCII A to Z, so bytes above 127 compare exactly.
 */
#include "formats/HTMLByteSearch.h"

#include <cstring>

namespace formats {

namespace {

char asciiLower(char AByte)
{
    return AByte >= 'A' && AByte <= 'Z' ? char(AByte - 'A' + 'a') : AByte;
}

bool isQuote(char AByte)
{
    return AByte == '"' || AByte == '\'';
}

// A start at the end counts as outside, so a search from one past the last byte gives -1.
bool outsideData(QByteArrayView AData, qsizetype AStart)
{
    return AStart < 0 || AStart >= AData.size();
}

// The offset of the quote that closes the one at AOpen, or -1.
qsizetype closingQuote(QByteArrayView AData, qsizetype AOpen)
{
    const char* data = AData.data();
    // This is the number of bytes after the opening quote; a quote in the last byte has no partner
    // and gives -1.
    const qsizetype rest = AData.size() - AOpen - 1;
    const void* close = rest > 0 ? std::memchr(data + AOpen + 1, data[AOpen], size_t(rest)) : nullptr;
    return close ? static_cast<const char*>(close) - data : -1;
}

// The first offset at or after AStart that AMatches accepts, skipping quoted sections.
template <typename Match> qsizetype findOutsideQuotes(QByteArrayView AData, qsizetype AStart, Match AMatches)
{
    if (outsideData(AData, AStart))
        return -1;
    for (qsizetype offset = AStart; offset < AData.size(); ++offset) {
        const char byte = AData[offset];
        if (AMatches(byte))
            return offset;
        if (isQuote(byte)) {
            // The loop's increment then steps past the closing quote, so in "a>b" the ">" is never
            // tested. A quote byte that AMatches accepts is returned before any skip.
            offset = closingQuote(AData, offset);
            if (offset < 0)
                return -1;
        }
    }
    return -1;
}

} // namespace

bool isHtmlWhitespace(char AByte)
{
    return AByte == ' ' || AByte == '\t' || AByte == '\n' || AByte == '\r';
}

bool sameTextIgnoringCase(QByteArrayView ALeft, QByteArrayView ARight)
{
    if (ALeft.size() != ARight.size())
        return false;
    for (qsizetype index = 0; index < ALeft.size(); ++index) {
        if (asciiLower(ALeft[index]) != asciiLower(ARight[index]))
            return false;
    }
    return true;
}

qsizetype findText(QByteArrayView AData, qsizetype AStart, QByteArrayView APattern)
{
    if (outsideData(AData, AStart))
        return -1;
    // This is the last offset where the whole pattern fits. A pattern longer than the data makes
    // it negative, and the loop never runs.
    const qsizetype last = AData.size() - APattern.size();
    for (qsizetype offset = AStart; offset <= last; ++offset) {
        // memchr matches the first byte exactly, and after a mismatch the loop resumes one byte
        // past it. "<BODY>" matches "<body" at offset 0.
        offset = findByte(AData, offset, APattern[0]);
        if (offset < 0 || offset > last)
            return -1;
        if (sameTextIgnoringCase(AData.sliced(offset + 1, APattern.size() - 1), APattern.sliced(1)))
            return offset;
    }
    return -1;
}

qsizetype findByte(QByteArrayView AData, qsizetype AStart, char AByte)
{
    if (outsideData(AData, AStart))
        return -1;
    const char* data = AData.data();
    const void* found = std::memchr(data + AStart, AByte, size_t(AData.size() - AStart));
    return found ? static_cast<const char*>(found) - data : -1;
}

qsizetype findByteOutsideQuotes(QByteArrayView AData, qsizetype AStart, char AByte)
{
    return findOutsideQuotes(AData, AStart, [AByte](char byte) { return byte == AByte; });
}

qsizetype findWhitespaceOutsideQuotes(QByteArrayView AData, qsizetype AStart)
{
    return findOutsideQuotes(AData, AStart, isHtmlWhitespace);
}

qsizetype skipWhitespaceForward(QByteArrayView AData, qsizetype AStart)
{
    if (outsideData(AData, AStart))
        return -1;
    for (qsizetype offset = AStart; offset < AData.size(); ++offset) {
        if (!isHtmlWhitespace(AData[offset]))
            return offset;
    }
    return -1;
}

qsizetype skipWhitespaceBackward(QByteArrayView AData, qsizetype AStart)
{
    if (outsideData(AData, AStart))
        return -1;
    // Walks down from AStart itself, which must lie inside the data.
    for (qsizetype offset = AStart; offset >= 0; --offset) {
        if (!isHtmlWhitespace(AData[offset]))
            return offset;
    }
    return -1;
}

} // namespace formats
