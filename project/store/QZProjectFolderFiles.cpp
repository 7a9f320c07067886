#include "project/store/QZProjectFolderFiles.h"

#include "core/QZStrUtils.h"
#include "core/QZStringList.h"
#include "platform/fs/FileSystem.h"

#include <QRegularExpression>

std::optional<QString> TQZProjectFolderFiles::DiskPath(const QString& AStoredName) const
{
    return platform::fs::confinedJoin(FFolder, AStoredName);
}

bool TQZProjectFolderFiles::Exists(const QString& AStoredName) const
{
    const std::optional<QString> path = DiskPath(AStoredName);
    return path && platform::fs::isFile(*path);
}

std::optional<QByteArray> TQZProjectFolderFiles::Read(const QString& AStoredName) const
{
    const std::optional<QString> path = DiskPath(AStoredName);
    if (!path)
        return std::nullopt;
    return platform::fs::readFile(*path);
}

bool TQZProjectFolderFiles::Write(const QString& AStoredName, const QByteArray& AData) const
{
    const std::optional<QString> path = DiskPath(AStoredName);
    if (!path)
        return false;
    const QString folder = ExtractFilePathEx(*path);
    return (folder.isEmpty() || platform::fs::makePath(folder)) && platform::fs::writeFile(*path, AData);
}

bool TQZProjectFolderFiles::Remove(const QString& AStoredName) const
{
    const std::optional<QString> path = DiskPath(AStoredName);
    return path && platform::fs::removeFile(*path);
}

bool TQZProjectFolderFiles::Rename(const QString& AOldStoredName, const QString& ANewStoredName) const
{
    const std::optional<QString> from = DiskPath(AOldStoredName);
    const std::optional<QString> to = DiskPath(ANewStoredName);
    return from && to && platform::fs::renameFile(*from, *to);
}

TQZResultCode TQZProjectFolderFiles::ReadList(const QString& AMask, TQZStringList& AList) const
{
    const std::optional<QString> folder = DiskPath(ExtractFilePathEx(AMask));
    if (!folder || !platform::fs::isDirectory(*folder))
        return qzrcError;
    const QRegularExpression pattern(
        QRegularExpression::wildcardToRegularExpression(ExtractFileNameEx(AMask)),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& name : platform::fs::entryNames(*folder, QDir::Files)) {
        if (pattern.match(name).hasMatch())
            AList.Add(name);
    }
    return qzrcOk;
}
