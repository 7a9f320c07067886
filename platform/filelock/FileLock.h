#pragma once

#include <QString>

// Cooperative locks between instances of the program. The share modes and byte locks of
// the original platform become flock(2) and open-file-description locks (F_OFD_SETLK):
// both belong to one open description, so a second open of the same file conflicts even
// in the same process, and both vanish when the description closes. They keep our own
// instances apart; other programs are not stopped.
namespace platform::filelock {

enum class LockFailure
{
    None,
    // The file or its folder may not be written (a read-only share).
    AccessDenied,
    // Another holder has the lock.
    SharingViolation,
    Other
};

struct LockError
{
    LockFailure kind = LockFailure::None;
    QString message;
};

// An open file whose lock lives as long as the handle.
class LockHandle
{
public:
    LockHandle() = default;
    explicit LockHandle(int fd) : m_fd(fd) {}
    ~LockHandle();
    LockHandle(LockHandle&& other) noexcept;
    LockHandle& operator=(LockHandle&& other) noexcept;
    LockHandle(const LockHandle&) = delete;
    LockHandle& operator=(const LockHandle&) = delete;

    bool isValid() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    // Closes the file, which gives up its lock; false when there was nothing to close or
    // the close failed.
    bool release();

private:
    int m_fd = -1;
};

// The project's ".lck": created when missing and held with an exclusive flock. Its content
// is cut only once the lock is held, so a holder's file is never touched.
LockHandle createLockFile(const QString& path, LockError& error);
// Deletes the lock file while the lock is still held, then releases it, so no other
// instance can lock a file that is about to disappear. False for an invalid handle.
bool removeLockFile(LockHandle& handle, const QString& path);

// The exclusive lock of the project file: opened read-only, held with an exclusive flock.
LockHandle lockProjectFileExclusive(const QString& path, LockError& error);
// True when another open description holds that exclusive lock. The test takes a shared
// lock for a moment, so that two instances testing at once do not see each other.
bool isHeldExclusively(const QString& path);

// A stored file held open for reading with writers kept out (a shared OFD read lock).
// It does not conflict with lockProjectFileExclusive, which uses the other lock kind.
LockHandle openDenyWrite(const QString& path, LockError& error);

// A stored file held for editing: deny-write as openDenyWrite, and refused while another
// description holds a lock on it, checked after taking the lock so that two instances that
// start editing at once never both get it.
LockHandle openForEditing(const QString& path, LockError& error);

// An already open file that will be written: keeps other writers, deny-write readers and
// exclusive holders out while its open description lives.
bool lockOpenFileForWriting(int fd, LockError& error);

// True when another open description holds any of these locks on the file, or when the
// file exists but cannot be opened for writing; false for a missing file.
bool isLockedByOther(const QString& path);

} // namespace platform::filelock
