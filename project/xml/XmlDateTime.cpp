/*
 * Formats and reads TDateTime values in the fixed-width XML form. Parsing reads each field by its
 * position, so it takes only the exact layout the formatter writes.
 */
#include "project/xml/XmlDateTime.h"

#include "core/delphi/DateTime.h"

namespace xml {

namespace {

// A number of the given characters (1-based), or -1. Plain digits, as stored, are read
// directly; anything else the way text-to-number reads it.
int numberAt(QStringView text, int first, int count)
{
    // Positions are 1-based, so the month field is numberAt(text, 6, 2) and reads characters 6 and
    // 7. Text too short for the field gives -1, which makes the date or time encoding fail.
    if (text.size() < first - 1 + count)
        return -1;
    const QStringView field = text.mid(first - 1, count);
    int value = 0;
    for (const QChar c : field) {
        // On the first non-digit, the whole field is reread with toInt. A negative result or an
        // unreadable field gives -1.
        if (c < u'0' || c > u'9') {
            bool ok = false;
            value = field.toInt(&ok);
            return ok && value >= 0 ? value : -1;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

QString formatXmlDateTime(double value)
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milli = 0;
    delphi::DecodeDateTime(value, year, month, day, hour, minute, second, milli);
    // A year outside four digits would overflow the fixed buffer, so only the date is written,
    // with printf padding.
    if (year < 0 || year > 9999)
        return QString::asprintf("%.4d-%.2d-%.2d", year, month, day);
    // Written digit by digit: files such as the TFS cache hold five dates per item.
    char16_t text[24];
    char16_t* out = text;
    // Digits are written right to left, dividing by ten each step, so a number wider than width
    // keeps only its low digits. An after of 0 writes no separator.
    const auto put = [&out](int number, int width, char16_t after) {
        for (int i = width - 1; i >= 0; --i, number /= 10)
            out[i] = char16_t(u'0' + number % 10);
        out += width;
        if (after)
            *out++ = after;
    };
    put(year, 4, u'-');
    put(month, 2, u'-');
    put(day, 2, 0);
    // 24 units suffice: 10 for the date plus 14 for "Thh:nn:ss.zzzZ".
    if (hour != 0 || minute != 0 || second != 0 || milli != 0) {
        *out++ = u'T';
        put(hour, 2, u':');
        put(minute, 2, u':');
        put(second, 2, u'.');
        put(milli, 3, u'Z');
    }
    return QString(reinterpret_cast<const QChar*>(text), out - text);
}

std::optional<double> parseXmlDateTime(QStringView text)
{
    delphi::TDateTime date = 0;
    if (!delphi::TryEncodeDate(numberAt(text, 1, 4), numberAt(text, 6, 2), numberAt(text, 9, 2), date))
        return std::nullopt;
    delphi::TDateTime time = 0;
    // More than 16 characters means the minute field is complete; shorter text is read as a date
    // at midnight.
    if (text.size() > 16) {
        const int second = std::max(numberAt(text, 18, 2), 0);
        const int milli = std::max(numberAt(text, 21, 3), 0);
        if (!delphi::TryEncodeTime(numberAt(text, 12, 2), numberAt(text, 15, 2), second, milli, time))
            return std::nullopt;
    }
    // For days before the epoch, TDateTime counts the time of day away from zero, so it is
    // subtracted rather than added.
    return date < 0 ? date - time : date + time;
}

} // namespace xml
