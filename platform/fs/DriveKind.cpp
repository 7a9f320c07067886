/*
 * Sorts the storage under a path into a kind. It resolves letter case, climbs to the nearest
 * existing ancestor, and asks QStorageInfo for that mount. The mount is remote by its file-system
 * type, removable by its block device's kernel flag, and fixed otherwise.
 */
#include "platform/fs/DriveKind.h"

#include "platform/fs/FileSystem.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace platform::fs {
namespace {

bool isRemoteFileSystem(const QByteArray& type)
{
    // Matched exactly against the mount's type string, so a FUSE mount counts only under a full
    // "fuse." name listed here.
    static const QList<QByteArray> remote = {
        "nfs",  "nfs4",   "cifs",      "smb3",  "smbfs",      "ncpfs",       "afs",         "9p",
        "ceph", "lustre", "glusterfs", "davfs", "fuse.sshfs", "fuse.davfs2", "fuse.rclone", "fuse.s3fs"};
    return remote.contains(type);
}

// The kernel marks a removable disk; a partition takes the mark of its disk.
bool isRemovableDevice(const QByteArray& device)
{
    if (!device.startsWith("/dev/"))
        return false;
    const QString block =
        QFileInfo(QStringLiteral("/sys/class/block/") + QString::fromLocal8Bit(device.mid(5)))
            .canonicalFilePath();
    if (block.isEmpty())
        return false;
    // The device's own sysfs entry is tried first, then its parent. For a partition the parent is
    // the whole disk, which carries the flag.
    for (const QString& folder : {block, QFileInfo(block).path()}) {
        const std::optional<QByteArray> flag = readFile(folder + QStringLiteral("/removable"));
        if (flag)
            return flag->trimmed() == "1";
    }
    return false;
}

} // namespace

DriveKind driveKind(const QString& path)
{
    QString existing = resolvePath(toSlashes(path));
    if (!existing.startsWith(u'/'))
        return DriveKind::Unknown;
    // The path is absolute here, so the climb stops at "/" at worst.
    while (!QFileInfo::exists(existing))
        existing = QFileInfo(existing).path();
    const QStorageInfo storage(existing);
    if (!storage.isValid())
        return DriveKind::Unknown;
    if (isRemoteFileSystem(storage.fileSystemType()))
        return DriveKind::Remote;
    return isRemovableDevice(storage.device()) ? DriveKind::Removable : DriveKind::Fixed;
}

} // namespace platform::fs
