/*
 * Answers questions about one path and changes its times and write bits, each after resolvePath
 * fixes letter case. Nothing here consults the fault seam.
 */
#include "platform/fs/FileSystem.h"

#include <QFileInfo>
#include <sys/stat.h>

namespace platform::fs {

bool exists(const QString& path)
{
    return QFileInfo::exists(resolvePath(path));
}

bool isFile(const QString& path)
{
    return QFileInfo(resolvePath(path)).isFile();
}

bool isDirectory(const QString& path)
{
    return QFileInfo(resolvePath(path)).isDir();
}

std::optional<qint64> fileSize(const QString& path)
{
    const QFileInfo info(resolvePath(path));
    // Folders and missing paths give nullopt rather than a size of zero.
    if (!info.isFile())
        return std::nullopt;
    return info.size();
}

std::optional<QDateTime> lastModified(const QString& path)
{
    const QFileInfo info(resolvePath(path));
    if (!info.exists())
        return std::nullopt;
    return info.lastModified();
}

bool setLastModified(const QString& path, const QDateTime& moment)
{
    QFile file(resolvePath(path));
    // ExistingOnly keeps the call from creating a missing file just to set its time. ReadWrite
    // needs write permission, so a read-only file fails.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    return file.setFileTime(moment, QFileDevice::FileModificationTime);
}

bool isReadOnly(const QString& path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(resolvePath(path)).constData(), &info) != 0)
        return false;
    return (info.st_mode & S_IWUSR) == 0;
}

bool setReadOnly(const QString& path, bool readOnly)
{
    const QByteArray name = QFile::encodeName(resolvePath(path));
    struct stat info = {};
    if (::stat(name.constData(), &info) != 0)
        return false;
    // Like the read-only attribute, setting it takes writing away from everyone.
    const mode_t mode = readOnly ? info.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : info.st_mode | S_IWUSR;
    // The 07777 mask keeps only the permission, setuid, setgid and sticky bits, dropping the
    // file-type bits that st_mode also holds.
    return ::chmod(name.constData(), mode & 07777) == 0;
}

} // namespace platform::fs
