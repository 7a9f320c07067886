/*
 * Keeps one process-wide fault table and change hook, guarded by one mutex and created on first
 * use. injectFault and ScopedFault add operations under the key faultKey builds, and isFaulted
 * looks them up. The empty flag lets isFaulted return without locking while nothing is injected.
 * aboutToChange copies the hook under the lock and calls it outside the lock.
 */
#include "platform/fs/FileSystem.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <atomic>

namespace platform::fs {
namespace {
struct FaultTable
{
    QMutex mutex;
    // A list, not a set: the same operation injected twice needs two removals, since removeOne
    // drops one copy.
    QHash<QString, QList<Operation>> faults;
    // Read without the mutex: most processes never inject a fault, and every file-system
    // call asks.
    std::atomic<bool> empty{true};
    ChangeHook changeHook;
};

FaultTable& faultTable()
{
    static FaultTable table;
    return table;
}

// Letter case is folded too: a name that does not exist yet cannot be resolved, and a
// test means the same file however it spells it.
QString faultKey(const QString& path)
{
    return QDir::cleanPath(QFileInfo(resolvePath(path)).absoluteFilePath()).toCaseFolded();
}

void removeFault(const QString& path, Operation op)
{
    const QString key = faultKey(path);
    FaultTable& table = faultTable();
    const QMutexLocker lock(&table.mutex);
    const auto found = table.faults.find(key);
    if (found == table.faults.end())
        return;
    found->removeOne(op);
    if (found->isEmpty())
        table.faults.erase(found);
    // Updated under the lock together with the hash, so hasFaults turns false once the last entry
    // goes.
    table.empty = table.faults.isEmpty();
}
} // namespace

void injectFault(const QString& path, Operation op)
{
    const QString key = faultKey(path);
    FaultTable& table = faultTable();
    const QMutexLocker lock(&table.mutex);
    table.faults[key].append(op);
    table.empty = false;
}

void clearFaults()
{
    FaultTable& table = faultTable();
    const QMutexLocker lock(&table.mutex);
    table.faults.clear();
    table.empty = true;
}

bool hasFaults()
{
    return !faultTable().empty;
}

bool isFaulted(const QString& path, Operation op)
{
    if (!hasFaults())
        return false;
    const QString key = faultKey(path);
    FaultTable& table = faultTable();
    const QMutexLocker lock(&table.mutex);
    return table.faults.value(key).contains(op);
}

void setChangeHook(ChangeHook hook)
{
    FaultTable& table = faultTable();
    const QMutexLocker lock(&table.mutex);
    table.changeHook = std::move(hook);
}

void aboutToChange(Operation op, const QString& path)
{
    FaultTable& table = faultTable();
    ChangeHook hook;
    {
        const QMutexLocker lock(&table.mutex);
        // Copied so the hook runs without the mutex held; a hook that calls setChangeHook or
        // isFaulted would otherwise deadlock on the mutex.
        hook = table.changeHook;
    }
    if (hook)
        hook(op, path);
}

ScopedFault::ScopedFault(const QString& path, Operation op) : m_path(path), m_op(op)
{
    injectFault(m_path, m_op);
}

ScopedFault::~ScopedFault()
{
    removeFault(m_path, m_op);
}

} // namespace platform::fs
