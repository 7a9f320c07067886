/*
 * Runs the file-system project store's lifecycle: creating, opening and closing a project over a
 * medium chosen from the file name, with an in-memory shadow copy that collects changes. Create
 * and open each run inside RunOperation with an update scope. Each clears the project, replaces
 * the medium and shadow copy, binds the main XML source to the medium's main file, and leaves the
 * state New or Open. Open also settles read-only state from the Dropbox check, the project-file
 * lock, the version-control binding and the medium itself. It may load a rescue copy, whose
 * changes then mark the project dirty once the operation has ended. Close releases locks, the
 * shadow copy, the rescue copy and version control.
 */
#include "project/store/QZXmlDAL.h"

#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "core/uQZCommonFiles.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZProjectXMLReader.h"
#include "project/store/QZDALRegistry.h"
#include "project/store/QZStoreMedium.h"
#include "project/store/QZVersionControlServices.h"
#include "project/store/QZZipArchive.h"
#include "project/xml/QZFileItem.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExceptions.h"

#include <QScopeGuard>

// A long data operation: the store counts as inside an operation, so that the rescue
// timer waits, and the shadow copy collects the writes in one batch.
class TQZLongDataOperation
{
public:
    // The batch refers to the shadow copy. The operation scope is built first, so it is destroyed
    // after the batch and the store still counts as inside an operation while the batch goes.
    TQZLongDataOperation(TQZXmlDAL& AStore, TQZZipArchive& AShadowCopy)
        : FOperation(AStore, TQZStoreOperationScope::OperationOnly), FBatch(AShadowCopy)
    {}
    // Ending the batch here, before destruction, lets EndLongDataOperation catch what it raises.
    void End() { FBatch.End(); }

private:
    TQZStoreOperationScope FOperation;
    TQZZipArchiveBatch FBatch;
};

// The store starts with an empty medium. The rescue timer stays off here; once enabled, it calls
// RescueCopyOnTimer at interval 100.
TQZXmlDAL::TQZXmlDAL() : FMedium(MakeEmptyStoreMedium(*this))
{
    FRescueTimer.SetEnabled(false);
    FRescueTimer.SetInterval(100);
    FRescueTimer.SetOnTimer([this](TQZTimer*) { RescueCopyOnTimer(); });
    // Access methods are applied inside an update scope, where ProjectModify and SetDirty ignore
    // changes, so the fresh store does not turn dirty.
    const TQZStoreOperationScope scope(*this, TQZStoreOperationScope::WithUpdate);
    ApplyAccessMethods(Project().FileAccess());
}

// Releasing again after the close does no harm: with no shadow copy left, it only drops the long
// operation.
TQZXmlDAL::~TQZXmlDAL()
{
    ProjectClose();
    ReleaseShadowCopy();
    FRescueTimer.SetEnabled(false);
}

// Any location that is an existing file is taken as one this store can open.
bool TQZXmlDAL::CanOpenLocation(const QString& ALocation)
{
    return platform::fs::isFile(ALocation);
}

// Makes the class known to the registry that FindDALClass consults, as CompleteLocator does.
void TQZXmlDAL::Register()
{
    RegisterDALClass(TQZDALClass::Of<TQZXmlDAL>());
}

TQZXmlProjectFileType TQZXmlDAL::FileType() const
{
    return FMedium->FileType();
}

// Taken from the project file name, whereas ProjectFolder asks the medium.
QString TQZXmlDAL::GetProjectPath() const
{
    return ExtractFilePathEx(FProjectName);
}

QString TQZXmlDAL::ProjectFolder() const
{
    return FMedium->ProjectPath();
}

bool TQZXmlDAL::ProjectCanModify() const
{
    return !FReadOnly;
}

// Ignored while updating or read-only, so a load or a read-only project never turns dirty through
// this method.
void TQZXmlDAL::ProjectModify(bool Value)
{
    if (IsUpdating() || !ProjectCanModify())
        return;
    SetDirty(Value);
}

// A change to dirty is ignored while updating, but a reset to clean always goes through. Listeners
// hear only real transitions, and a reset also clears the base source's modified marks. The backup
// flag follows every call that gets past the first test, even when the dirty state does not
// change.
void TQZXmlDAL::SetDirty(bool AChanged)
{
    if (AChanged && IsUpdating())
        return;
    if (AChanged != FDirty) {
        FDirty = AChanged;
        DoChangedNotification(AChanged);
        if (!AChanged)
            BaseXMLSource()->ClearModifiedState();
    }
    FDirtyNeedBackup = AChanged;
}

// Asks each open merged child in turn, each of which asks its own children, and stops at the first
// dirty one.
bool TQZXmlDAL::ProjectOrMergedDirty()
{
    if (FDirty)
        return true;
    for (TQZDataAbstractionLayer* child : OpenChildStores())
        if (child->ProjectOrMergedDirty())
            return true;
    return false;
}

// Namespaces without an opened store are skipped, so the list can be shorter than the namespace
// count.
std::vector<TQZDataAbstractionLayer*> TQZXmlDAL::OpenChildStores() const
{
    std::vector<TQZDataAbstractionLayer*> children;
    TQZNamespaceCollection& namespaces = Project().Namespaces();
    for (int index = 0; index < namespaces.Count(); ++index)
        if (IQZProjectStore* child = namespaces.GetItem(index)->OpenedDAL())
            children.push_back(child->DAL());
    return children;
}

void TQZXmlDAL::SetNamespacePaths(const QString& ANewProjectPath)
{
    Project().Namespaces().SetProjectPath(ProjectFolder());
    Project().Namespaces().SetNewProjectPath(ANewProjectPath);
}

bool TQZXmlDAL::CanSupportVCS()
{
    return FMedium->CanSupportVCS();
}

// Shadow copy

void TQZXmlDAL::CreateShadowCopy()
{
    // Made with an empty file name; ReleaseShadowCopy deletes a file only when the archive reports
    // a name by then.
    FShadowCopy = std::make_unique<TQZZipArchive>(QString(), kZipModeCreateExclusive, true);
}

void TQZXmlDAL::ReleaseShadowCopy()
{
    // The long operation's batch refers to the shadow copy, so it is dropped before the archive.
    FLongOperation.reset();
    if (!FShadowCopy)
        return;
    // The name is read before the archive is destroyed, and the file is removed only after the
    // archive is gone.
    const QString fileName = FShadowCopy->FileName();
    FShadowCopy.reset();
    if (!fileName.isEmpty())
        platform::fs::removeFile(fileName);
    FRescueCopy.DeleteFile();
}

// Archive entries use '/', so 'topics\a.xml' becomes 'topics/a.xml'.
QString TQZXmlDAL::EntryName(const QString& AFileName)
{
    return QString(AFileName).replace(u'\\', u'/');
}

// Path 'sub' and name 'a.xml' give 'sub/a.xml'; an empty path leaves the file at the root as
// 'a.xml'.
QString TQZXmlDAL::SourceEntryName(const TQZXMLSource& ASource)
{
    const QString path = EntryName(ASource.FilePath());
    return path.isEmpty() ? ASource.FileName() : IncludeTrailingSlash(path) + ASource.FileName();
}

// Looked up by entry name, so a name written with either separator finds the same item.
TQZFileItem* TQZXmlDAL::EnvironmentFile(const QString& AFileName) const
{
    return Project().Environment().FindFile(EntryName(AFileName));
}

bool TQZXmlDAL::HasDeletedFiles() const
{
    const TQZXMLSourceEnvironment& environment = Project().Environment();
    for (int index = 0; index < environment.FileCount(); ++index)
        if (environment.Files(index)->GetFileStatus() == qzfsDeleted)
            return true;
    return false;
}

// Creating, opening and closing

TQZResultCode TQZXmlDAL::ProjectCreate(const QString& AFileName, TQZProjectOpenFlags OpenFlags)
{
    return RunOperation(QStringLiteral("ProjectCreate"), TQZStoreOperationScope::WithUpdate,
                        [&] { return CreateSteps(AFileName, OpenFlags); });
}

TQZResultCode TQZXmlDAL::CreateSteps(const QString& AFileName, TQZProjectOpenFlags OpenFlags)
{
    ReleaseShadowCopy();
    Project().Clear();
    // The project type comes from the file name, and is qzpftUnknown when the name tells none.
    FMedium = MakeStoreMedium(*this, ProjectFileTypeOf(AFileName, qzpftUnknown), AFileName);
    FMedium->Create();
    FProjectOpenFlags = OpenFlags;
    // A new project is writable whatever the flags say.
    FReadOnly = false;
    ApplyAccessMethods(Project().FileAccess());
    DoSimpleNotification(QStringLiteral("create shadow copy ..."));
    CreateShadowCopy();
    BindMainSource(FMedium->MainFileName());
    FProjectName = AFileName;
    SetDALPath(FProjectName);
    Project().SetHelpName(AFileName);
    DoSimpleNotification(QString());
    // Changed flags set while the project was built are cleared, so it starts unchanged with state
    // qzpsNew.
    Project().ClearChangedFlags();
    VCSEvalManuallyCheckOut(false);
    TidyXMLUpdate();
    HistoryEvaluateSettings();
    FProjectState = qzpsNew;
    return qzrcOk;
}

// The main source's file on the medium, and its file item.
void TQZXmlDAL::BindMainSource(const QString& AMainFileName)
{
    // Creates a file item for the bare main file name, marked as XML source. The main source then
    // points at that name with an empty path, at the project root.
    BaseXMLSource()->NewFile(ExtractFileNameEx(AMainFileName))->SetFileType(qzftXMLSource);
    TQZXMLSource* mainSource = Project().MainXMLSource();
    mainSource->SetFileName(ExtractFileNameEx(AMainFileName));
    mainSource->SetFilePath(QString());
}

TQZResultCode TQZXmlDAL::ProjectOpen(const QString& AFileName, TQZProjectOpenFlags OpenFlags,
                                     const QString& ARescueFileName)
{
    // The name and DAL path are set before the operation runs, so they stand even when the open
    // fails.
    FProjectName = AFileName;
    SetDALPath(FProjectName);
    bool rescueLoaded = false;
    const TQZResultCode result =
        RunOperation(QStringLiteral("ProjectOpen"), TQZStoreOperationScope::WithUpdate, [&] {
            // The scope guard runs on return or on a throw, so the base source always leaves the
            // open without modified marks.
            const auto clearModified = qScopeGuard([this] { BaseXMLSource()->ClearModifiedState(); });
            return OpenSteps(AFileName, OpenFlags, ARescueFileName, rescueLoaded);
        });
    if (result != qzrcOk && !ARescueFileName.isEmpty()) {
        // A failed open leaves the rescue copy where it is, for the next try.
        FRescueCopy.Forget();
    } else if (rescueLoaded) {
        // After the operation has ended, the rescue copy's changed states are reapplied and the
        // project is marked dirty with a notification, so the recovered work counts as unsaved.
        RescueCopyApplyChangedStates();
        FDirty = true;
        DoChangedNotification(true);
    }
    return result;
}

void TQZXmlDAL::KeepListings()
{
    // Remembered because an open replaces the medium and passes the setting on to the new one.
    FListingsKept = true;
    FMedium->KeepListings();
}

void TQZXmlDAL::DropListings()
{
    // The read-ahead is ended before the medium drops its listings.
    FListedFilesReadAhead.reset();
    FListingsKept = false;
    FMedium->DropListings();
}

TQZResultCode TQZXmlDAL::OpenSteps(const QString& AFileName, TQZProjectOpenFlags OpenFlags,
                                   const QString& ARescueFileName, bool& ARescueLoaded)
{
    // Every open starts from a writable state, with the old shadow copy and project gone.
    FReadOnly = false;
    FProjectOpenFlags = OpenFlags;
    ReleaseShadowCopy();
    Project().Clear();
    // The read-ahead is ended before the medium it reads from is replaced.
    FListedFilesReadAhead.reset();
    // The old medium is dropped now; if no new one can be made, the store keeps this empty one.
    FMedium = MakeEmptyStoreMedium(*this);
    std::unique_ptr<TQZStoreMedium> medium =
        MakeStoreMedium(*this, GetXmlProjectFileType(AFileName), AFileName);
    // No medium for the name's project type fails the open, with the name in the error.
    if (!medium) {
        SetError(QStringLiteral("Could not open project file %1.").arg(AFileName));
        return qzrcError;
    }
    FMedium = std::move(medium);
    if (FListingsKept)
        FMedium->KeepListings();
    // Dropbox is checked only for a writable open the user has not chosen to skip; the check may
    // add qzofReadOnly, which the steps below see.
    if (!FProjectOpenFlags.Contains(qzofReadOnly) && !VersionControlServices().SuppressDropboxWarning)
        CheckDropbox(AFileName);
    // The lock test may switch the flags to read-only, and in exclusive mode it can fail the open.
    if (!TestProjectFileLock(AFileName))
        return qzrcError;
    // The version-control state of a previous project is reset before it is read anew.
    FIsTFSVersioned = false;
    FIsSVNVersioned = false;
    FSvnURL.clear();
    FIsExternalVersionized = false;
    FExternalVcsCode.clear();
    // Only a folder project is bound to a provider, tried with Subversion when no provider is
    // active, and tested for Team Foundation Server. A failed provider binding fails the open.
    if (FMedium->FileType() == qzpftFileBased && FMedium->CanSupportVCS() && !BindVcsAtOpen())
        return qzrcError;
    if (FMedium->FileType() == qzpftFileBased && !VcsActive())
        SvnInitialize();
    if (FMedium->FileType() == qzpftFileBased)
        TFSReadVersionizedState();
    // When the medium cannot open as asked, the project goes on read-only, with the flags replaced
    // by qzofReadOnly alone.
    if (!FMedium->Open(FProjectOpenFlags.Contains(qzofReadOnly))) {
        FProjectOpenFlags = TQZProjectOpenFlags{qzofReadOnly};
        FReadOnly = true;
    }
    // A medium that reports an external tool gives its code to the store.
    if (const std::optional<QString> tool = FMedium->ExternalVersionControl()) {
        FIsExternalVersionized = true;
        FExternalVcsCode = *tool;
    }
    // A provider keeps the files read-only until they are checked out.
    if (FProjectOpenFlags.Contains(qzofReadOnly) || (FMedium->ProjectFileReadOnly() && !VcsActive()))
        FReadOnly = true;
    // A new shadow copy is made for each open, since ReleaseShadowCopy above dropped the old one.
    CreateShadowCopy();
    // A rescue copy is tried only when a name was given. A loaded one is reported as a warning
    // naming the project folder, and is flagged for ProjectOpen.
    if (!ARescueFileName.isEmpty() && RescueCopyTryLoad(ARescueFileName)) {
        DoLogMessageFmt(
            this, QZKindWarning,
            QStringLiteral("The project file \"%s\" was not saved correctly last time you exited."),
            {ProjectFolder()}, 0, 0);
        ARescueLoaded = true;
    }
    DoSimpleNotification(QStringLiteral("open project file ..."));
    const QString mainFileName = FMedium->MainFileName();
    std::unique_ptr<delphi::TStream> stream;
    // The main file is read through the store's own read path in qzrmVirtualized mode, which also
    // yields its checksum. A failure clears the project and fails the open.
    if (FileAccessRead(mainFileName, nullptr, FProjectOpenFlags, stream, FProjectFileCheckSum,
                       qzrmVirtualized) != qzrcOk) {
        SetError(QStringLiteral("Could not open project file %1.").arg(AFileName));
        Project().Clear();
        return qzrcError;
    }
    ApplyAccessMethods(Project().FileAccess());
    DoSimpleNotification(QStringLiteral("create shadow copy ..."));
    BindMainSource(mainFileName);
    // An incomplete or badly formed project raises here and leaves OpenSteps.
    ReadProjectXML(*stream);
    Project().ApplyRepository();
    DoSimpleNotification(QStringLiteral("done ..."));
    DoToolbarNotification(TQZNotifiyToolbarTypes{qzntbProject}, nullptr);
    VCSEvalManuallyCheckOut(false);
    // File modifications marked during the load are cleared, and the main file item takes the
    // checksum computed while it was read.
    Project().InternalClearFileMods();
    if (TQZFileItem* mainFile = Project().MainXMLSource()->SourceFile())
        mainFile->SetCheckSum(FProjectFileCheckSum);
    FinishOpen(AFileName);
    return qzrcOk;
}

void TQZXmlDAL::CheckDropbox(const QString& AFileName)
{
    // Not running, up to date, syncing or a sync problem lead to a warning. A pipe error, a file
    // not in Dropbox or any other status ends the check with nothing said.
    switch (VersionControlServices().DropboxStatus(AFileName)) {
    case dsNotRunning:
    case dsUpToDate:
    case dsSyncInProgress:
    case dsSyncProblem:
        break;
    default:
        return;
    }
    // A medium that need not be read-only under Dropbox only warns. Otherwise the warning says so
    // and qzofReadOnly is added before the lock test and the medium's open.
    if (!FMedium->ReadOnlyUnderDropbox()) {
        DoLogMessageFmt(
            this, QZKindWarning,
            QStringLiteral("The file \"%s\" is under control of Dropbox. This can cause consistency "
                           "problems."),
            {AFileName}, 0, 0);
        return;
    }
    DoLogMessageFmt(this, QZKindWarning,
                    QStringLiteral("The file \"%s\" is under control of Dropbox. This can cause consistency "
                                   "problems. To avoid them the project is opened read-only."),
                    {AFileName}, 0, 0);
    FProjectOpenFlags.Include(qzofReadOnly);
}

// Another instance that holds the project file exclusively makes it read-only, or fails
// an exclusive open. Without qzofExclusive the test takes no lock that another
// instance opening the project at the same moment could run into.
bool TQZXmlDAL::TestProjectFileLock(const QString& AFileName)
{
    const bool exclusive = FProjectOpenFlags.Contains(qzofExclusive);
    // A read-only open takes no lock; without exclusive mode it calls UnlockProjectFile.
    if (FProjectOpenFlags.Contains(qzofReadOnly)) {
        if (!exclusive)
            UnlockProjectFile();
        return true;
    }
    // For a writable open without exclusive mode, another holder's exclusive lock makes the flags
    // qzofReadOnly alone.
    if (!exclusive) {
        if (platform::filelock::isHeldExclusively(AFileName))
            FProjectOpenFlags = TQZProjectOpenFlags{qzofReadOnly};
        return true;
    }
    // A writable exclusive open must get the lock; otherwise the project is cleared and the open
    // fails, with the name in the error.
    if (LockProjectFile())
        return true;
    SetError(QStringLiteral("Project \"%1\" can not be opened in exclusive mode.").arg(AFileName));
    Project().Clear();
    return false;
}

void TQZXmlDAL::ReadProjectXML(delphi::TStream& AStream)
{
    TQZXmlProjectReader reader;
    Project().SetInProjectLoad(true);
    // The in-load flag is reset by the guard even when parsing raises.
    const auto loaded = qScopeGuard([this] { Project().SetInProjectLoad(false); });
    reader.SetProjectDescriptor(&Project());
    reader.SetXMLSource(Project().MainXMLSource());
    DoSimpleNotification(QStringLiteral("parse content ..."));
    // Parsing starts from position 0, wherever the stream was left.
    AStream.SetPosition(0);
    reader.ParseStream(AStream);
    // Modified marks are cleared before the well-formedness test, so they are cleared even when
    // that test raises.
    BaseXMLSource()->ClearModifiedState();
    // A project read only in part would be saved back in part.
    if (!reader.RootClosed())
        throw EQZXmlReaderException(QStringLiteral("The project file is incomplete or not well-formed."));
}

void TQZXmlDAL::FinishOpen(const QString& AFileName)
{
    Project().SetHelpName(AFileName);
    Project().LoadDefaultProperties(nullptr);
    Project().ProjectFiles().SortFiles();
    TidyXMLUpdate();
    HistoryEvaluateSettings();
    Project().PrepareSearchPath();
    Project().ClearChangedFlags();
    FProjectState = qzpsOpen;
    SetDirty(false);
    // Leftovers on the medium are removed only when the project is writable.
    if (!FReadOnly)
        FMedium->RemoveLeftovers();
    DoSimpleNotification(QString());
}

TQZResultCode TQZXmlDAL::ProjectClose()
{
    return RunOperation(QStringLiteral("ProjectClose"), TQZStoreOperationScope::OperationOnly,
                        [this] { return CloseSteps(); });
}

TQZResultCode TQZXmlDAL::CloseSteps()
{
    // The project file is locked only by an exclusive open, so only then is it unlocked.
    if (FProjectOpenFlags.Contains(qzofExclusive))
        UnlockProjectFile();
    // The shadow copy and the read-ahead go before the medium is replaced with an empty one.
    ReleaseShadowCopy();
    FListedFilesReadAhead.reset();
    FMedium = MakeEmptyStoreMedium(*this);
    // Unlocking undoes check-outs through the provider, so it runs before version control is
    // unbound below.
    UnlockAllFiles();
    FProjectName.clear();
    DoNotification(qzntProjectClosed, QString());
    UnbindVcsSystem(false);
    SvnUnbind();
    RescueCopyRemove();
    return qzrcOk;
}

// Long operations, progress and errors

void TQZXmlDAL::BeginLongDataOperation()
{
    // Begins do not nest: a second begin while one runs does nothing. With no shadow copy none
    // starts, so IsInLongDataOperation stays false.
    if (FLongOperation || !FShadowCopy)
        return;
    FLongOperation = std::make_unique<TQZLongDataOperation>(*this, *FShadowCopy);
}

void TQZXmlDAL::EndLongDataOperation()
{
    if (!FLongOperation)
        return;
    // Ended like an operation, but a success keeps the last error of the work inside.
    const std::unique_ptr<TQZLongDataOperation> operation = std::move(FLongOperation);
    try {
        operation->End();
    } catch (const std::exception& e) {
        FErrorHandler.False(e);
        ReportException(&e, QStringLiteral("EndLongDataOperation: "));
    }
}

void TQZXmlDAL::StartProgress(quint32 AMax, bool CanCancel)
{
    // A second start while progress runs is ignored, keeping the first maximum and count.
    if (FProgressActive)
        return;
    FProgressMax = AMax;
    FProgressCur = 0;
    DoStartLongOperation(this, CanCancel);
    FProgressActive = true;
}

void TQZXmlDAL::StepProgress(const QString& ATask, const QString& AInfo)
{
    // Ignored while no progress is active. Each step counts one up and reports the position
    // against the maximum, both cast to int.
    if (!FProgressActive)
        return;
    ++FProgressCur;
    bool proceed = true;
    DoShowProgressPos(this, ATask, AInfo, proceed, int(FProgressMax), int(FProgressCur));
}

void TQZXmlDAL::EndProgress()
{
    // DoEndLongOperation is called whatever the state; progress is then marked inactive, so the
    // next start takes effect.
    DoEndLongOperation(this);
    FProgressActive = false;
}

bool TQZXmlDAL::ReportException(const std::exception* E, const QString& APrefix)
{
    // Always answers false, so a caller can return it as its failure. With no exception the prefix
    // alone becomes the last error.
    if (!E) {
        SetError(APrefix);
        return false;
    }
    TQZErrorHandler record;
    record.ApplyFrom(*E);
    SetError(APrefix + record.ExceptionText);
    return false;
}

void TQZXmlDAL::BuildCompleteFileList(delphi::TStrings& AFiles, bool AFullPath)
{
    // Topic and baggage files, the sources' files and the two template files are gathered into one
    // list.
    Project().ProjectFiles().AssignFileList(AFiles, TQZProjectFileTypes{qzpftTopic, qzpftBaggage}, true);
    BaseXMLSource()->AddFilesToList(AFiles);
    AFiles.Add(kQZSchemaFile);
    AFiles.Add(kQZStyleSheetFile);
    for (int index = 0; index < AFiles.Count(); ++index) {
        // Each name turns to '\' separators, so 'topics/a.xml' becomes 'topics\a.xml'. With
        // AFullPath it is then put after the project folder and a trailing slash.
        QString name = AFiles.Strings(index).replace(u'/', u'\\');
        if (AFullPath)
            name = IncludeTrailingSlash(ProjectFolder()) + name;
        AFiles.Put(index, name);
    }
}

QString TQZXmlDAL::CompleteLocator(const QString& ALocator)
{
    // A locator of another media type, compared case-insensitively, comes back unchanged.
    if (FindDALClass(LocationMediaType(ALocator)).MediaType.compare(MediaType(), Qt::CaseInsensitive) != 0)
        return ALocator;
    // The prefix up to and including '::' is kept, and the rest is expanded against the project
    // file name. A locator 'X::rel' gives 'X::' plus 'rel' expanded; one without '::' is expanded
    // whole.
    const int separator = ALocator.indexOf(QStringLiteral("::"));
    const QString path = separator < 0 ? ALocator : ALocator.mid(separator + 2);
    const QString prefix = separator < 0 ? QString() : ALocator.left(separator + 2);
    return prefix + ExpandRelativePath(FProjectName, path);
}
