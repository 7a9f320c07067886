#pragma once

#include "core/QZSet.h"
#include "core/QZStringList.h"
#include "core/QZTimer.h"
#include "platform/filelock/FileLock.h"
#include "project/store/IQZSvnClient.h"
#include "project/store/IQZTFSClient.h"
#include "project/store/IQZVcsProvider.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/store/QZRescueCopy.h"
#include "project/store/QZStepResult.h"
#include "project/store/QZStoredFileLocks.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TQZZipArchive;
class TQZXMLSource;
class TQZFileItem;
class TQZMediumBatch;
class TQZStoreMedium;
class TQZLongDataOperation;
struct TQZSaveAsRun;

// Names of the files the store keeps beside the project's own.
inline const QString kQZSchemaFile = QStringLiteral("helpproject.xsd");
inline const QString kQZStyleSheetFile = QStringLiteral("helpproject.xsl");
inline const QString kQZArchiveProjectFile = QStringLiteral("project.qzxp");
inline const QString kQZHistoryFolder = QStringLiteral("__history");

enum TQZRescueTimerAction
{
    rtaWriteProjectXML,
    rtaSaveShadowCopy
};
using TQZRescueTimerActions = TQZSet<TQZRescueTimerAction, 2>;

// The store of projects on the file system: a folder project (".qzxp" beside
// its folders) or a compressed project (one ".qzxz" archive), each kept by its
// medium (TQZStoreMedium). Every change waits in the shadow copy, an in-memory
// archive that the rescue timer also writes to a rescue copy, until a save
// brings it to the medium.
class TQZXmlDAL : public TQZDataAbstractionLayer
{
public:
    TQZXmlDAL();
    ~TQZXmlDAL() override;

    static QString MediaType() { return QStringLiteral("FILE"); }
    static bool CanOpenLocation(const QString& ALocation);
    static void Register();

    TQZXmlProjectFileType FileType() const;
    bool ReadOnly() const { return FReadOnly; }
    const QString& RescueCopyFileNameValue() const { return FRescueCopy.FileName(); }

    // Project lifecycle.
    TQZResultCode ProjectCreate(const QString& AFileName, TQZProjectOpenFlags OpenFlags) override;
    TQZResultCode ProjectOpen(const QString& AFileName, TQZProjectOpenFlags OpenFlags,
                              const QString& ARescueFileName) override;
    TQZResultCode ProjectSave(bool Recursive) override;
    TQZResultCode ProjectSaveAs(const QString& AFileName, bool AsBackup,
                                TQZXmlProjectFileType AFileType) override;
    TQZResultCode ProjectClose() override;
    TQZResultCode ProjectCreateRescueCopy(const QString& AFileName, bool TryReadAllFiles) override;
    TQZResultCode ProjectFlushTopics() override;
    TQZResultCode ProjectReread(bool WithNamespaces) override;
    bool ProjectExternalChanged(bool WithNamespaces) override;
    TQZProjectState ProjectState() override { return FProjectState; }
    void ProjectModify(bool Value) override;
    bool ProjectDirty() override { return FDirty; }
    bool ProjectDirtyNeedBackup() override { return FDirtyNeedBackup; }
    bool ProjectOrMergedDirty() override;
    bool ProjectCanModify() const override;
    TQZResultCode TransactionStart() override { return qzrcOk; }
    TQZResultCode TransactionCommit() override { return qzrcOk; }
    TQZResultCode TransactionRollback() override { return qzrcOk; }
    void BeginLongDataOperation() override;
    void EndLongDataOperation() override;
    bool IsInLongDataOperation() override { return FLongOperation != nullptr; }
    void SetError(const QString& AErrorText) override { FLastError = AErrorText; }
    bool SupportsVCS() override;
    bool CanSupportVCS() override;
    bool IsVersioned() const override { return TQZDataAbstractionLayer::IsVersioned() || VcsActive(); }

    // Version control through a source-code-control provider. Names are stored names
    // relative to the project folder; the provider gets them as full names.
    // The settings of "VersionControlSystem" from the descriptor; true when provider,
    // server and project are named.
    bool ReadVcsSystemParameters();
    // True when nothing is to be bound or the binding stands; false with the reason as last error.
    bool BindVcsSystem(const QString& AUserDirectory);
    // Forgets the project's version-control binding; with RemoveConfigEntries the settings of
    // "VersionControlSystem" are emptied too, so a copy starts unbound.
    void UnbindVcsSystem(bool RemoveConfigEntries);
    bool VcsActive() const { return FVCSProject != nullptr; }
    // Puts every file of the project under control in one call.
    bool VcsPushAllFiles();
    // Gets the latest versions of the listed folders.
    void VcsRefreshFiles();
    const QString& VCSProviderName() const { return FVCSProviderName; }
    // Settings given from outside; when there are any they replace those of the project file.
    TQZStringList& ProjectVars() { return FProjectVars; }
    TQZResultCode VCSOperation(const QString& AFileName, TQZVCSOperation Operation) override;
    TQZSCCQueryStatus VCSStatus(const QString& AFileName) override;
    void VCSClearStatus(const QString& AFileName) override;
    TQZResultCode VCSBeginOperation() override;
    TQZResultCode VCSEndOperation() override;
    bool VCSInOperation() override;
    void VCSSetPathList() override;
    TQZProviderVendor VCSGetVendor() const;
    // Manual check-out follows the project's "VCSMANUALLYCHECKOUT"; with ARefreshUI the
    // project toolbar hears of it.
    void VCSEvalManuallyCheckOut(bool ARefreshUI);
    // The version-control step of a commit after the file was written: check-in or add.
    TQZResultCode VcsCommitWritten(IQZFile& AFile, const QString& AFullName);
    // The version-control step of a commit of a deleted file: removal.
    TQZResultCode VcsCommitDeleted(const QString& AFullName);
    // Subversion, only while the process-wide support switch is on; with it off no client is
    // made and the project counts as unversioned. A folder project is tested at open.
    void SvnUpdateProject() override;
    void SvnCheckoutProject() override;
    void SvnCommitProject() override;
    void SvnStartMessages(bool AShowImmediate) override;
    void SvnEndMessages() override;
    void SvnShowMessage(const QString& AMessage) override;
    QString SvnGetURL() override;
    bool SvnIsOnline() override { return IsSVNVersioned(); }
    void SvnUnbind() override;
    void SvnInitialize() override;
    // The state of a stored file by its name relative to the project folder (or its full
    // name); svnStatusNormal for a file the working copy does not list.
    TQZSvnFileStatus SvnStatus(const QString& PathName) override;
    void SvnBuildStatusItems() override;
    // Team Foundation Server: a bound folder project records its pending changes offline in
    // the folder's file cache. Names are stored names relative to the project folder (or
    // full names).
    bool TFSIsOnline() override { return FIsTFSVersioned; }
    TQZTFSChangeTypes TFSFileStatus(const QString& AFileName) override;
    QString TFSGetURI() override;
    QString TFSGetCollection() override;
    // The client while the project is TFS-versioned, else null.
    IQZTFSClient* TFSClient() const { return FIsTFSVersioned ? FTFSClient.get() : nullptr; }
    // Whether the project folder is bound, read at every folder-project open.
    void TFSReadVersionizedState();
    QString CompleteLocator(const QString& ALocator) override;
    void SetDirty(bool AChanged);
    void SetDirtyNeedBackup(bool Value) { FDirtyNeedBackup = Value; }
    void BuildCompleteFileList(delphi::TStrings& AFiles, bool AFullPath);

    // Stored files.
    TQZResultCode FileAccessRead(const QString& AFileName, IQZFile* AFile, TQZProjectOpenFlags OpenFlags,
                                 std::unique_ptr<delphi::TStream>& AStream, quint32& AFileCheckSum,
                                 TQZAccessReadMode AMode) override;
    bool FileAccessExists(const QString& AFileName) override;
    TQZResultCode FileAccessWrite(IQZFile* AFile, delphi::TStream& AStream,
                                  delphi::TDateTime AModified) override;
    delphi::Variant FileAccessFileInfo(IQZFile* AFile, TQZFileInfoType AInfo) override;
    TQZResultCode FileAccessDelete(IQZFile* AFile) override;
    TQZResultCode FileAccessCommit(IQZFile* AFile, TQZAccessCommitOptions Options) override;
    TQZResultCode FileAccessRevert(IQZFile* AFile) override;
    TQZResultCode FileAccessRename(const QString& AOldFileName, const QString& ANewFileName) override;
    TQZResultCode FileAccessProperties(const QString& AFileName, TQZFileProperties& AProperties) override;
    TQZResultCode FileAccessReadList(const QString& AFileName, TQZStringList& AList) override;
    std::unique_ptr<TQZReadAheadScope> ReadAhead(const QStringList& AFileNames) override;
    // From the next open until DropListings each folder of the project is listed from the
    // disk once, for an open and the steps after it that list the same folders again.
    void KeepListings();
    void DropListings();
    // Reads the project's topic and baggage files ahead, topics first, each in the order
    // the project lists them, for the steps after an open that read them in that order;
    // until DropListings. The names come from the kept listings, where kept.
    void ReadListedFilesAhead();
    TQZResultCode FileAccessSetLockState(const QString& AFileName, TQZFileLockState ALockState) override;
    TQZNotificationResult FileAccessNotification(TQZNotificationType AType,
                                                 const TQZNotificationParams& AParams) override;
    bool FileAccessReadRaw(const QString& AFileName,
                           std::unique_ptr<delphi::TMemoryStream>& AStream) override;
    // 0 when it cannot be computed, with the reason as last error.
    quint32 FileCheckSum(const QString& AFullName);
    // False with the reason as last error.
    bool FileCanWrite(IQZFile* AFile);
    bool FileLockedByOther(const QString& AFileName);

    // Locks.
    bool ProjectLock(bool WithNamespaces) override;
    bool ProjectUnlock(bool WithNamespaces) override;
    bool ProjectIsLocked() override { return FLockCount > 0; }
    bool LockProjectFile();
    bool UnlockProjectFile();
    bool LockStoredFile(const QString& AFullName, bool IsProjectFile);
    bool UnlockStoredFile(const QString& AFullName, int Action, bool IsProjectFile);
    // Each file is unlocked with its check-out undone, but for one whose check-in after a save
    // failed.
    void UnlockAllFiles();
    bool FileInLockList(const QString& AName) const { return FFileLocks.Contains(AName); }

    // History copies.
    QString HistoryBasePath() override;
    TQZResultCode HistoryGetFileList(const QString& AFileName, TQZStringList& AList);
    bool HistoryForFileExists(const QString& AFileName);
    TQZResultCode HistoryGetCompleteFileList(TQZStringList& AList);
    int HistoryGetCompleteFileCount();
    TQZResultCode HistoryGetFile(const QString& AFileName, std::unique_ptr<delphi::TMemoryStream>& AStream);
    TQZResultCode HistoryRemoveFile(const QString& AFileName);
    TQZResultCode HistoryRemove();

    // Rescue copies.
    QString RescueCopyFileName(const QString& AGivenFileName = QString());
    bool RescueCopyExists() const { return FRescueCopy.Exists(); }
    void RescueCopyCreate();
    void RescueCopyRemove();
    void RescueCopyLock() { FRescueCopy.Lock(); }
    void RescueCopyUnlock() { FRescueCopy.Unlock(); }
    void RescueCopyWriteRegistry() { FRescueCopy.WriteRegistry(FProjectName); }
    void RescueCopyClearRegistry() { FRescueCopy.ClearRegistry(); }
    void RescueCopyStartAction(TQZRescueTimerAction AAction);
    void RescueCopyOnTimer();
    bool RescueCopyTryLoad(const QString& ARescueFileName);
    void RescueCopyApplyChangedStates();
    void RescueCopyApplyXMLModifiedStates();
    static QString RescueCopyChecksumName(const QString& AFileName);
    // The per-user folder of rescue copies; tests move it.
    static QString RescueCopyFolder() { return TQZRescueCopy::Folder(); }
    static void SetRescueCopyFolder(const QString& AFolder) { TQZRescueCopy::SetFolder(AFolder); }

    // The name of a stored file as it stands in an archive: with "/".
    static QString EntryName(const QString& AFileName);

protected:
    QString GetProjectPath() const override;
    bool GetIsSVNVersioned() const override;
    bool GetIsTFSVersioned() const override { return FIsTFSVersioned; }
    bool GetIsExternalVersionized() const override { return FIsExternalVersionized; }
    QString GetExternalVcsCode() const override { return FExternalVcsCode; }

private:
    // The stores of the merged child projects that are open, in order.
    std::vector<TQZDataAbstractionLayer*> OpenChildStores() const;
    void SetNamespacePaths(const QString& ANewProjectPath);
    QString ProjectFolder() const;

    // Creating, opening and closing.
    TQZResultCode CreateSteps(const QString& AFileName, TQZProjectOpenFlags OpenFlags);
    TQZResultCode OpenSteps(const QString& AFileName, TQZProjectOpenFlags OpenFlags,
                            const QString& ARescueFileName, bool& ARescueLoaded);
    void BindMainSource(const QString& AMainFileName);
    void CheckDropbox(const QString& AFileName);
    bool TestProjectFileLock(const QString& AFileName);
    void ReadProjectXML(delphi::TStream& AStream);
    void FinishOpen(const QString& AFileName);
    void RemoveLeftoversUnderLock();
    TQZResultCode CloseSteps();
    // The version-control settings at open: from ProjectVars, else from the project file.
    void ReadVcsSettings();
    // Binds version control at open; false with the reason as last error.
    bool BindVcsAtOpen();
    QString VcsFullName(const QString& AFileName) const;
    // Manual check-out leaves the file to the user unless it is a project file.
    bool VcsDrivesFile(bool IsProjectFile) const { return IsProjectFile || !FVCSManuallyCheckOut; }
    bool VcsCheckOut(const QString& AFullName, bool IsProjectFile);
    bool VcsAfterUnlock(const QString& AFullName, int Action, bool IsProjectFile);
    bool VcsLockedByOther(const QString& AFileName);
    bool ProviderFailed(const QString& AError);
    void ForgetVcsInfo(const QString& AFullName);
    // The client, made on first use; null while Subversion support is off.
    IQZSvnClient* SvnClient();
    // Versioned when the project folder is in a working copy with a repository address.
    void SvnTestFolder();
    // Runs a project-wide step, after the server check when asked: a cancelled step ends
    // quietly, an unavailable server or a failure is a warning to the user.
    void SvnRun(bool ACheckServer, const std::function<void(IQZSvnClient&)>& AStep);
    QString SvnServerName(IQZSvnClient& AClient);
    std::optional<int> SvnItemKind(const QString& AFileName);
    // The Subversion steps of a commit: a new file is scheduled for adding, a deleted one for
    // deletion (only reverted when it was just scheduled for adding).
    void SvnCommitWritten(const QString& AFullName);
    void SvnCommitDeleted(const QString& AFullName);
    QString TFSRelativeName(const QString& AFileName) const;
    // The pending changes of a commit and the cache that keeps them after a save's flush.
    void TFSCommitWritten(const QString& AFullName);
    void TFSCommitDeleted(const QString& AFullName);
    void TFSSaveFileCache();

    // Saving.
    TQZResultCode SaveProject();
    TQZResultCode WriteSourceTree(TQZXMLSource* ASource, bool IsMainSource);
    // False on failure, with the reason as last error.
    bool FlushProjectFiles();
    // Writes the two template files into this project's file items; false when one fails.
    // A save marks them as project files and locks them first.
    bool WriteTemplates(const QString& AProjectFileName, bool AsProjectFiles);
    TQZResultCode CommitAllModified();
    void ClearSavedState();
    void RelockProjectFile();
    // Ends the batch; a medium that cannot take it fails with its reason.
    TQZStepResult EndBatch(std::unique_ptr<TQZMediumBatch> ABatch);

    // Progress and errors.
    void StartProgress(quint32 AMax, bool CanCancel);
    void StepProgress(const QString& ATask, const QString& AInfo);
    void EndProgress();
    bool ReportException(const std::exception* E, const QString& APrefix);

    // Shadow copy.
    void CreateShadowCopy();
    void ReleaseShadowCopy();
    // The name of a source's file relative to the project, with "/".
    static QString SourceEntryName(const TQZXMLSource& ASource);
    TQZFileItem* EnvironmentFile(const QString& AFileName) const;
    // Some file item of the project is marked deleted.
    bool HasDeletedFiles() const;

    // Lock file.
    bool CreateLockFile(bool WithNamespaces);
    bool RemoveLockFile(bool WithNamespaces);

    // Rescue copies.
    QStringList ShadowCopyEntries() const;
    TQZResultCode WriteModifiedSources(TQZXMLSource* ASource, bool IsMainSource);
    void WriteSourcesToArchive(TQZXMLSource* ASource, bool IsMainSource, TQZZipArchive& AArchive);
    void RescueTimerRound();

    // Save as: each step answers its result; the first failure is the save-as's.
    TQZStepResult SaveAsSteps(const QString& AFileName, bool AsBackup, TQZXmlProjectFileType AFileType);
    TQZStepResult CreateSaveAsTarget(TQZSaveAsRun& ARun, TQZXmlProjectFileType AFileType);
    TQZStepResult CopyToSaveAsTarget(TQZSaveAsRun& ARun);
    TQZStepResult WriteSaveAsTemplates(const TQZSaveAsRun& ARun);
    void ListSaveAsFiles(TQZSaveAsRun& ARun);
    TQZStepResult CopySaveAsFiles(TQZSaveAsRun& ARun);
    void StoreSaveAsErrorState(const QStringList& AErrorTexts);
    void MoveToSaveAsTarget(const QString& AFileName, std::unique_ptr<TQZStoreMedium> ATarget,
                            bool AListingFailed);
    // The moved project binds its version control in its new folder.
    bool BindSaveAsTarget();
    TQZStepResult WriteSourcesToTarget(TQZXMLSource* ASource, bool IsMainSource, TQZStoreMedium& ATarget);

    std::unique_ptr<TQZStoreMedium> FMedium;
    std::unique_ptr<TQZZipArchive> FShadowCopy;
    std::unique_ptr<TQZLongDataOperation> FLongOperation;
    bool FReadOnly = false;
    bool FListingsKept = false;
    // Declared after the medium, whose read-ahead it ends.
    std::unique_ptr<TQZReadAheadScope> FListedFilesReadAhead;
    qint32 FLockCount = 0;
    QString FLockFileName;
    platform::filelock::LockHandle FLockHandle;
    platform::filelock::LockHandle FLockHandleEx;
    TQZStoredFileLocks FFileLocks;
    TQZTimer FRescueTimer;
    TQZRescueTimerActions FRescueTimerActions;
    TQZRescueCopy FRescueCopy;
    std::unique_ptr<IQZVcsProvider> FVCSProvider;
    // Owned by the provider; bound means version control is active.
    IQZVcsProject* FVCSProject = nullptr;
    QString FVCSProviderName;
    QString FVCSServer;
    QString FVCSProjectName;
    QString FVCSLocalDir;
    QString FVCSUserName;
    // Folders to refresh from version control, one per line.
    QString FVCSTempPaths;
    TQZStringList FProjectVars;
    // Full names, case-folded, that a save wrote but must not check in.
    QSet<QString> FCheckInExceptions;
    // Full names, case-folded, whose check-in after a save failed: they stay checked out with
    // the saved work, which an undo of the check-out would replace with the server's copy.
    QSet<QString> FCheckInFailed;
    std::unique_ptr<IQZSvnClient> FSvnClient;
    std::unique_ptr<IQZTFSClient> FTFSClient;
    // The repository address of the working copy the project folder is in.
    QString FSvnURL;
    bool FIsExternalVersionized = false;
    QString FExternalVcsCode;
    bool FProgressActive = false;
    quint32 FProgressMax = 0;
    quint32 FProgressCur = 0;
    quint32 FProjectFileCheckSum = 0;
    bool FSaveAsMode = false;
};
