/*
 * Converts between TDateTime and the 32-bit DOS packed form: unpack splits the bit fields, and the
 * checked encoders of DateTime turn them into a value.
 */
#include "core/delphi/DosDateTime.h"

namespace delphi {

namespace {

struct PackedFields
{
    int year, month, day, hour, minute, second;
};

PackedFields unpack(quint32 fileDate)
{
    const quint32 date = fileDate >> 16;
    const quint32 time = fileDate & 0xFFFF;
    // In the date word, bits 9 to 15 count years from 1980, bits 5 to 8 hold the month and bits 0
    // to 4 the day. The time word holds the hour in 11 to 15, the minute in 5 to 10 and halved
    // seconds in 0 to 4, so a stored 29 reads as 58.
    return {int(date >> 9) + 1980, int(date >> 5 & 15), int(date & 31),
            int(time >> 11),       int(time >> 5 & 63), int(time & 31) * 2};
}

} // namespace

quint32 DateTimeToFileDate(TDateTime value)
{
    int year, month, day, hour, minute, second, msec;
    DecodeDateTime(value, year, month, day, hour, minute, second, msec);
    if (year < 1980 || year > 2107)
        return 0;
    // 1980-01-01 00:00:00 packs as 0x00210000; milliseconds are dropped and an odd second rounds
    // down.
    const quint32 date = quint32(day) | quint32(month) << 5 | quint32(year - 1980) << 9;
    const quint32 time = quint32(second / 2) | quint32(minute) << 5 | quint32(hour) << 11;
    return date << 16 | time;
}

bool TryFileDateToDateTime(quint32 fileDate, TDateTime& value)
{
    const PackedFields fields = unpack(fileDate);
    TDateTime datePart = 0;
    TDateTime timePart = 0;
    if (!TryEncodeDate(fields.year, fields.month, fields.day, datePart) ||
        !TryEncodeTime(fields.hour, fields.minute, fields.second, 0, timePart))
        return false;
    value = datePart + timePart;
    return true;
}

// Raises the encode error of the part that is invalid.
TDateTime FileDateToDateTime(quint32 fileDate)
{
    const PackedFields fields = unpack(fileDate);
    return EncodeDate(fields.year, fields.month, fields.day) +
           EncodeTime(fields.hour, fields.minute, fields.second, 0);
}

} // namespace delphi
