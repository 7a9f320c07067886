#include "platform/fs/DriveKind.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::fs::DriveKind;
using platform::fs::driveKind;

TEST(DriveKind, LocalFoldersAreFixedAndNamesWithoutARootUnknown)
{
    QTemporaryDir folder;
    EXPECT_EQ(driveKind(folder.path()), DriveKind::Fixed);
    // A path that does not exist yet lies on the drive of its nearest existing folder.
    EXPECT_EQ(driveKind(folder.filePath(QStringLiteral("not/yet/there.qzxp"))), DriveKind::Fixed);
    EXPECT_EQ(driveKind(QStringLiteral("/proc/self")), DriveKind::Fixed);
    EXPECT_EQ(driveKind(QStringLiteral("C:\\Projects\\help.qzxp")), DriveKind::Unknown);
    EXPECT_EQ(driveKind(QStringLiteral("relative/help.qzxp")), DriveKind::Unknown);
}
