/*
 * Provides a project store kept in memory, which the store registry can create and open, with
 * files held in maps instead of on disk. Projects are named in a TWorld, whose Projects map each
 * location to a function that fills the opened project. A store uses its own world, or the static
 * registered one when it has none, and stores opened from it share the parent's world and access
 * mode. The access mode decides the file callbacks: Reading binds a smaller set here, WorkingCopy
 * keeps writes in Working until commit, and other modes write straight to Files.
 */
#include "tests/support/InMemoryStore.h"

#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "core/delphi/Variant.h"
#include "core/uQZCommonFiles.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDALRegistry.h"
#include "project/xml/QZHashLittle.h"

#include <QRegularExpression>

InMemoryStore::InMemoryStore() = default;

InMemoryStore::InMemoryStore(TAccess AAccess, const QString& AProjectFile, std::shared_ptr<TWorld> AWorld)
    : FAccess(AAccess), FWorld(std::move(AWorld))
{
    // The project name comes from AProjectFile, and the help name too when a world is given.
    FProjectName = AProjectFile;
    if (FWorld)
        Project().SetHelpName(AProjectFile);
}

bool InMemoryStore::CanOpenLocation(const QString& ALocation)
{
    return RegisteredWorld()->Projects.contains(ALocation);
}

std::shared_ptr<InMemoryStore::TWorld>& InMemoryStore::RegisteredWorld()
{
    // One world for the whole test process, created on first use; CanOpenLocation uses it, and so
    // does ProjectOpen for a store without its own world.
    static std::shared_ptr<TWorld> world = std::make_shared<TWorld>();
    return world;
}

void InMemoryStore::Register()
{
    RegisterDALClass(TQZDALClass::Of<InMemoryStore>());
}

quint32 InMemoryStore::CheckSumOf(const QByteArray& AContent)
{
    return HashLittle(AContent, 7) | 1u;
}

TQZResultCode InMemoryStore::ApplyAccessMethods(IQZFileAccess& AAccess)
{
    // BoundHubs counts every binding, whatever the mode.
    ++BoundHubs;
    // Only Reading binds its four handlers here (read, exists, properties and file info); the
    // other modes take the base class's binding.
    if (FAccess != Reading)
        return TQZDataAbstractionLayer::ApplyAccessMethods(AAccess);
    AAccess.SetOnFileAccessRead([this](const QString& AFileName, IQZFile* AFile, TQZProjectOpenFlags AFlags,
                                       std::unique_ptr<delphi::TStream>& AStream, quint32& ACheckSum,
                                       TQZAccessReadMode AMode) {
        return FileAccessRead(AFileName, AFile, AFlags, AStream, ACheckSum, AMode);
    });
    AAccess.SetOnFileAccessExists([this](const QString& AFileName) { return FileAccessExists(AFileName); });
    AAccess.SetOnFileAccessProperties([this](const QString& AFileName, TQZFileProperties& AProperties) {
        return FileAccessProperties(AFileName, AProperties);
    });
    AAccess.SetOnFileAccessFileInfo(
        [this](IQZFile* AFile, TQZFileInfoType AInfo) { return FileAccessFileInfo(AFile, AInfo); });
    return qzrcOk;
}

TQZResultCode InMemoryStore::ProjectOpen(const QString& AFileName, TQZProjectOpenFlags OpenFlags,
                                         const QString&)
{
    return RunOperation(QStringLiteral("ProjectOpen"), TQZStoreOperationScope::OperationOnly, [&] {
        const TWorld& world = FWorld ? *FWorld : *RegisteredWorld();
        // Names in Unreadable fail by throwing EFOpenError inside RunOperation rather than by
        // returning a code.
        if (world.Unreadable.contains(AFileName))
            throw EFOpenError(QStringLiteral("Cannot open file \"%1\".").arg(AFileName));
        FProjectName = AFileName;
        FProjectOpenFlags = OpenFlags;
        FProjectState = qzpsOpen;
        // A missing name yields an empty function, so an unknown location still opens, as an empty
        // project.
        if (const auto fill = world.Projects.value(AFileName))
            fill(Project());
        return qzrcOk;
    });
}

void InMemoryStore::ProjectModify(bool Value)
{
    // Both flags follow the value, so marking the project clean also clears the need for a backup.
    FDirty = Value;
    FDirtyNeedBackup = Value;
}

bool InMemoryStore::ProjectCanModify() const
{
    // Modifying needs CanWrite and an open without qzofReadOnly.
    return CanWrite && !FProjectOpenFlags.Contains(qzofReadOnly);
}

QString InMemoryStore::CompleteLocator(const QString& ALocator)
{
    if (!FWorld)
        return TQZDataAbstractionLayer::CompleteLocator(ALocator);
    // Locators containing "::" are kept as they are; others are taken relative to the project
    // name.
    return ALocator.contains(QStringLiteral("::")) ? ALocator : ExpandRelativePath(FProjectName, ALocator);
}

std::unique_ptr<IQZProjectStore> InMemoryStore::OpenStoreForLocation(const QString& ALocation,
                                                                     TQZProjectOpenFlags AOpenFlags)
{
    if (!FWorld)
        return nullptr;
    // Every requested location is recorded first, even one that then throws or is not found. The
    // text before the first "::" names the format: "zip::a.qzxp" gives "media format zip not
    // found.".
    FWorld->Opened << ALocation;
    // As the store registry does for a media type it does not know.
    if (ALocation.contains(QStringLiteral("::")))
        throw EQZAssertion(
            QStringLiteral("QZDAL"),
            QStringLiteral("media format %1 not found.").arg(ALocation.section(QStringLiteral("::"), 0, 0)));
    const auto fill = FWorld->Projects.constFind(ALocation);
    // A location the world does not name opens no store.
    if (fill == FWorld->Projects.constEnd())
        return nullptr;
    // The child shares the world and access mode, takes the requested open flags, and is filled
    // like a top-level open.
    auto child = std::make_unique<InMemoryStore>(FAccess, ALocation, FWorld);
    child->FProjectOpenFlags = AOpenFlags;
    if (*fill)
        (*fill)(child->Project());
    return child;
}

TQZResultCode InMemoryStore::FileAccessRead(const QString& AFileName, IQZFile*, TQZProjectOpenFlags,
                                            std::unique_ptr<delphi::TStream>& AStream, quint32& AFileCheckSum,
                                            TQZAccessReadMode AMode)
{
    Log << QStringLiteral("read ") + AFileName;
    if (FailRead.contains(AFileName))
        return qzrcError;
    // Only virtualized reads see uncommitted content, and they get sum 0.
    if (AMode == qzrmVirtualized && Working.contains(AFileName)) {
        AStream = std::make_unique<delphi::TMemoryStream>(Working.value(AFileName));
        AFileCheckSum = 0;
        return qzrcOk;
    }
    if (!Files.contains(AFileName))
        return qzrcError;
    AStream = std::make_unique<delphi::TMemoryStream>(Files.value(AFileName));
    // Only WorkingCopy reports a sum for stored content; CheckSumOf is odd and so never 0, while
    // other modes give 0.
    AFileCheckSum = FAccess == WorkingCopy ? CheckSumOf(Files.value(AFileName)) : 0;
    return qzrcOk;
}

bool InMemoryStore::FileAccessExists(const QString& AFileName)
{
    Log << QStringLiteral("exists ") + AFileName;
    return Files.contains(AFileName) || Working.contains(AFileName);
}

TQZResultCode InMemoryStore::FileAccessWrite(IQZFile* AFile, delphi::TStream& AStream,
                                             delphi::TDateTime AModified)
{
    const QString name = AFile->GetFileName();
    Log << QStringLiteral("write ") + name;
    if (FailWrite.contains(name))
        return qzrcError;
    AStream.SetPosition(0);
    // Outside WorkingCopy, a write goes straight to Files and leaves the IQZFile untouched.
    if (FAccess != WorkingCopy) {
        Files.insert(name, AStream.ReadAll());
        return qzrcOk;
    }
    Working.insert(name, AStream.ReadAll());
    // A zero time is replaced by 46000.0, and the file is marked opened and modified.
    AFile->SetLastModified(AModified == 0 ? 46000.0 : AModified);
    AFile->SetFileStatus(qzfsOpened);
    AFile->SetModified(true);
    return qzrcOk;
}

delphi::Variant InMemoryStore::FileAccessFileInfo(IQZFile* AFile, TQZFileInfoType AInfo)
{
    const QString name = AFile->GetFileName();
    if (RecordQueries)
        Log << QStringLiteral("info %1 %2").arg(int(AInfo)).arg(name);
    // In Reading mode every query gets an empty Variant, except the check sum, which is 0.
    if (FAccess == Reading)
        return AInfo == qzitCheckSum ? delphi::Variant(qint64(0)) : delphi::Variant();
    switch (AInfo) {
    case qzitCanWrite:
        return CanWrite;
    case qzitIsLocked:
        return LockedByOthers.contains(name);
    case qzitCheckSum:
        // The sum covers stored content only and is 0 outside WorkingCopy, so it changes on
        // commit, not on write.
        return qint64(FAccess == WorkingCopy && Files.contains(name) ? CheckSumOf(Files.value(name)) : 0);
    case qzitWriteDenyInfo:
        return CanWrite ? QString() : QStringLiteral("read-only");
    case qzitFileExists:
        return Files.contains(name);
    }
    return {};
}

TQZResultCode InMemoryStore::FileAccessDelete(IQZFile* AFile)
{
    const QString name = AFile->GetFileName();
    Log << QStringLiteral("delete ") + name;
    // Both copies are dropped whatever the mode; only WriteThrough also marks the file deleted.
    Files.remove(name);
    Working.remove(name);
    if (FAccess == WriteThrough)
        AFile->SetFileStatus(qzfsDeleted);
    return qzrcOk;
}

TQZResultCode InMemoryStore::FileAccessCommit(IQZFile* AFile, TQZAccessCommitOptions Options)
{
    const QString name = AFile->GetFileName();
    Log << QStringLiteral("commit ") + name;
    // Copying happens before clearing, so with both options Working {a: x} ends as Files {a: x}
    // and Working {}.
    if (Options.Contains(qzcoWriteToMedia) && Working.contains(name))
        Files.insert(name, Working.value(name));
    if (Options.Contains(qzcoClearTempFile))
        Working.remove(name);
    return qzrcOk;
}

TQZResultCode InMemoryStore::FileAccessRevert(IQZFile* AFile)
{
    Log << QStringLiteral("revert ") + AFile->GetFileName();
    Working.remove(AFile->GetFileName());
    return qzrcOk;
}

TQZResultCode InMemoryStore::FileAccessRename(const QString& AOldFileName, const QString& ANewFileName)
{
    Log << QStringLiteral("rename %1 %2").arg(AOldFileName, ANewFileName);
    // FailRename blocks the whole rename. Otherwise each map moves its own entry, overwriting
    // newName, and a name in neither map still returns qzrcOk.
    if (FailRename.contains(AOldFileName))
        return qzrcError;
    if (Files.contains(AOldFileName))
        Files.insert(ANewFileName, Files.take(AOldFileName));
    if (Working.contains(AOldFileName))
        Working.insert(ANewFileName, Working.take(AOldFileName));
    return qzrcOk;
}

TQZResultCode InMemoryStore::FileAccessProperties(const QString& AFileName, TQZFileProperties& AProperties)
{
    Log << QStringLiteral("properties ") + AFileName;
    // The size is filled before the check, so a missing name gets FileSize 0 as well as qzrcError.
    AProperties.FileSize = quint32(Files.value(AFileName).size());
    return Files.contains(AFileName) ? qzrcOk : qzrcError;
}

// The bare names of the stored files that match the mask.
TQZResultCode InMemoryStore::FileAccessReadList(const QString& AFileName, TQZStringList& AList)
{
    Log << QStringLiteral("list ") + AFileName;
    // Backslashes become slashes, the wildcard becomes a pattern matched case-insensitively
    // against each stored name, and only the part after the last slash is added. For example, mask
    // "topics\*.xml" matches "topics/t0.xml" and adds "t0.xml".
    const QRegularExpression pattern(
        QRegularExpression::wildcardToRegularExpression(QString(AFileName).replace(u'\\', u'/')),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& name : Files.keys()) {
        if (pattern.match(name).hasMatch())
            AList.Add(name.section(u'/', -1));
    }
    return qzrcOk;
}

TQZResultCode InMemoryStore::FileAccessSetLockState(const QString& AFileName, TQZFileLockState ALockState)
{
    Log << (ALockState == qzlsLocked ? QStringLiteral("lock ") : QStringLiteral("unlock ")) + AFileName;
    // Locking and unlocking answer alike: only a name in LockedByOthers fails.
    return LockedByOthers.contains(AFileName) ? qzrcError : qzrcOk;
}

TQZNotificationResult InMemoryStore::FileAccessNotification(TQZNotificationType AType,
                                                            const TQZNotificationParams&)
{
    if (RecordQueries)
        Log << QStringLiteral("notify %1").arg(int(AType));
    // Types are recorded whether or not RecordQueries is set, and every notification is reported
    // as handled.
    HubNotifications << AType;
    TQZNotificationResult result;
    result.Handled = true;
    return result;
}
