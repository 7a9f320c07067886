/*
 * Converts between JSON date text and a double date-time that counts days from 30 December 1899,
 * with the time of day as the fraction. JSONStrToDate tries a quick positional read of
 * ten-character "yyyy-mm-dd" or "yyyy/mm/dd" text. Any other text goes to ReadIso8601, which uses
 * Digits and Accept to walk a shared position through a date, an optional time and an optional
 * zone, and then shifts the result to UTC. DateTimeText goes the other way: it splits a value into
 * whole days and rounded milliseconds. Malformed text raises EConvertError.
 */
#include "core/json/JSONDate.h"
#include "core/json/JSONObject.h"

#include "core/delphi/Exceptions.h"
#include "core/delphi/FloatText.h"

#include <QDate>
#include <cmath>

namespace {

// Julian day of 30 December 1899, day 0 of a date-time.
constexpr qint64 DateTimeEpochJulianDay = 2415019;
constexpr qint64 MillisecondsPerDay = 86400000;

[[noreturn]] void RaiseNotADate(const QString& text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
}

double DateToDateTime(const QDate& date)
{
    // Subtracts the epoch's Julian day. For example, 1 January 1900 is Julian day 2415021, so it
    // becomes 2.0.
    return double(date.toJulianDay() - DateTimeEpochJulianDay);
}

// Reads exactly count digits at pos; -1 when any is missing.
int Digits(const QString& text, qsizetype& pos, int count)
{
    int value = 0;
    // pos moves past each digit as it is read. On -1 it is left at the failing character with the
    // earlier digits consumed, so callers raise an error rather than backtrack.
    for (int i = 0; i < count; ++i, ++pos) {
        if (pos >= text.size() || !delphi::IsAsciiDigit(text[pos].unicode()))
            return -1;
        value = value * 10 + (text[pos].unicode() - u'0');
    }
    return value;
}

bool Accept(const QString& text, qsizetype& pos, char16_t c)
{
    if (pos < text.size() && text[pos] == QChar(c)) {
        ++pos;
        return true;
    }
    return false;
}

// Time of day in milliseconds after "T": hh:mm[:ss[.fff...]].
qint64 ReadTime(const QString& text, qsizetype& pos)
{
    const int hours = Digits(text, pos, 2);
    // An hour of 24 gets through, so "24:00" adds a full day of milliseconds and lands on the next
    // date.
    if (hours < 0 || hours > 24 || !Accept(text, pos, u':'))
        RaiseNotADate(text);
    const int minutes = Digits(text, pos, 2);
    if (minutes < 0 || minutes > 59)
        RaiseNotADate(text);
    int seconds = 0;
    double fraction = 0;
    if (Accept(text, pos, u':')) {
        seconds = Digits(text, pos, 2);
        if (seconds < 0 || seconds > 59)
            RaiseNotADate(text);
        // Both a point and a comma are accepted as the decimal mark; any number of fraction digits
        // follows.
        if (Accept(text, pos, u'.') || Accept(text, pos, u',')) {
            double scale = 0.1;
            const qsizetype start = pos;
            for (; pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9'; ++pos, scale /= 10)
                fraction += (text[pos].unicode() - u'0') * scale;
            if (pos == start)
                RaiseNotADate(text);
        }
    }
    // For "12:30:15.25": ((12*60+30)*60+15)*1000 + 250 = 45015250 ms.
    return ((hours * 60 + minutes) * 60 + seconds) * qint64(1000) + std::llround(fraction * 1000);
}

// The zone suffix as an offset from UTC in minutes.
int ReadZone(const QString& text, qsizetype& pos)
{
    if (Accept(text, pos, u'Z'))
        return 0;
    int sign = 0;
    if (Accept(text, pos, u'+'))
        sign = 1;
    else if (Accept(text, pos, u'-'))
        sign = -1;
    // With neither Z nor a sign, pos is left where it is, so the end check in ReadIso8601 rejects
    // anything that follows.
    if (sign == 0)
        return 0;
    const int hours = Digits(text, pos, 2);
    // The colon is optional, so both "+0530" and "+05:30" give 330 minutes.
    Accept(text, pos, u':');
    const int minutes = Digits(text, pos, 2);
    if (hours < 0 || minutes < 0 || hours > 23 || minutes > 59)
        RaiseNotADate(text);
    return sign * (hours * 60 + minutes);
}

// A date, optionally "T" and a time, optionally "Z" or an offset; the result in UTC.
// Text without a zone is taken as UTC already.
double ReadIso8601(const QString& text)
{
    qsizetype pos = 0;
    const int year = Digits(text, pos, 4);
    const bool dash1 = Accept(text, pos, u'-');
    const int month = Digits(text, pos, 2);
    const bool dash2 = Accept(text, pos, u'-');
    const int day = Digits(text, pos, 2);
    const QDate date(year, month, day);
    // Both dashes or neither must be present, so the compact form yyyymmdd is read too. QDate
    // rejects the -1 a missing field leaves.
    if (year < 0 || month < 0 || day < 0 || dash1 != dash2 || !date.isValid())
        RaiseNotADate(text);
    qint64 milliseconds = 0;
    int zoneMinutes = 0;
    // A zone is read only after a time; a bare date is taken as midnight UTC.
    if (Accept(text, pos, u'T') || Accept(text, pos, u't')) {
        milliseconds = ReadTime(text, pos);
        zoneMinutes = ReadZone(text, pos);
    }
    if (pos != text.size())
        RaiseNotADate(text);
    // Converts local time to UTC. "T10:00+02:00" gives 36000000 - 120*60000 = 28800000 ms, which
    // is 08:00.
    milliseconds -= qint64(zoneMinutes) * 60000;
    return DateToDateTime(date) + double(milliseconds) / MillisecondsPerDay;
}

} // namespace

double JSONStrToDate(const QString& text)
{
    // Matches only ten characters with the same '-' or '/' at offsets 4 and 7.
    const bool positional = text.size() == 10 && text[4] == text[7] && (text[4] == u'-' || text[4] == u'/');
    if (!positional)
        return ReadIso8601(text);
    auto at = [&](int i) {
        // at() does not check for digits. Fields out of range fall back to ReadIso8601, which
        // applies its own checks.
        return int(text[i].unicode()) - int(u'0');
    };
    const int year = at(0) * 1000 + at(1) * 100 + at(2) * 10 + at(3);
    const int month = at(5) * 10 + at(6);
    const int day = at(8) * 10 + at(9);
    if (year < 0 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return ReadIso8601(text);
    const QDate date(year, month, day);
    // Fields inside the ranges can still make no date, such as day 31 in April.
    if (!date.isValid())
        RaiseNotADate(text);
    return DateToDateTime(date);
}

namespace jsondate {

QString DateTimeText(double value)
{
    // Zero and non-finite values give empty text.
    if (value == 0 || !std::isfinite(value))
        return {};
    double days = std::trunc(value);
    // The time comes from the absolute fraction, so -1.25 becomes day -1 (29 December 1899) at
    // 06:00.
    qint64 milliseconds = std::llround(std::fabs(value - days) * MillisecondsPerDay);
    // Rounding can reach a full day; for example 0.9999999999 rounds to 86400000 ms and is carried
    // into the next day at 00:00:00.000.
    if (milliseconds >= MillisecondsPerDay) {
        milliseconds -= MillisecondsPerDay;
        days += value < 0 ? -1 : 1;
    }
    const QDate date = QDate::fromJulianDay(qint64(days) + DateTimeEpochJulianDay);
    const QString dateText = QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
    // Only a whole value, unchanged by a carry, is written without a time part.
    if (value == days)
        return dateText;
    const qint64 seconds = milliseconds / 1000;
    return dateText + QString::asprintf("T%02d:%02d:%02d.%03dZ", int(seconds / 3600), int(seconds / 60 % 60),
                                        int(seconds % 60), int(milliseconds % 1000));
}

} // namespace jsondate
