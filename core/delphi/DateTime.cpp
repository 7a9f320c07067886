/*
 * Implements TDateTime arithmetic: dates convert to and from QDate through Julian day numbers,
 * with 0001-01-01 as day 1 and 1899-12-30 as 0, and times are fractions of a day. Decoding goes
 * through toTimeStamp, which splits a value into a day number and milliseconds of the day.
 * Encoding builds the date and time parts separately and joins them with the sign rule of
 * EncodeDateTime.
 */
#include "core/delphi/DateTime.h"

#include "core/delphi/Rounding.h"
#include "platform/clock/Clock.h"

#include <QDate>
#include <cstdlib>
#include <ctime>

namespace delphi {

namespace {

constexpr qint64 kMSecsPerDay = 86400000;
// Days from 0001-01-01 (day 1) to 1899-12-30.
constexpr qint64 kDateDelta = 693594;

// Day number counting 0001-01-01 as 1 and the milliseconds of the day, the way the
// platform splits a date-time: the fraction is the time of day whatever the sign.
struct TimeStamp
{
    qint64 date;
    qint64 time;
};

TimeStamp toTimeStamp(TDateTime value)
{
    // Division truncates toward zero and the time takes the absolute remainder, so -1.25 gives
    // -108000000 ms, day 693593 and 21600000 ms, which is 1899-12-29 06:00.
    const qint64 msecs = Round(value * double(kMSecsPerDay));
    return {kDateDelta + msecs / kMSecsPerDay, std::abs(msecs) % kMSecsPerDay};
}

qint64 julianDayOfDayOne()
{
    static const qint64 day = QDate(1, 1, 1).toJulianDay();
    return day;
}

} // namespace

bool IsLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& value)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    // Shifts the Julian day so 0001-01-01 counts as 1, then subtracts the offset: 1899-12-30 gives
    // 0 and 1900-01-01 gives 2.
    value = double(QDate(year, month, day).toJulianDay() - julianDayOfDayOne() + 1 - kDateDelta);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& value)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
        msec > 999)
        return false;
    // Milliseconds of the day over milliseconds per day: 12:00:00.000 gives 43200000 / 86400000 =
    // 0.5.
    value = double(((qint64(hour) * 60 + minute) * 60 + second) * 1000 + msec) / double(kMSecsPerDay);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime value = 0;
    if (!TryEncodeDate(year, month, day, value))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return value;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    TDateTime value = 0;
    if (!TryEncodeTime(hour, minute, second, msec, value))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return value;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    const TDateTime date = EncodeDate(year, month, day);
    const TDateTime time = EncodeTime(hour, minute, second, msec);
    // Before the epoch the time of day is still the fraction, so it counts away from zero.
    return date >= 0 ? date + time : date - time;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day)
{
    const TimeStamp stamp = toTimeStamp(value);
    // Day numbers of 0 or less lie before 0001-01-01; all three fields then read 0, which
    // ToQDateTime treats as no date.
    if (stamp.date <= 0) {
        year = month = day = 0;
        return;
    }
    const QDate date = QDate::fromJulianDay(julianDayOfDayOne() + stamp.date - 1);
    year = date.year();
    month = date.month();
    day = date.day();
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec)
{
    const qint64 time = toTimeStamp(value).time;
    hour = int(time / 3600000);
    minute = int(time / 60000 % 60);
    second = int(time / 1000 % 60);
    msec = int(time % 1000);
}

void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute, int& second,
                    int& msec)
{
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, msec);
}

int DayOfWeek(TDateTime value)
{
    // Day 1 is 0001-01-01, a Monday, giving 2; 1899-12-30 is day 693594, remainder 6, giving 7,
    // Saturday.
    return int(toTimeStamp(value).date % 7 + 1);
}

TDateTime FromQDateTime(const QDateTime& moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    TDateTime datePart = 0;
    TDateTime timePart = 0;
    // An invalid QDateTime, or fields the encoders reject, gives 0, which is 1899-12-30 00:00.
    if (!moment.isValid() || !TryEncodeDate(date.year(), date.month(), date.day(), datePart) ||
        !TryEncodeTime(time.hour(), time.minute(), time.second(), time.msec(), timePart))
        return 0;
    return datePart >= 0 ? datePart + timePart : datePart - timePart;
}

TDateTime FromEpochMSecs(qint64 msecs)
{
    // The floor remainder keeps the milliseconds non-negative before 1970: -1500 gives 500 ms and
    // second -2.
    const qint64 msecsOfSecond = ((msecs % 1000) + 1000) % 1000;
    const time_t seconds = time_t((msecs - msecsOfSecond) / 1000);
    // Files written together mostly share their second, whose local time is then taken once.
    struct LocalSecond
    {
        time_t seconds = 0;
        bool known = false;
        bool valid = false;
        TDateTime datePart = 0;
        struct tm local = {};
    };
    // The cache is per thread, so threads never share it; the date part and broken-down fields are
    // reused while the second stays the same.
    thread_local LocalSecond last;
    if (!last.known || last.seconds != seconds) {
        last.seconds = seconds;
        last.known = true;
        // localtime_r returns null when the second cannot be converted. That, or a year outside 1
        // to 9999, marks the second invalid and makes the result 0.
        last.valid = localtime_r(&seconds, &last.local) &&
                     TryEncodeDate(last.local.tm_year + 1900, last.local.tm_mon + 1, last.local.tm_mday,
                                   last.datePart);
    }
    TDateTime timePart = 0;
    if (!last.valid || !TryEncodeTime(last.local.tm_hour, last.local.tm_min, last.local.tm_sec,
                                      int(msecsOfSecond), timePart))
        return 0;
    return last.datePart >= 0 ? last.datePart + timePart : last.datePart - timePart;
}

QDateTime ToQDateTime(TDateTime value)
{
    int year, month, day, hour, minute, second, msec;
    DecodeDateTime(value, year, month, day, hour, minute, second, msec);
    if (year == 0)
        return QDateTime();
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec));
}

TDateTime Now()
{
    return FromQDateTime(platform::clock::now());
}

TDateTime Date()
{
    // Whole days of the current moment, so the time of day is 0.
    return double(Trunc(Now()));
}

TDateTime Time()
{
    const TDateTime now = Now();
    return now - double(Trunc(now));
}

} // namespace delphi
