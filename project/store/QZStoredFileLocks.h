#pragma once

#include "platform/filelock/FileLock.h"

#include <QString>
#include <map>

// The stored files a folder project's store holds locked while the user edits them: each
// file is kept open with writers kept out, by its full name without regard to letter case.
class TQZStoredFileLocks
{
public:
    bool Contains(const QString& AFullName) const { return FLocks.contains(AFullName.toCaseFolded()); }
    // True when the file is locked now or was already; false with the reason in AError.
    bool Lock(const QString& AFullName, QString& AError);
    // False with the reason in AError when the file is not locked.
    bool Unlock(const QString& AFullName, QString& AError);
    bool IsEmpty() const { return FLocks.empty(); }
    // The first locked file by case-folded name, as it was locked; empty when none is.
    QString FirstName() const { return FLocks.empty() ? QString() : FLocks.begin()->second.Name; }

private:
    // The name as locked, for the provider, which may care about letter case.
    struct TLock
    {
        QString Name;
        platform::filelock::LockHandle Handle;
    };
    std::map<QString, TLock> FLocks;
};
