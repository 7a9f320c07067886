#include "platform/filelock/FileLock.h"

#include "platform/fs/FileSystem.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <initializer_list>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace platform::filelock {
namespace {
using platform::fs::Operation;

void describe(LockError& error, LockFailure kind, int code)
{
    error.kind = kind;
    error.message = kind == LockFailure::SharingViolation
                        ? QStringLiteral("The process cannot access the file because it is being used by "
                                         "another process.")
                        : qt_error_string(code);
}

LockHandle fail(LockError& error, LockFailure kind, int code)
{
    describe(error, kind, code);
    return LockHandle();
}

LockFailure openFailure(int code)
{
    if (code == EACCES || code == EPERM || code == EROFS)
        return LockFailure::AccessDenied;
    return LockFailure::Other;
}

// flock answers EWOULDBLOCK, an OFD lock EAGAIN or EACCES when another description holds it.
LockFailure lockFailure(int code)
{
    if (code == EWOULDBLOCK || code == EAGAIN || code == EACCES)
        return LockFailure::SharingViolation;
    return LockFailure::Other;
}

bool faulted(const QString& resolved, std::initializer_list<Operation> operations)
{
    for (const Operation operation : operations) {
        if (platform::fs::isFaulted(resolved, operation))
            return true;
    }
    return false;
}

int openPath(const QString& resolved, int flags)
{
    return ::open(QFile::encodeName(resolved).constData(), flags | O_CLOEXEC, 0644);
}

bool setOfdLock(int fd, short type)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// True when another open description holds a lock on the file that would keep fd's
// description from writing it; fd's own locks never count.
bool heldByOtherDescription(int fd)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
}

bool isSameFile(int fd, const QString& resolved)
{
    struct stat opened = {};
    struct stat named = {};
    if (::fstat(fd, &opened) != 0 || ::stat(QFile::encodeName(resolved).constData(), &named) != 0)
        return false;
    return opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// A lock file is not made where the folder takes no new files or an old lock file is
// read-only; both count as a read-only share.
bool refusesLockFile(const QString& resolved)
{
    if (faulted(resolved, {Operation::Open, Operation::Write}))
        return true;
    if (!platform::fs::exists(resolved))
        return platform::fs::isFaulted(resolved, Operation::Create);
    return platform::fs::isReadOnly(resolved);
}
} // namespace

LockHandle::~LockHandle()
{
    release();
}

LockHandle::LockHandle(LockHandle&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

LockHandle& LockHandle::operator=(LockHandle&& other) noexcept
{
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

bool LockHandle::release()
{
    if (m_fd < 0)
        return false;
    return ::close(std::exchange(m_fd, -1)) == 0;
}

LockHandle createLockFile(const QString& path, LockError& error)
{
    error = LockError();
    const QString resolved = platform::fs::resolvePath(path);
    if (refusesLockFile(resolved))
        return fail(error, LockFailure::AccessDenied, EACCES);
    // A holder that removes its file between our open and our lock leaves us holding a
    // deleted file; the next round opens the current one.
    for (int round = 0; round < 3; ++round) {
        LockHandle handle(openPath(resolved, O_RDWR | O_CREAT));
        if (!handle.isValid()) {
            const int code = errno;
            return fail(error, openFailure(code), code);
        }
        if (::flock(handle.fd(), LOCK_EX | LOCK_NB) != 0) {
            const int code = errno;
            return fail(error, lockFailure(code), code);
        }
        if (!isSameFile(handle.fd(), resolved))
            continue;
        if (::ftruncate(handle.fd(), 0) != 0) {
            const int code = errno;
            return fail(error, LockFailure::Other, code);
        }
        return handle;
    }
    return fail(error, LockFailure::SharingViolation, EWOULDBLOCK);
}

bool removeLockFile(LockHandle& handle, const QString& path)
{
    if (!handle.isValid())
        return false;
    const QString resolved = platform::fs::resolvePath(path);
    if (isSameFile(handle.fd(), resolved))
        platform::fs::removeFile(resolved);
    handle.release();
    return true;
}

namespace {

// Opens the file read-only and takes a lock on the open description; an invalid
// handle with the reason when either step fails.
template <class TLock> LockHandle openReadOnlyLocked(const QString& path, LockError& error, TLock lock)
{
    error = LockError();
    const QString resolved = platform::fs::resolvePath(path);
    if (faulted(resolved, {Operation::Open, Operation::Read}))
        return fail(error, LockFailure::AccessDenied, EACCES);
    LockHandle handle(openPath(resolved, O_RDONLY));
    if (!handle.isValid()) {
        const int code = errno;
        return fail(error, openFailure(code), code);
    }
    if (!lock(handle.fd())) {
        const int code = errno;
        return fail(error, lockFailure(code), code);
    }
    return handle;
}

} // namespace

LockHandle lockProjectFileExclusive(const QString& path, LockError& error)
{
    return openReadOnlyLocked(path, error, [](int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; });
}

bool isHeldExclusively(const QString& path)
{
    const LockHandle probe(openPath(platform::fs::resolvePath(path), O_RDONLY));
    return probe.isValid() && ::flock(probe.fd(), LOCK_SH | LOCK_NB) != 0;
}

LockHandle openDenyWrite(const QString& path, LockError& error)
{
    return openReadOnlyLocked(path, error, [](int fd) { return setOfdLock(fd, F_RDLCK); });
}

LockHandle openForEditing(const QString& path, LockError& error)
{
    // Two instances that lock at the same moment both see the other; each steps back for a
    // different while, so that one of them gets the file. The system source, since processes
    // forked from one parent share the state of a seeded generator and would step in time.
    constexpr int kAttempts = 8;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        LockHandle handle = openDenyWrite(path, error);
        if (!handle.isValid() || !heldByOtherDescription(handle.fd()))
            return handle;
        handle.release();
        std::this_thread::sleep_for(
            std::chrono::microseconds(500 + QRandomGenerator::system()->bounded(2000)));
    }
    return fail(error, LockFailure::SharingViolation, EAGAIN);
}

bool lockOpenFileForWriting(int fd, LockError& error)
{
    error = LockError();
    if (setOfdLock(fd, F_WRLCK))
        return true;
    const int code = errno;
    describe(error, lockFailure(code), code);
    return false;
}

bool isLockedByOther(const QString& path)
{
    const QString resolved = platform::fs::resolvePath(path);
    if (!platform::fs::exists(resolved))
        return false;
    if (faulted(resolved, {Operation::Open, Operation::Write}) || platform::fs::isReadOnly(resolved))
        return true;
    // The probe's locks go with its description when it closes.
    const LockHandle probe(openPath(resolved, O_RDWR));
    if (!probe.isValid() || !setOfdLock(probe.fd(), F_WRLCK))
        return true;
    return ::flock(probe.fd(), LOCK_EX | LOCK_NB) != 0;
}

} // namespace platform::filelock
