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
    void Clear() { FLocks.clear(); }

private:
    std::map<QString, platform::filelock::LockHandle> FLocks;
};
