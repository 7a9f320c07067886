/*
 * Makes and checks the per-user meeting folders and opens their files without following links,
 * taking exclusive flocks without waiting.
 */
#include "platform/instance/PrivateFolder.h"

#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::instance {

QString runtimeFolderPath(const QString& name)
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u'/' + name;
}

bool openPrivateFolder(const QString& path, QString& error)
{
    // An existing path is accepted here and judged by isPrivateFolder instead.
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST) {
        error = QStringLiteral("Cannot make %1: %2").arg(path, qt_error_string(errno));
        return false;
    }
    if (!isPrivateFolder(path)) {
        error = QStringLiteral("%1 is not a folder of this user with mode 700").arg(path);
        return false;
    }
    return true;
}

bool isPrivateFolder(const QString& path)
{
    struct stat status = {};
    // lstat does not follow links, so a link to a folder fails the S_ISDIR test.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    // Only the permission bits are compared, so exactly 0700 passes and 0750 fails.
    return S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() && (status.st_mode & 0777) == 0700;
}

int openFolderFile(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

filelock::LockHandle tryLockFolderFile(const QString& path)
{
    const int fd = openFolderFile(path);
    if (fd < 0)
        return filelock::LockHandle();
    filelock::LockHandle handle(fd);
    // LOCK_NB makes a file locked elsewhere fail at once instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return filelock::LockHandle();
    return handle;
}

} // namespace platform::instance
