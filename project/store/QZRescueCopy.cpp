/*
 * Keeps one store's rescue copy: a file in a per-user folder holding the shadow copy's zip image,
 * a deny-write lock, and a registry value that maps the file's bare name to its project. Name
 * fixes the file name once, from a fresh GUID. Write saves, locks and registers the copy, while
 * Load reads and locks it. Remove, DeleteFile and Forget each give up a different share of that
 * state. RegisteredFor lets a later run find an unlocked copy left behind for a project.
 */
#include "project/store/QZRescueCopy.h"

#include "core/QZStrUtils.h"
#include "platform/fs/FileSystem.h"
#include "platform/ids/UniqueId.h"
#include "platform/registry/Registry.h"
#include "project/model/QZRegistryKeys.h"
#include "project/store/QZZipArchive.h"

#include <QDir>
#include <QFile>

namespace {

// A function-local static, so the override exists before the first call and is shared by every
// instance.
QString& folderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

void TQZRescueCopy::SetFolder(const QString& AFolder)
{
    folderOverride() = AFolder;
}

// Rescue copies hold unsaved work, so they live in a folder only the user can
// read, and survive a restart of the machine.
QString TQZRescueCopy::Folder()
{
    QString folder = folderOverride();
    // An empty override falls back to $XDG_STATE_HOME, or to ~/.local/state when that is unset,
    // followed by the program's rescue subfolder.
    if (folder.isEmpty()) {
        QString state = qEnvironmentVariable("XDG_STATE_HOME");
        if (state.isEmpty())
            state = QDir::homePath() + QStringLiteral("/.local/state");
        folder = state + QStringLiteral("/lingrove/rescue");
    }
    // Runs on each call, so the folder is made again if it disappeared since the last call.
    platform::fs::makePrivateFolder(folder);
    return folder;
}

QString TQZRescueCopy::RegisteredFor(const QString& AProjectName)
{
    platform::registry::TRegistry registry;
    // Opened without creating the key, so a user with no registrations gets an empty answer.
    if (!registry.OpenKey(RescueCopiesRegistryKey, false))
        return QString();
    // Both sides are cleaned, so "a/./p.x" and "a/p.x" compare equal.
    const QString project = QDir::cleanPath(AProjectName);
    const bool projectExists = platform::fs::isFile(project);
    for (const QString& name : registry.GetValueNames()) {
        // Names on Linux differ by letter case.
        if (QDir::cleanPath(registry.ReadString(name).value_or(QString())) != project)
            continue;
        // The name is only ever a file name; anything else is not ours to follow.
        const std::optional<QString> fileName =
            name.isEmpty() ? std::nullopt : platform::fs::confinedJoin(Folder(), name);
        if (!fileName)
            continue;
        // A registration whose project file or rescue file is gone is deleted. A copy locked by
        // another instance is skipped, and the search goes on to other registrations.
        if (!projectExists || !platform::fs::isFile(*fileName))
            registry.DeleteValue(name);
        else if (!platform::filelock::isLockedByOther(*fileName))
            return *fileName;
    }
    return QString();
}

const QString& TQZRescueCopy::Name(const QString& AGivenFileName)
{
    if (!AGivenFileName.isEmpty())
        FFileName = AGivenFileName;
    else if (FFileName.isEmpty()) {
        // Id128 gives 32 hex digits with no braces or dashes, so the name becomes "<folder>/QZ<32
        // upper-case hex digits>.rzip".
        const QString guid = platform::ids::newGuid().value_or(QUuid::createUuid()).toString(QUuid::Id128);
        FFileName = Folder() + QStringLiteral("/QZ") + guid.toUpper() + QStringLiteral(".rzip");
    }
    return FFileName;
}

bool TQZRescueCopy::Exists() const
{
    return !FFileName.isEmpty() && platform::fs::isFile(FFileName);
}

void TQZRescueCopy::Write(const TQZZipArchive& AShadowCopy, const QString& AProjectName)
{
    const QString fileName = Name();
    // The held lock denies writing, so it is released before the save and taken again after the
    // permissions are set to owner read and write.
    Unlock();
    AShadowCopy.MemorySaveToFile(fileName);
    QFile::setPermissions(fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Lock();
    // The value's name is the bare file name, which RegisteredFor joins back onto Folder().
    WriteRegistry(AProjectName);
}

bool TQZRescueCopy::Load(const QString& AFileName, TQZZipArchive& AShadowCopy)
{
    // The name is kept even when the file is missing, so a later Remove or Forget still knows it.
    Name(AFileName);
    if (!platform::fs::isFile(AFileName))
        return false;
    AShadowCopy.MemoryLoadFromFile(AFileName);
    Lock();
    return true;
}

void TQZRescueCopy::Remove()
{
    if (FFileName.isEmpty())
        return;
    // The registration goes even when the file is already gone.
    ClearRegistry();
    if (platform::fs::isFile(FFileName)) {
        Unlock();
        platform::fs::removeFile(FFileName);
    }
}

void TQZRescueCopy::DeleteFile()
{
    Unlock();
    if (!FFileName.isEmpty())
        platform::fs::removeFile(FFileName);
}

void TQZRescueCopy::Forget()
{
    Unlock();
    FFileName.clear();
}

void TQZRescueCopy::Lock()
{
    // Calling Lock again keeps the first handle. A failed open leaves FHandle invalid, so the next
    // Lock tries again.
    if (FHandle.isValid())
        return;
    platform::filelock::LockError error;
    FHandle = platform::filelock::openDenyWrite(FFileName, error);
}

void TQZRescueCopy::WriteRegistry(const QString& AProjectName) const
{
    platform::registry::TRegistry registry;
    if (registry.OpenKey(RescueCopiesRegistryKey, true))
        registry.WriteString(ExtractFileNameEx(FFileName), AProjectName);
}

void TQZRescueCopy::ClearRegistry() const
{
    platform::registry::TRegistry registry;
    if (registry.OpenKey(RescueCopiesRegistryKey, false))
        registry.DeleteValue(ExtractFileNameEx(FFileName));
}
