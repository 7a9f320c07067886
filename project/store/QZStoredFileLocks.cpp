/*
 * Keeps one edit lock per stored file, keyed by the case-folded full name so that names differing
 * only in letter case share an entry. Each entry owns its handle, and erasing the entry destroys
 * that handle.
 */
#include "project/store/QZStoredFileLocks.h"

bool TQZStoredFileLocks::Lock(const QString& AFullName, QString& AError)
{
    // A name already held answers true without opening the file again.
    if (Contains(AFullName))
        return true;
    platform::filelock::LockError error;
    platform::filelock::LockHandle handle = platform::filelock::openForEditing(AFullName, error);
    if (!handle.isValid()) {
        // The message names the file and ends with the reason that the lock call reported.
        AError =
            QStringLiteral("Cannot lock file \"%1\". Ensure you have sufficient rights.").arg(AFullName) +
            u' ' + error.message;
        return false;
    }
    // The key is folded, while the name as given is kept in the entry.
    FLocks.emplace(AFullName.toCaseFolded(), TLock{AFullName, std::move(handle)});
    return true;
}

bool TQZStoredFileLocks::Unlock(const QString& AFullName, QString& AError)
{
    // An unlock under any letter case of the locked name finds the same folded key.
    const auto lock = FLocks.find(AFullName.toCaseFolded());
    if (lock == FLocks.end()) {
        AError = QStringLiteral("Cannot unlock file \"%1\" because file is not locked.").arg(AFullName);
        return false;
    }
    FLocks.erase(lock);
    return true;
}
