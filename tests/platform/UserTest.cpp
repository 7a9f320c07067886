/*
 * Checks that setUserNameOverride replaces the non-empty login name from userName(), and that
 * passing std::nullopt restores the real name.
 */
#include "platform/user/User.h"

#include <gtest/gtest.h>

TEST(User, OverrideReplacesAndRestoresTheLoginName)
{
    const QString real = platform::user::userName();
    EXPECT_FALSE(real.isEmpty());

    platform::user::setUserNameOverride(QStringLiteral("translator"));
    EXPECT_EQ(platform::user::userName(), QStringLiteral("translator"));

    platform::user::setUserNameOverride(std::nullopt);
    EXPECT_EQ(platform::user::userName(), real);
}
