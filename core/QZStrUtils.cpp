/*
 * Implements the toolbox's string helpers: Base64 conversion, formatting through delphi::Format,
 * code-page conversion, line and token cutting, and joining with separators. Base64ToBytes decodes
 * by hand so it can check the byte count against the count the text's length implies, and it
 * raises EQZAssertion on any mismatch. CutToken is the base of GetToken, and ConcatWithSeparator
 * the base of JoinStringArray. joinedWithSeparator builds each joined result in a single
 * allocation.
 */
#include "core/QZStrUtils.h"

#include "core/QZCoders.h"
#include "core/QZTrim.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/FloatText.h"
#include "core/delphi/StringList.h"
#include "platform/codepage/CodePage.h"

#include <algorithm>

namespace {

const QString kStrUtilsUnit = QStringLiteral("QZStrUtils");

int base64Value(QChar c)
{
    if (c.unicode() > 0x7F)
        return -1;
    // The position in the alphabet is the 6-bit value. Non-ASCII characters and characters outside
    // the alphabet give -1.
    return int(QByteArrayView(kBase64Alphabet).indexOf(char(c.unicode())));
}

int expectedBase64Size(const QString& text)
{
    // Every 4 characters carry 3 bytes, minus one for each '=' pad. For example, 12 characters
    // give 9 bytes, 8 with one '=' and 7 with "==". A length that is not a multiple of 4 rounds
    // down.
    int size = int(text.size() / 4) * 3;
    if (text.endsWith(QLatin1String("==")))
        return size - 2;
    if (text.endsWith(QLatin1Char('=')))
        return size - 1;
    return size;
}

QString cutAtSecond(const QString& text, QChar c)
{
    const qsizetype first = text.indexOf(c);
    if (first < 0)
        return text;
    const qsizetype second = text.indexOf(c, first + 1);
    return second < 0 ? text : text.left(second);
}

} // namespace

QString BytesToBase64(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

QByteArray Base64ToBytes(const QString& text)
{
    const int expected = expectedBase64Size(text);
    QByteArray bytes;
    bytes.reserve(qMax(expected, 0));
    quint32 bits = 0;
    int bitCount = 0;
    // Bits build up six at a time, and once 8 or more are held, the top 8 become the next byte
    // while the rest carry over. Decoding stops at the first character outside the alphabet.
    for (QChar c : text) {
        const int value = base64Value(c);
        if (value < 0)
            break;
        bits = (bits << 6) | quint32(value);
        bitCount += 6;
        if (bitCount < 8)
            continue;
        bitCount -= 8;
        // A byte beyond the expected count raises at once. Too few bytes, for example when an
        // invalid character cuts the text short, raises after the loop.
        if (bytes.size() >= expected)
            throw EQZAssertion(kStrUtilsUnit,
                               QStringLiteral("Base64 text holds more data than its length allows"));
        bytes.append(char((bits >> bitCount) & 0xFF));
    }
    if (bytes.size() < expected)
        throw EQZAssertion(kStrUtilsUnit, QStringLiteral("Base64 text ends before its data is complete"));
    return bytes;
}

QString Base64ToString(const QString& text)
{
    // The decoded bytes are taken as UTF-8.
    return QString::fromUtf8(Base64ToBytes(text));
}

QByteArray FormatA(const QByteArray& format, delphi::FormatArgs args)
{
    const QString unicodeFormat = AnsiToUnicode(format);
    try {
        return UnicodeToAnsi(delphi::Format(unicodeFormat, args));
    } catch (const EConvertError&) {
        // The system makes a second attempt; its failure goes to the caller.
        return UnicodeToAnsi(delphi::Format(unicodeFormat, args));
    }
}

QString FormatStr(const QString& format, delphi::FormatArgs args)
{
    return delphi::Format(format, args);
}

QString StripLineBreaks(const QString& text)
{
    // Only the text before the second CR is kept, then only the text before the second LF of that.
    // Any remaining CR, LF and tab are then removed. For example "a\r\nb\r\nc" becomes "a\r\nb"
    // and then "ab".
    QString result = cutAtSecond(cutAtSecond(text, QLatin1Char('\r')), QLatin1Char('\n'));
    const QStringList breaks = {QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\t")};
    return MultiReplace(result, breaks, QStringList(breaks.size()), true);
}

int StrPos(const QString& sub, const QString& text)
{
    // Positions are 1-based: "c" in "abc" gives 3, and a miss gives -1 + 1 = 0. An empty sub also
    // gives 0.
    if (sub.isEmpty())
        return 0;
    return int(text.indexOf(sub)) + 1;
}

QString IntToHexStr(int value, int digits)
{
    return delphi::IntToHex(value, digits);
}

QString AnsiToUnicode(const QByteArray& text, int codePage)
{
    return platform::codepage::toUnicode(text, codePage);
}

QByteArray UnicodeToAnsi(const QString& text, int codePage)
{
    return platform::codepage::fromUnicode(text, codePage);
}

QString IifStr(bool flag, const QString& whenTrue, const QString& whenFalse)
{
    return flag ? whenTrue : whenFalse;
}

QString ShortenToFirstLine(const QString& text)
{
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\r'));
    const QString line = lineEnd < 0 ? text : text.left(lineEnd);
    // Lines longer than 33 characters become their first 30 plus "...", which is 33 in all. Only
    // CR ends the line.
    if (line.size() > 33)
        return line.left(30) + QStringLiteral("...");
    return line;
}

int IndexOfNameOrString(const delphi::TStrings& list, const QString& text)
{
    const int byName = list.IndexOfName(text);
    // A name=value match wins over a whole-string match.
    return byName >= 0 ? byName : list.IndexOf(text);
}

QString ExtractNamespacePrefix(const QString& topicReference)
{
    const qsizetype separator = topicReference.indexOf(QLatin1String("::"));
    return separator < 0 ? QString() : topicReference.left(separator);
}

QString CutToken(QString& text, const QString& separator)
{
    // An empty separator or a miss returns all of text and empties it. Otherwise the token and its
    // separator are cut from the front; "a,b,c" with "," gives "a" and leaves "b,c".
    const qsizetype found = separator.isEmpty() ? -1 : text.indexOf(separator);
    if (found < 0) {
        QString token = text;
        text.clear();
        return token;
    }
    QString token = text.left(found);
    text.remove(0, found + separator.size());
    return token;
}

QString CutToken2(QString& text, const QString& separator)
{
    return CutToken(text, separator);
}

QString GetToken(const QString& text, const QString& separator, int count)
{
    // count is 1-based, so count 2 of "a,b,c" is "b". Past the last token, cutting an emptied rest
    // gives "", and a count below 1 returns the whole text.
    if (count < 1)
        return text;
    QString rest = text;
    QString token;
    for (int i = 0; i < count; ++i)
        token = CutToken(rest, separator);
    return token;
}

namespace {
// One allocation: paths are joined this way for every file of a listing.
QString joinedWithSeparator(QStringView a, QStringView b, QStringView separator)
{
    // Written in place: reserving and appending costs more than the allocation itself.
    QString joined(a.size() + separator.size() + b.size(), Qt::Uninitialized);
    // std::copy returns the end of what it wrote, which is where the next part starts.
    QChar* target = std::copy(a.begin(), a.end(), joined.data());
    target = std::copy(separator.begin(), separator.end(), target);
    std::copy(b.begin(), b.end(), target);
    return joined;
}
} // namespace

QString ConcatWithSeparator(const QString& a, const QString& b, const QString& separator)
{
    // No separator is added when either side is empty; ("", "b") gives "b".
    if (a.isEmpty() || b.isEmpty())
        return a + b;
    return joinedWithSeparator(a, b, separator);
}

QString ConcatTrimmedWithSeparator(const QString& a, const QString& b, const QString& separator)
{
    // Both sides are trimmed before the emptiness test, so a side that the trim empties drops out
    // together with its separator.
    const QStringView first = TrimControls(QStringView(a));
    const QStringView second = TrimControls(QStringView(b));
    if (first.isEmpty() || second.isEmpty())
        return first.isEmpty() ? second.toString() : first.toString();
    return joinedWithSeparator(first, second, separator);
}

QString JoinStringArray(const QStringList& parts, const QString& separator)
{
    QString result;
    // Empty parts add no separator because ConcatWithSeparator skips it; ["a", "", "b"] with ","
    // gives "a,b".
    for (const QString& part : parts)
        result = ConcatWithSeparator(result, part, separator);
    return result;
}

QString JoinStrings(const QStringList& pathParts, const QString& separator)
{
    QString result;
    for (qsizetype i = 0; i < pathParts.size(); ++i) {
        result += pathParts.at(i);
        const bool last = i == pathParts.size() - 1;
        // A separator follows every part except the last, unless the result is still empty or
        // already ends in a slash or backslash. ["C:\", "x", "y"] with "\" gives "C:\x\y".
        if (last || result.isEmpty() || result.endsWith(QLatin1Char('/')) ||
            result.endsWith(QLatin1Char('\\')))
            continue;
        result += separator;
    }
    return result;
}
