/*
 * File tests that stay away from slow drives. A replaceable, process-wide probe decides whether a
 * folder's drive is removable or remote. FileExistsSafe skips the real test for such drives and
 * for UNC paths.
 */
#include "shell/QZAppUtils.h"

#include "core/QZStrUtils.h"
#include "platform/fs/DriveKind.h"
#include "platform/fs/FileSystem.h"

namespace {

bool askFileSystem(const QString& ADrive)
{
    const platform::fs::DriveKind kind = platform::fs::driveKind(ADrive);
    return kind == platform::fs::DriveKind::Removable || kind == platform::fs::DriveKind::Remote;
}

TQZDriveProbe& driveProbe()
{
    // A function-local static: it is created on first use and shared by the setter and by
    // IsRemovableOrRemoteDrive.
    static TQZDriveProbe probe = askFileSystem;
    return probe;
}

} // namespace

void SetRemovableOrRemoteDriveProbe(TQZDriveProbe AProbe)
{
    driveProbe() = AProbe ? std::move(AProbe) : TQZDriveProbe(askFileSystem);
}

bool IsRemovableOrRemoteDrive(const QString& ADrive)
{
    return driveProbe()(ADrive);
}

bool IsUNCPath(const QString& AText)
{
    return AText.trimmed().startsWith(QLatin1String("\\\\"));
}

bool FileExistsSafe(const QString& AFileName, bool ACareful)
{
    if (ACareful && (IsUNCPath(AFileName) || IsRemovableOrRemoteDrive(ExtractFilePathEx(AFileName))))
        return true;
    return platform::fs::isFile(AFileName);
}
