/*
 * Maps each root to a file in a configurable folder, where whole hives are read and rewritten. The
 * folder and a switch that can stop all writing are process-wide settings: the folder is guarded
 * by a mutex and the switch is atomic. Reads of the writable root take a shared flock on a
 * companion ".lock" file, and updates take an exclusive one. An update re-reads the file under
 * that lock, applies the caller's change and replaces the file through QSaveFile, so each change
 * builds on the latest content. Only CurrentUser is ever written.
 */
#include "platform/registry/RegistryStore.h"

#include "platform/fs/FileSystem.h"
#include "platform/registry/RegistryFormat.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSaveFile>
#include <QStandardPaths>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::registry {
namespace {
struct Settings
{
    QMutex mutex;
    QString folder;
    std::atomic<bool> writingEnabled{true};
};

Settings& settings()
{
    // A function-local static, constructed once on first use in a thread-safe way.
    static Settings instance;
    return instance;
}

QString defaultFolder()
{
    // Used whenever no folder has been set, or the folder was set to an empty string.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/lingrove/registry");
}

// An flock held on the lock file beside a store; flock, not fcntl, so that two threads
// of one process exclude each other as two processes do.
class StoreLock
{
public:
    StoreLock(const QString& storePath, int operation)
    {
        const QByteArray name = QFile::encodeName(storePath + QStringLiteral(".lock"));
        // The lock file is created on first use so that the first reader or writer can lock it. A
        // reader that may not create or write it falls back to a read-only descriptor, which is
        // enough for a shared flock.
        m_descriptor = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_descriptor < 0 && operation == LOCK_SH)
            m_descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (m_descriptor < 0)
            return;
        // A signal that interrupts the wait restarts it; any other error leaves the lock unheld.
        while (::flock(m_descriptor, operation) != 0) {
            if (errno != EINTR) {
                ::close(m_descriptor);
                m_descriptor = -1;
                return;
            }
        }
    }
    ~StoreLock()
    {
        // Closing the descriptor releases the flock.
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    bool isHeld() const { return m_descriptor >= 0; }

private:
    int m_descriptor = -1;
};

std::optional<RegistryHive> readUnlocked(const QString& path)
{
    QFile file(path);
    // A missing file is an empty hive, not an error.
    if (!file.exists())
        return RegistryHive();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return format::parse(text);
}

bool writeUnlocked(const QString& path, const RegistryHive& hive)
{
    // QSaveFile writes to a temporary file and renames it over the store only on commit, so a
    // failure leaves the old store intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = format::serialize(hive);
    // The owner-only mode is set on the temporary file before any content is written to it.
    if (::fchmod(file.handle(), 0600) != 0 || file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString storeFileName(RootKey root)
{
    // CurrentUser, and any value outside the listed cases, falls through to the current-user file.
    switch (root) {
    case RootKey::LocalMachine:
        return QStringLiteral("local-machine.reg");
    case RootKey::ClassesRoot:
        return QStringLiteral("classes-root.reg");
    case RootKey::CurrentUser:
        break;
    }
    return QStringLiteral("current-user.reg");
}
} // namespace

void setRegistryFolder(const QString& folder)
{
    const QMutexLocker lock(&settings().mutex);
    settings().folder = folder;
}

QString registryFolder()
{
    const QMutexLocker lock(&settings().mutex);
    // The read happens under the mutex, so a concurrent setRegistryFolder cannot tear it.
    return settings().folder.isEmpty() ? defaultFolder() : settings().folder;
}

void setWritingEnabled(bool enabled)
{
    // The switch is atomic, so it needs no mutex.
    settings().writingEnabled = enabled;
}

bool writingEnabled()
{
    return settings().writingEnabled;
}

namespace store {

QString storeFilePath(RootKey root)
{
    return registryFolder() + u'/' + storeFileName(root);
}

bool isWritableRoot(RootKey root)
{
    return root == RootKey::CurrentUser;
}

std::optional<RegistryHive> read(RootKey root)
{
    const QString path = storeFilePath(root);
    // Checked before locking, so reading a missing store never creates a lock file.
    if (!QFile::exists(path))
        return RegistryHive();
    // The machine-wide stores are never written by us, so they are read without the lock.
    if (!isWritableRoot(root))
        return readUnlocked(path);
    // Writers replace the store by rename, so even without the lock a read sees a whole file.
    const StoreLock lock(path, LOCK_SH);
    return readUnlocked(path);
}

bool update(RootKey root, const std::function<bool(RegistryHive&)>& change)
{
    // Refused before anything on disk is touched.
    if (!isWritableRoot(root) || !writingEnabled())
        return false;
    const QString path = storeFilePath(root);
    // The lock file and the store are created in this folder, so an update stops here when
    // makePrivateFolder reports failure.
    if (!platform::fs::makePrivateFolder(registryFolder()))
        return false;
    const StoreLock lock(path, LOCK_EX);
    if (!lock.isHeld())
        return false;
    // The store is read again under the exclusive lock, so changes other writers made since any
    // earlier read are kept. An unreadable store, or a change that answers false, leaves the file
    // as it was.
    std::optional<RegistryHive> hive = readUnlocked(path);
    if (!hive || !change(*hive))
        return false;
    return writeUnlocked(path, *hive);
}

} // namespace store
} // namespace platform::registry
