/*
 * join takes a shared flock on the folder's members file and keeps it in m_member. leave drops
 * that lock while holding an exclusive flock on the leaving file, then asks tryLockFolderFile for
 * the members file to learn whether anyone still holds it.
 */
#include "platform/instance/FamilyLock.h"

#include "platform/instance/PrivateFolder.h"

#include <QtGlobal>
#include <cerrno>
#include <sys/file.h>

namespace platform::instance {
namespace {

// Waits for the lock; false when it cannot be had.
bool lockFile(int fd, int operation)
{
    // A signal that interrupts the wait makes it retry; any other error gives up.
    while (::flock(fd, operation) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

} // namespace

FamilyLock::FamilyLock(const QString& name) : m_folder(runtimeFolderPath(name)) {}

bool FamilyLock::join()
{
    QString error;
    if (!openPrivateFolder(m_folder, error)) {
        qWarning("The family of running copies cannot be joined: %s", qPrintable(error));
        return false;
    }
    filelock::LockHandle member(openFolderFile(m_folder + QStringLiteral("/members")));
    if (!member.isValid() || !lockFile(member.fd(), LOCK_SH))
        return false;
    m_member = std::move(member);
    return true;
}

bool FamilyLock::leave()
{
    if (!m_member.isValid())
        return false;
    // leaving lives until return, so the test of the members file runs while any other leaver
    // waits.
    const filelock::LockHandle leaving(openFolderFile(m_folder + QStringLiteral("/leaving")));
    if (!leaving.isValid() || !lockFile(leaving.fd(), LOCK_EX)) {
        m_member.release();
        return false;
    }
    m_member.release();
    return tryLockFolderFile(m_folder + QStringLiteral("/members")).isValid();
}

} // namespace platform::instance
