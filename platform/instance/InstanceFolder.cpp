/*
 * Gives each file of the meeting folder its meaning. The slot-N files and starting-<pid> markers
 * are taken with non-blocking exclusive flocks, and a file that cannot be locked counts as held by
 * a live open file. The state file holds the starting limit as four little-endian bytes and is
 * read and written under the blocking StateLock on that same file. A starting copy checks the
 * limit against startingCount and takes its marker under that lock, and anyCopyAlive combines both
 * kinds of file.
 */
#include "platform/instance/InstanceFolder.h"

#include "platform/instance/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/file.h>
#include <unistd.h>

namespace platform::instance {
namespace {

const QString kStateFile = QStringLiteral("state");
const QString kStartingPrefix = QStringLiteral("starting-");

// A probe that gets the lock drops it again on return, so probing leaves the file free. The open
// creates a missing file, and the existence check keeps a path that could not even be made from
// counting as held.
bool isHeldByOther(const QString& path)
{
    filelock::LockHandle probe = tryLockFolderFile(path);
    return !probe.isValid() && QFileInfo::exists(path);
}

} // namespace

QString InstanceFolder::pathForRunningProgram()
{
    const QFileInfo program(QStringLiteral("/proc/self/exe"));
    // Copies of the same program file, judged by its size, share one folder; a 5,000,000-byte
    // program meets in "TtlSingleInstance::5000000".
    const quint32 size = quint32(quint64(QFileInfo(program.canonicalFilePath()).size()) & 0xFFFFFFFFu);
    return runtimeFolderPath(QStringLiteral("TtlSingleInstance::") + QString::number(size));
}

InstanceFolder::InstanceFolder(QString path) : m_path(std::move(path)) {}

bool InstanceFolder::open(QString& error)
{
    return openPrivateFolder(m_path, error);
}

bool InstanceFolder::isSound() const
{
    return isPrivateFolder(m_path);
}

InstanceFolder::StateLock::StateLock(const InstanceFolder& folder)
    : m_handle(openFolderFile(folder.filePath(kStateFile)))
{
    // This blocks until any other holder lets go. If the state file cannot be opened, no lock is
    // taken.
    if (m_handle.isValid())
        ::flock(m_handle.fd(), LOCK_EX);
}

qint32 InstanceFolder::maxNewInstances() const
{
    QFile state(filePath(kStateFile));
    if (!state.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray value = state.read(4);
    if (value.size() != 4)
        return -1;
    // The bytes are little-endian, so 03 00 00 00 reads as 3 and FF FF FF FF as -1. A missing or
    // shorter file also reads as -1.
    return qint32(quint32(quint8(value[0])) | quint32(quint8(value[1])) << 8 |
                  quint32(quint8(value[2])) << 16 | quint32(quint8(value[3])) << 24);
}

void InstanceFolder::setMaxNewInstances(qint32 value) const
{
    QFile state(filePath(kStateFile));
    // ReadWrite keeps the file's length and overwrites its first four bytes in place.
    if (!state.open(QIODevice::ReadWrite))
        return;
    const quint32 bits = quint32(value);
    const char bytes[4] = {char(bits & 0xFF), char((bits >> 8) & 0xFF), char((bits >> 16) & 0xFF),
                           char((bits >> 24) & 0xFF)};
    state.write(bytes, 4);
}

int InstanceFolder::takeFreeSlot(filelock::LockHandle& held) const
{
    // The lowest free slot wins: with slots 0 and 1 held, the result is 2.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        filelock::LockHandle handle = tryLockFolderFile(filePath(QStringLiteral("slot-%1").arg(slot)));
        if (handle.isValid()) {
            held = std::move(handle);
            return slot;
        }
    }
    return -1;
}

QList<int> InstanceFolder::heldSlots() const
{
    QList<int> slots;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // This copy's own slot counts as held too, since its lock belongs to a different open file
        // than the probe.
        if (isHeldByOther(filePath(QStringLiteral("slot-%1").arg(slot))))
            slots.append(slot);
    }
    return slots;
}

QString InstanceFolder::socketPath(int slot) const
{
    return filePath(QStringLiteral("slot-%1.socket").arg(slot));
}

filelock::LockHandle InstanceFolder::markStarting() const
{
    return tryLockFolderFile(filePath(kStartingPrefix + QString::number(::getpid())));
}

int InstanceFolder::startingCount() const
{
    int count = 0;
    const QStringList markers = QDir(m_path).entryList({kStartingPrefix + u'*'}, QDir::Files);
    for (const QString& marker : markers) {
        const QString path = filePath(marker);
        filelock::LockHandle stale = tryLockFolderFile(path);
        // A marker that cannot be locked belongs to a copy still starting. One that can be locked
        // was left by a copy that died, and it is deleted.
        if (!stale.isValid()) {
            ++count;
            continue;
        }
        QFile::remove(path);
    }
    return count;
}

void InstanceFolder::unmarkStarting(filelock::LockHandle& marker) const
{
    // The file goes before the lock is dropped, so no other copy can find it unlocked and take it
    // for a dead copy's marker.
    QFile::remove(filePath(kStartingPrefix + QString::number(::getpid())));
    marker.release();
}

bool InstanceFolder::anyCopyAlive() const
{
    // Probing creates any missing slot file, and startingCount also clears the markers of dead
    // copies.
    return !heldSlots().isEmpty() || startingCount() > 0;
}

QString InstanceFolder::filePath(const QString& name) const
{
    return m_path + u'/' + name;
}

} // namespace platform::instance
