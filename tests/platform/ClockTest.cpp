/*
 * Checks that setNowOverride pins now() to the given time, and that passing nullopt brings back
 * the real local time, within a second.
 */
#include "platform/clock/Clock.h"

#include <gtest/gtest.h>

TEST(Clock, OverrideFixesTheTimeUntilItIsCleared)
{
    const QDateTime fixed(QDate(2024, 2, 29), QTime(23, 59, 58));

    platform::clock::setNowOverride(fixed);
    EXPECT_EQ(platform::clock::now(), fixed);

    platform::clock::setNowOverride(std::nullopt);
    const QDateTime real = platform::clock::now();
    EXPECT_LE(qAbs(real.secsTo(QDateTime::currentDateTime())), 1);
    EXPECT_EQ(real.timeSpec(), Qt::LocalTime);
}
