/*
 * Small text helpers for trimming, case-insensitive comparison and replacement, comma-list
 * splitting, identifier filters, reserved names, topic references and page ranges. The QString and
 * QByteArray variants share templates that take the separator or the keep test as a parameter, so
 * both forms follow one rule. ParsePageRanges hands each comma item to closePageRange, which
 * expands it into the output list under a cap on its total length.
 */
#include "core/uQZCommonText.h"

#include "core/QZStrUtils.h"
#include "core/QZSystemHelpers.h"
#include "core/QZTrim.h"
#include "core/delphi/SameText.h"

#include <array>

namespace {

bool isTrimmedWhiteSpace(QChar c)
{
    // NUL counts as white space here; other Unicode spaces do not.
    return c.isNull() || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
           c == QLatin1Char(' ');
}

template <typename Text, typename Separator> void splitNameValue(Text& text, Text& name, Separator comma)
{
    const qsizetype found = text.indexOf(comma);
    if (found < 0) {
        name = text;
        text.clear();
        return;
    }
    name = text.left(found);
    // Only the rest goes through TrimControls; name is taken exactly as found before the comma.
    text = TrimControls(text.mid(found + 1));
}

template <typename Text, typename Keep> Text keepOnly(const Text& text, Keep keep)
{
    Text result;
    result.reserve(text.size());
    for (const auto c : text) {
        if (keep(c))
            result.append(c);
    }
    return result;
}

bool isAsciiLetterOrDigit(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

bool isIdentifierChar(char16_t c)
{
    // ASCII only, so an accented letter is dropped by the filters that use this.
    return isAsciiLetterOrDigit(c) || c == u'-' || c == u'_' || c == u'.';
}

const std::array<const char*, 23> kReservedDeviceNames = {
    "CON",  "PRN",  "AUX",  "CLOCK$", "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2",   "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
};

// Ranges this long only come from damaged or hostile input; stop before memory runs out.
constexpr qsizetype kMaxPageCount = 100000;

qint32 pageNumber(const QString& digits)
{
    bool ok = false;
    const qint32 number = digits.toInt(&ok, 10);
    // Empty or unreadable digits count as page 1. A number too large for qint32 fails toInt and
    // also becomes 1.
    return ok ? number : 1;
}

void closePageRange(const QString& first, const QString& second, bool hasSecond, QList<qint32>& pages)
{
    const qint32 from = pageNumber(first);
    const qint32 to = pageNumber(hasSecond ? second : first);
    // The qint64 counter lets a range end at the qint32 maximum without overflowing. "5-3" adds
    // nothing since from exceeds to. The cap counts the whole list, so it also limits the total
    // across items.
    for (qint64 page = from; page <= to && pages.size() < kMaxPageCount; ++page)
        pages.append(qint32(page));
    // Only when nothing at all has been added so far: "5-3" alone gives [1], but "2,5-3" gives
    // [2].
    if (pages.isEmpty())
        pages.append(1);
}

} // namespace

QString TrimWhiteSpace(const QString& text, bool atStart, bool atEnd)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // The loops stop when first meets last, so all-blank text gives an empty result.
    while (atStart && first < last && isTrimmedWhiteSpace(text.at(first)))
        ++first;
    while (atEnd && last > first && isTrimmedWhiteSpace(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

int TextPos(const QString& sub, const QString& text)
{
    return StrPos(sub, text);
}

QString ReplaceAll(const QString& text, const QString& pattern, const QString& replacement)
{
    return ReplaceString(text, pattern, replacement, delphi::rfReplaceAll);
}

QByteArray ReplaceAllA(const QByteArray& text, const QByteArray& pattern, const QByteArray& replacement)
{
    return ReplaceStringA(text, pattern, replacement, delphi::rfReplaceAll);
}

void SplitNameValue(QString& text, QString& name)
{
    splitNameValue(text, name, QLatin1Char(','));
}

void SplitNameValueA(QByteArray& text, QByteArray& name)
{
    splitNameValue(text, name, ',');
}

bool IsSameText(const QString& a, const QString& b)
{
    return delphi::SameText(a, b);
}

bool IsSameTextA(const QByteArray& a, const QByteArray& b)
{
    return IsSameText(AnsiToUnicode(a), AnsiToUnicode(b));
}

QString SanitizeIdentifier(const QString& text)
{
    return keepOnly(text, [](QChar c) { return isIdentifierChar(c.unicode()); });
}

QByteArray SanitizeIdentifierA(const QByteArray& text)
{
    // Bytes above 127 are not letters once read as uchar, so they are dropped.
    return keepOnly(text, [](char c) { return isIdentifierChar(uchar(c)) || c == ':'; });
}

QString MakeSafeIdentifier(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        // "a b.c!" gives "a_b_c": the blank and dot become "_" and "!" is dropped.
        if (c == QLatin1Char(' ') || c == QLatin1Char('.') || c == QLatin1Char(':'))
            result.append(QLatin1Char('_'));
        else if (isAsciiLetterOrDigit(c.unicode()) || c == QLatin1Char('-') || c == QLatin1Char('_'))
            result.append(c);
    }
    return result;
}

qint32 TextHash(const QString& text)
{
    return HashTagNameBytes(text.toUtf8());
}

bool IsReservedDeviceName(const QByteArray& name)
{
    for (const char* reserved : kReservedDeviceNames) {
        // The whole name is compared, so "con" matches but "CON.txt" does not.
        if (name.compare(reserved, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void SplitTopicReference(const QString& reference, QString& topicId, QString& anchor)
{
    // "#" takes priority: "t:a#b" splits at "#" into topic "t:a" and anchor "b".
    qsizetype separator = reference.indexOf(QLatin1Char('#'));
    if (separator < 0)
        separator = reference.indexOf(QLatin1Char(':'));
    topicId = separator < 0 ? reference : reference.left(separator);
    anchor = separator < 0 ? QString() : reference.mid(separator + 1);
}

void SplitTopicReferenceA(const QByteArray& reference, QByteArray& topicId, QByteArray& anchor)
{
    const qsizetype separator = reference.indexOf('#');
    topicId = separator < 0 ? reference : reference.left(separator);
    anchor = separator < 0 ? QByteArray() : reference.mid(separator + 1);
}

// "," closes an item, "-" starts its second number, digits build the number being
// read and everything else is ignored. A missing or unreadable number counts as 1;
// a falling range adds nothing, but the list is never left empty.
void ParsePageRanges(const QString& text, QList<qint32>& pages)
{
    // The list is emptied first, so earlier contents never mix with the result.
    pages.clear();
    QString first;
    QString second;
    bool hasSecond = false;
    for (QChar c : text) {
        if (c == QLatin1Char(',')) {
            closePageRange(first, second, hasSecond, pages);
            first.clear();
            second.clear();
            hasSecond = false;
        } else if (c == QLatin1Char('-')) {
            // A second "-" changes nothing and its digits continue the second number: "1-2-3"
            // reads as 1 to 23, and "-5" as 1 to 5.
            hasSecond = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            (hasSecond ? second : first).append(c);
        }
    }
    // Closes the last item, which has no "," after it; an empty text yields [1] here.
    closePageRange(first, second, hasSecond, pages);
}
