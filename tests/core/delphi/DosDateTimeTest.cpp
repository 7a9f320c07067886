/*
 * Tests packing a date-time into a 32-bit DOS file timestamp, with the date in the high 16 bits
 * and the time in the low 16 bits at two-second resolution, and unpacking it again. Also covers
 * the zero result for years outside the range and the errors raised for invalid packed fields.
 */
#include "core/delphi/DosDateTime.h"

#include <gtest/gtest.h>

using namespace delphi;

TEST(DosDateTime, PacksDateHighAndTimeLowInTwoSecondSteps)
{
    const TDateTime value = EncodeDateTime(2024, 9, 7, 14, 3, 9, 500);
    const quint32 packed = DateTimeToFileDate(value);
    EXPECT_EQ(packed, 0x59277064u);
    // Seconds are stored halved, so 9.5 seconds comes back as 8, with the milliseconds dropped.
    EXPECT_EQ(FileDateToDateTime(packed), EncodeDateTime(2024, 9, 7, 14, 3, 8, 0));
}

TEST(DosDateTime, RoundTripsAcrossTheRange)
{
    for (const TDateTime value :
         {EncodeDateTime(1980, 1, 1, 0, 0, 0, 0), EncodeDateTime(2000, 2, 29, 23, 59, 58, 0),
          EncodeDateTime(2107, 12, 31, 12, 30, 0, 0)}) {
        TDateTime back = 0;
        ASSERT_TRUE(TryFileDateToDateTime(DateTimeToFileDate(value), back));
        EXPECT_EQ(back, value);
    }
}

TEST(DosDateTime, YearsOutsideTheDosRangeGiveZero)
{
    // Years before 1980 or after 2107 cannot be packed and give 0 instead of raising.
    EXPECT_EQ(DateTimeToFileDate(EncodeDate(1979, 12, 31)), 0u);
    EXPECT_EQ(DateTimeToFileDate(EncodeDate(2108, 1, 1)), 0u);
    EXPECT_EQ(DateTimeToFileDate(-5), 0u);
}

TEST(DosDateTime, InvalidPackedValuesRaise)
{
    // A valid date half with a zero time, used to build cases where only the time is invalid.
    const quint32 validDate = 0x5927u << 16;
    const struct
    {
        quint32 packed;
        const char* message;
    } cases[] = {
        {0, "Invalid argument to date encode"},                      // month 0
        {(0x5927u & ~31u) << 16, "Invalid argument to date encode"}, // day 0
        {validDate | 30u, "Invalid argument to time encode"},        // 60 seconds
        {validDate | (24u << 11), "Invalid argument to time encode"},
        {validDate | (60u << 5), "Invalid argument to time encode"},
    };
    for (const auto& c : cases) {
        // A failed try leaves value unchanged, while the raising form names which half was
        // invalid.
        TDateTime value = 3;
        EXPECT_FALSE(TryFileDateToDateTime(c.packed, value)) << c.packed;
        EXPECT_EQ(value, 3);
        try {
            FileDateToDateTime(c.packed);
            ADD_FAILURE() << "no exception for " << c.packed;
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), QString::fromLatin1(c.message));
        }
    }
}
