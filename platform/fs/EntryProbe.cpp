/*
 * Probes the disk before changes: whether an entry exists, and whether writing is allowed.
 */
#include "platform/fs/EntryProbe.h"

#include "platform/fs/FileSystem.h"

#include <QFile>
#include <sys/stat.h>

namespace platform::fs {

bool entryExists(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool mayWrite(const QString& resolved)
{
    if (isFaulted(resolved, Operation::Write))
        return false;
    struct stat info = {};
    if (::stat(QFile::encodeName(resolved).constData(), &info) == 0)
        return (info.st_mode & S_IWUSR) != 0;
    // stat found nothing: a dangling symlink passes, and a missing file passes unless Create is
    // faulted.
    return entryExists(resolved) || !isFaulted(resolved, Operation::Create);
}

} // namespace platform::fs
