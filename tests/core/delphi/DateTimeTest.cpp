/*
 * Tests the date-time value as a double counting days from an epoch day, with the time of day in
 * the fraction. Covers encoding and its validation errors, decoding across the full year 1 to 9999
 * range, negative values, weekday numbering, conversion to and from QDateTime and epoch
 * milliseconds, and the clock-driven Now, Date and Time. decode gathers all seven decoded fields
 * into one comparable struct.
 */
#include "core/delphi/DateTime.h"

#include "platform/clock/Clock.h"

#include <gtest/gtest.h>

using namespace delphi;

namespace {

struct Fields
{
    int year, month, day, hour, minute, second, msec;
    bool operator==(const Fields&) const = default;
};

// Collects DecodeDateTime's output parameters so whole results can be compared in one expectation.
Fields decode(TDateTime value)
{
    Fields f{};
    DecodeDateTime(value, f.year, f.month, f.day, f.hour, f.minute, f.second, f.msec);
    return f;
}

} // namespace

TEST(DateTime, EncodeDateCountsDaysFromTheEpoch)
{
    // Day 0 is the epoch and each calendar day adds one, so the day before it is -1 and year 1
    // lands at -693593.
    const struct
    {
        int year, month, day;
        double expected;
    } cases[] = {
        {1899, 12, 30, 0},   {1899, 12, 31, 1},    {1900, 1, 1, 2},    {1899, 12, 29, -1},
        {2000, 1, 1, 36526}, {2024, 2, 29, 45351}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.expected) << c.year << "-" << c.month << "-" << c.day;
}

TEST(DateTime, EncodeRejectsInvalidFields)
{
    // Covers a non-leap century, a non-leap year, a short month, month and day out of range, and
    // years outside 1 to 9999.
    const int badDates[][3] = {{1900, 2, 29}, {2023, 2, 29}, {2024, 4, 31}, {2024, 13, 1},
                               {2024, 0, 1},  {2024, 1, 0},  {0, 1, 1},     {10000, 1, 1}};
    for (const auto& d : badDates) {
        TDateTime value = 5;
        EXPECT_FALSE(TryEncodeDate(d[0], d[1], d[2], value));
        // A failed TryEncodeDate leaves the output untouched.
        EXPECT_EQ(value, 5);
        EXPECT_THROW(EncodeDate(d[0], d[1], d[2]), EConvertError);
    }
    TDateTime value = 0;
    EXPECT_TRUE(TryEncodeDate(2000, 2, 29, value));
    const int badTimes[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
    for (const auto& t : badTimes)
        EXPECT_FALSE(TryEncodeTime(t[0], t[1], t[2], t[3], value));
    try {
        EncodeTime(25, 0, 0, 0);
        FAIL() << "no exception";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Invalid argument to time encode"));
    }
    try {
        EncodeDate(2023, 2, 29);
        FAIL() << "no exception";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Invalid argument to date encode"));
    }
}

TEST(DateTime, EncodeAndDecodeRoundTripOverTheWholeRange)
{
    // Stepping by 997 days samples the whole range without visiting every day; each decoded date
    // must encode back to the same day number.
    for (int day = -693593; day <= 2958465; day += 997) {
        const Fields f = decode(day);
        EXPECT_EQ(EncodeDate(f.year, f.month, f.day), day) << day;
    }
    for (const Fields& f : {Fields{2024, 2, 29, 23, 59, 59, 999}, Fields{1600, 2, 29, 0, 0, 0, 1},
                            Fields{1899, 12, 30, 12, 0, 0, 0}, Fields{1850, 7, 4, 6, 30, 15, 500}}) {
        EXPECT_EQ(decode(EncodeDateTime(f.year, f.month, f.day, f.hour, f.minute, f.second, f.msec)), f);
    }
}

TEST(DateTime, NegativeValuesKeepTheFractionAsTimeOfDay)
{
    // The integer part picks the day and the fraction's magnitude gives the time, so -1.25 is day
    // -1 at 06:00, not day -2 at 18:00.
    EXPECT_EQ(decode(-1.25), (Fields{1899, 12, 29, 6, 0, 0, 0}));
    EXPECT_EQ(decode(-0.5), (Fields{1899, 12, 30, 12, 0, 0, 0}));
    EXPECT_EQ(decode(1.75), (Fields{1899, 12, 31, 18, 0, 0, 0}));
    EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
    // One day below the year-1 minimum decodes to all-zero fields rather than raising.
    EXPECT_EQ(decode(-693594), (Fields{0, 0, 0, 0, 0, 0, 0}));
}

TEST(DateTime, DayOfWeekStartsOnSunday)
{
    EXPECT_EQ(DayOfWeek(0), 7);                       // 1899-12-30, a Saturday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 5, 12)), 1); // Sunday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 5, 7) + 0.9), 3);
}

TEST(DateTime, ConvertsToAndFromQDateTimeWithoutTimeZoneShift)
{
    // The QDateTime's local fields are carried over directly, and ToQDateTime rebuilds the same
    // moment, milliseconds included.
    const QDateTime moment(QDate(2024, 9, 7), QTime(14, 3, 9, 45));
    const TDateTime value = FromQDateTime(moment);
    EXPECT_EQ(decode(value), (Fields{2024, 9, 7, 14, 3, 9, 45}));
    EXPECT_EQ(ToQDateTime(value), moment);
    EXPECT_EQ(ToQDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // An invalid QDateTime converts to 0.
    EXPECT_EQ(FromQDateTime(QDateTime()), 0);
}

TEST(DateTime, NowDateAndTimeFollowThePlatformClock)
{
    platform::clock::setNowOverride(QDateTime(QDate(2024, 9, 7), QTime(18, 0)));
    // 18:00 is three quarters of a day, so Now is the date plus 0.75 and Time is just 0.75.
    EXPECT_EQ(Now(), EncodeDate(2024, 9, 7) + 0.75);
    EXPECT_EQ(Date(), EncodeDate(2024, 9, 7));
    EXPECT_EQ(Time(), 0.75);
    platform::clock::setNowOverride(std::nullopt);
}

// Moments in one second share their local date and time; each keeps its own milliseconds,
// and the next second, a second before the epoch and a later day are told apart.
TEST(DateTime, EpochMillisecondsGiveTheLocalMoment)
{
    const qint64 base = QDateTime(QDate(2024, 3, 9), QTime(23, 59, 59)).toMSecsSinceEpoch();
    // -1 and -1000 sit on either side of the second before the epoch, and base + 1 is asked again
    // after other values and must still agree.
    for (const qint64 msecs : {base, base + 1, base + 999, base + 1000, base + 500, qint64(-1), qint64(-1000),
                               qint64(0), base + 86'400'000 + 7, base + 1})
        EXPECT_EQ(decode(FromEpochMSecs(msecs)), decode(FromQDateTime(QDateTime::fromMSecsSinceEpoch(msecs))))
            << msecs;
}
