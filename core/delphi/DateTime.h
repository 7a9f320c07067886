#pragma once

#include "core/delphi/Exceptions.h"

#include <QDateTime>
#include <QString>

namespace delphi {

// Days since 1899-12-30; the fraction is the time of day, also for negative values.
using TDateTime = double;

TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime& value);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& value);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec);

// Dates before 0001-01-01 decode as year, month and day 0.
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec);
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute, int& second,
                    int& msec);

// 1 is Sunday, 7 is Saturday.
int DayOfWeek(TDateTime value);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

TDateTime Now();
TDateTime Date();
TDateTime Time();

// Local wall-clock fields both ways, without time-zone conversion.
TDateTime FromQDateTime(const QDateTime& moment);
QDateTime ToQDateTime(TDateTime value);
// The local date-time of a moment in milliseconds since 1970 (UTC); 0 when it has none.
// Cheap enough to call for every file of a folder: the time-zone rules are read once.
TDateTime FromEpochMSecs(qint64 msecs);

// The platform's date patterns with invariant settings: date separator ".", short date
// "dd.mm.yyyy", long date "dddd, d mmmm yyyy", short time "hh:nn", long time "hh:nn:ss",
// "AM"/"PM", English month and day names.
QString FormatDateTime(const QString& pattern, TDateTime value);
QString DateTimeToStr(TDateTime value);
QString DateToStr(TDateTime value);
QString TimeToStr(TDateTime value);

} // namespace delphi
