#include "platform/fs/FileSystem.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace platform::fs {
namespace {
struct FaultTable
{
    QMutex mutex;
    QHash<QString, QList<Operation>> faults;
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
}
} // namespace

void injectFault(const QString& path, Operation op)
{
    const QString key = faultKey(path);
    FaultTable& table = faultTable();
    const QMutexLocker lock(&table.mutex);
    table.faults[key].append(op);
}

void clearFaults()
{
    FaultTable& table = faultTable();
    const QMutexLocker lock(&table.mutex);
    table.faults.clear();
}

bool isFaulted(const QString& path, Operation op)
{
    const QString key = faultKey(path);
    FaultTable& table = faultTable();
    const QMutexLocker lock(&table.mutex);
    return table.faults.value(key).contains(op);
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
