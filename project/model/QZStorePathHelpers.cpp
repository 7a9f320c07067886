/*
 * Small file-system and path helpers for storing a project: joining a relative stored name to a
 * folder, testing files and folders for existence and writability, and turning a packed DOS date
 * and time into a date value.
 */
#include "project/model/QZStorePathHelpers.h"

#include "core/QZStrUtils.h"
#include "core/delphi/DosDateTime.h"
#include "platform/fs/FileSystem.h"

QString ResolveStorePath(const QString& AFolder, const QString& AName)
{
    if (!IsRelativePath(AName))
        return AName;
    return IncludeTrailingSlash(AFolder) + NormalizeRelativePath(AName);
}

bool IsExistingFile(const QString& APath)
{
    return platform::fs::exists(APath) && !platform::fs::isDirectory(APath);
}

bool IsWritableFile(const QString& APath)
{
    return IsExistingFile(APath) && !platform::fs::isReadOnly(APath);
}

bool IsWritableFolder(const QString& APath)
{
    return platform::fs::isDirectory(APath) && !platform::fs::isReadOnly(APath);
}

delphi::TDateTime DosDateTimeToDateTime(quint16 ADate, quint16 ATime)
{
    if (ADate == 0 || ATime == 0)
        return 0;
    delphi::TDateTime value = 0;
    // The date word is shifted above the time word, so date 0x1234 with time 0x5678 gives
    // 0x12345678; a failed conversion also yields 0.
    if (!delphi::TryFileDateToDateTime((quint32(ADate) << 16) | ATime, value))
        return 0;
    return value;
}
