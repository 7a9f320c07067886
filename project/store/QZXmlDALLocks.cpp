#include "project/store/QZXmlDAL.h"

#include "platform/filelock/FileLock.h"

#include <vector>

namespace filelock = platform::filelock;

// The project lock file, held around saves; nested locks count.

bool TQZXmlDAL::ProjectLock(bool WithNamespaces)
{
    if (FLockCount == 0 && !CreateLockFile(WithNamespaces))
        return false;
    ++FLockCount;
    return true;
}

bool TQZXmlDAL::ProjectUnlock(bool WithNamespaces)
{
    --FLockCount;
    if (FLockCount > 0)
        return true;
    FLockCount = 0;
    return RemoveLockFile(WithNamespaces);
}

// A failure names the lock file and why it could not be taken, for instance that
// another instance saves the project at this moment.
bool TQZXmlDAL::CreateLockFile(bool WithNamespaces)
{
    FLockFileName = FProjectName + QStringLiteral(".lck");
    if (MasterDAL()->IsLockedProject(FLockFileName))
        return true;
    filelock::LockError error;
    FLockHandle = filelock::createLockFile(FLockFileName, error);
    if (!FLockHandle.isValid()) {
        SetError(QStringLiteral("Cannot lock the project with \"%1\": %2").arg(FLockFileName, error.message));
        FLockFileName.clear();
        // A project where nothing may be created, such as a read-only share, counts as locked.
        return error.kind == filelock::LockFailure::AccessDenied;
    }
    MasterDAL()->AddLockedProject(FLockFileName);
    if (!WithNamespaces)
        return true;
    // All or nothing: a child that cannot be locked releases the ones before it.
    std::vector<TQZDataAbstractionLayer*> locked;
    for (TQZDataAbstractionLayer* child : OpenChildStores()) {
        if (!child->ProjectLock(true)) {
            SetError(child->LastError());
            for (auto done = locked.rbegin(); done != locked.rend(); ++done)
                (*done)->ProjectUnlock(false);
            ProjectUnlock(false);
            return false;
        }
        locked.push_back(child);
    }
    return true;
}

bool TQZXmlDAL::RemoveLockFile(bool WithNamespaces)
{
    MasterDAL()->RemoveLockedProject(FLockFileName);
    bool removed = false;
    if (FLockHandle.isValid()) {
        filelock::removeLockFile(FLockHandle, FLockFileName);
        FLockFileName.clear();
        removed = true;
    }
    if (WithNamespaces)
        for (TQZDataAbstractionLayer* child : OpenChildStores())
            child->ProjectUnlock(true);
    return removed;
}

// The exclusive lock of the project file, held from an exclusive open to the close.

bool TQZXmlDAL::LockProjectFile()
{
    filelock::LockError error;
    FLockHandleEx = filelock::lockProjectFileExclusive(FProjectName, error);
    return FLockHandleEx.isValid();
}

bool TQZXmlDAL::UnlockProjectFile()
{
    return FLockHandleEx.release();
}

// A medium that replaces the project file on a save leaves the lock on the old file.
void TQZXmlDAL::RelockProjectFile()
{
    if (!FLockHandleEx.isValid())
        return;
    UnlockProjectFile();
    LockProjectFile();
}

// Locks of single stored files, kept while the user edits them.

bool TQZXmlDAL::LockStoredFile(const QString& AFullName, bool IsProjectFile)
{
    if (!VcsCheckOut(AFullName, IsProjectFile))
        return false;
    QString error;
    const bool locked = FFileLocks.Lock(AFullName, error);
    SetError(error);
    return locked;
}

bool TQZXmlDAL::UnlockStoredFile(const QString& AFullName, int Action, bool IsProjectFile)
{
    QString error;
    if (!FFileLocks.Unlock(AFullName, error)) {
        SetError(error);
        return false;
    }
    return VcsAfterUnlock(AFullName, Action, IsProjectFile);
}

// A failed undo still unlocks the file, so the loop ends.
void TQZXmlDAL::UnlockAllFiles()
{
    while (!FFileLocks.IsEmpty())
        UnlockStoredFile(FFileLocks.FirstName(), 2, false);
}
