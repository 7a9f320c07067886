/*
 * Tests FormatDateTime's pattern letters and the DateTimeToStr, DateToStr and TimeToStr shortcuts
 * against fixed settings: day-month-year with periods, 24-hour time, and English day and month
 * names. Quoted text is copied literally, an unclosed quote runs to the end, and am/pm markers
 * switch the hour to a twelve-hour clock.
 */
#include "core/delphi/DateTime.h"

#include <gtest/gtest.h>

using namespace delphi;

TEST(FormatDateTime, WritesEachPatternLetter)
{
    // A Saturday afternoon.
    const TDateTime value = EncodeDateTime(2024, 9, 7, 14, 3, 9, 45);
    // m right after an hour reads as minutes and otherwise as month, so hh:mm gives 14:03 while mm
    // hh gives 09 14. A slash is replaced by the date separator, giving 24.9.7.
    const struct
    {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"yyyy-mm-dd", "2024-09-07"},
        {"yy/m/d", "24.9.7"},
        {"y yyy", "24 2024"},
        {"e ee", "2024 2024"},
        {"dd.mm.yyyy hh:nn:ss.zzz", "07.09.2024 14:03:09.045"},
        {"hh:mm", "14:03"},
        {"h:m:s z", "14:3:9 45"},
        {"nn mm", "03 09"},
        {"mm hh", "09 14"},
        {"ddd dddd", "Sat Saturday"},
        {"mmm mmmm", "Sep September"},
        {"ddddd", "07.09.2024"},
        {"dddddd", "Saturday, 7 September 2024"},
        {"c", "07.09.2024 14:03:09"},
        {"", "07.09.2024 14:03:09"},
        {"t|tt", "14:03|14:03:09"},
        {"h:nn am/pm", "2:03 pm"},
        {"h:nn AM/PM", "2:03 PM"},
        {"h a/p", "2 p"},
        {"hh ampm", "02 PM"},
        {"hh 'am/pm'", "14 am/pm"},
        {"'hh' hh \"nn\" nn", "hh 14 nn 03"},
        {"\"unclosed", "unclosed"},
        {"[x] yyyy", "[x] 2024"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.pattern), value), QString::fromUtf8(c.expected))
            << c.pattern;
}

// Hour 0 shows as 12 with the am marker and hour 12 as 12 with pm; ampm writes AM or PM in
// capitals.
TEST(FormatDateTime, TwelveHourClockAroundMidnightAndNoon)
{
    EXPECT_EQ(FormatDateTime(QStringLiteral("h:nn am/pm"), EncodeTime(0, 30, 0, 0)),
              QStringLiteral("12:30 am"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("h:nn a/p"), EncodeTime(12, 5, 0, 0)), QStringLiteral("12:05 p"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("h ampm"), EncodeTime(11, 0, 0, 0)), QStringLiteral("11 AM"));
}

TEST(FormatDateTime, ShortcutsUseTheInvariantSettings)
{
    // DateTimeToStr leaves out the time when it is exactly midnight.
    const TDateTime midnight = EncodeDate(2000, 1, 2);
    EXPECT_EQ(DateTimeToStr(midnight), QStringLiteral("02.01.2000"));
    EXPECT_EQ(DateTimeToStr(midnight + EncodeTime(8, 5, 0, 0)), QStringLiteral("02.01.2000 08:05:00"));
    EXPECT_EQ(DateToStr(midnight + 0.5), QStringLiteral("02.01.2000"));
    EXPECT_EQ(TimeToStr(midnight + 0.5), QStringLiteral("12:00:00"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), -1.25), QStringLiteral("29.12.1899 06:00"));
}

TEST(FormatDateTime, DatesBeforeYearOneWriteNoNames)
{
    // For a value before year one, the year prints as 0000 and the name letters write nothing.
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy mmm|dddd"), -700000), QStringLiteral("0000 |"));
}
