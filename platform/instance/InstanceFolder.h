#pragma once

#include "platform/filelock/FileLock.h"

#include <QString>
#include <QStringList>

namespace platform::instance {

// The folder where the running copies of one program meet: 128 slot files, each held
// with a flock by the copy registered in it, the socket of each registered copy, one
// marker file per copy inside its start-up check, and the shared state under a lock. The
// kernel drops the locks of a copy that dies, so its slot and marker count no more.
class InstanceFolder
{
public:
    static constexpr int kSlotCount = 128;

    // "TtlSingleInstance::" and the low 32 bits of the running program's file size, in the
    // user's runtime folder.
    static QString pathForRunningProgram();

    explicit InstanceFolder(QString path);

    // Makes the folder when missing and checks that it is a real folder of this user with
    // mode 700; false with the reason otherwise.
    bool open(QString& error);
    // True when the folder is there and passes the same checks.
    bool isSound() const;

    // Holds the state lock while it lives.
    class StateLock
    {
    public:
        explicit StateLock(const InstanceFolder& folder);

    private:
        filelock::LockHandle m_handle;
    };

    // The most copies that may be inside their start-up check at once; -1 for no limit.
    // Call under the state lock.
    qint32 maxNewInstances() const;
    void setMaxNewInstances(qint32 value) const;

    // Takes the first free slot, held by the handle; -1 when all are taken.
    int takeFreeSlot(filelock::LockHandle& held) const;
    // Slots that another open file holds.
    QList<int> heldSlots() const;
    QString socketPath(int slot) const;

    // Marks this process as inside its start-up check until the handle is released.
    filelock::LockHandle markStarting() const;
    // Copies inside their start-up check; markers of dead copies are removed.
    int startingCount() const;
    void unmarkStarting(filelock::LockHandle& marker) const;

    // A copy is registered or starting.
    bool anyCopyAlive() const;

private:
    QString filePath(const QString& name) const;

    QString m_path;
};

} // namespace platform::instance
