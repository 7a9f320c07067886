#pragma once

// The error contract of every project store:
// - A public operation answers with its result code (or its Boolean) and never lets an
//   exception reach its caller. RunOperation runs the operation's steps, catches what they
//   raise and reports it.
// - A failed operation says why in one record for every operation (create, open, save,
//   save-as, rescue copy): LastError holds the reason, the error handler the same failure.
//   An exception's reason is the operation's name, ": " and the exception's message.
// - An operation answers success only when every step of it succeeded. A step answers one
//   TQZStepResult (code and reason), and the first failed step is the operation's failure,
//   reported through ReportStepResult; no flag beside the result says that a step failed.
// - A helper answers true for success and false for failure, never the other way round.
// - Calling an operation that the concrete store does not fill raises EAbstractError: a
//   fault of the program, not of the operation.
//
// The error forms a library may use, one for each kind of call:
// - the data-abstraction layer: TQZResultCode with the reason as LastError (TQZStepResult
//   between the steps of an operation);
// - look-ups in platform/: std::optional, empty when there is nothing to find or read;
// - session commands: bool, with the reason reported to the user (or into the caller's
//   report) by the command itself.

#include "core/QZErrorHandler.h"
#include "core/QZStringList.h"
#include "core/QZSystemTypes.h"
#include "project/model/IQZProjectStore.h"
#include "project/model/QZSaveAsStatistics.h"
#include "project/model/QZVersionControlTypes.h"
#include "project/store/QZDALNotification.h"
#include "project/store/QZRuntimeEnvironment.h"
#include "project/store/QZStepResult.h"
#include "project/store/QZStoreOperationScope.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace delphi {
class TMemoryStream;
}

class IQZExternalAsyncHelper;
class TQZProjectDescriptor;
class TQZXMLSource;

// The base of every project store: the state a store keeps, notifications, the
// update bracket and modified state, the last-error text, the binding of the
// file-access hub to the store's handlers, and the history settings. A concrete
// store provides the static MediaType() and CanOpenLocation() and fills the
// operations whose base body raises EAbstractError.
class TQZDataAbstractionLayer : public IQZProjectStore
{
public:
    TQZDataAbstractionLayer();
    ~TQZDataAbstractionLayer() override;
    TQZDataAbstractionLayer(const TQZDataAbstractionLayer&) = delete;
    TQZDataAbstractionLayer& operator=(const TQZDataAbstractionLayer&) = delete;

    static bool CanOpenLocation(const QString& ALocation);

    TQZProjectDescriptor& Project() const override { return *FProject; }
    QString ProjectName() const override { return FProjectName; }
    QString ProjectPath() const { return GetProjectPath(); }
    const QString& LastError() const { return FLastError; }
    TQZDataAbstractionLayer* MasterDAL() override { return FMasterDAL ? FMasterDAL : this; }
    void SetMasterDAL(TQZDataAbstractionLayer* Value) override { FMasterDAL = Value; }
    TQZXMLSource* BaseXMLSource() const;
    bool IsSkin() const;
    bool IsRepository() const;
    // The concrete store adds its source-code-control binding.
    virtual bool IsVersioned() const { return IsSVNVersioned() || IsTFSVersioned(); }
    bool IsSVNVersioned() const { return GetIsSVNVersioned(); }
    bool IsTFSVersioned() const { return GetIsTFSVersioned(); }
    bool IsExternalVersionized() const { return GetIsExternalVersionized(); }
    QString ExternalVcsCode() const { return GetExternalVcsCode(); }
    const QString& DALPath() const override { return FDALPath; }
    void SetDALPath(const QString& Value) override { FDALPath = Value; }
    bool CopyMode() const { return FCopyMode; }
    void SetCopyMode(bool Value) { FCopyMode = Value; }
    qint32 TempFlag() const { return FTempFlag; }
    void SetTempFlag(qint32 Value) { FTempFlag = Value; }
    bool IsActiveProject() const { return FIsActiveProject; }
    void SetIsActiveProject(bool Value) { FIsActiveProject = Value; }
    TQZRuntimeEnvironment& RuntimeEnv() { return FRuntimeEnv; }
    TQZErrorHandler& ErrorHandler() { return FErrorHandler; }
    TQZSaveAsStatistics& SaveAsInfo() { return FSaveAsInfo; }
    const QByteArray& Password() const { return FPassword; }
    void SetPassword(const QByteArray& Value) { FPassword = Value; }
    // The caller's background-task helper for long steps; lent, not owned.
    IQZExternalAsyncHelper* ExternalAsyncHelper() const { return FExternalAsyncHelper; }
    void SetExternalAsyncHelper(IQZExternalAsyncHelper* Value) { FExternalAsyncHelper = Value; }
    bool TidyXML() const { return FTidyXML; }
    bool VCSManuallyCheckOut() const override { return FVCSManuallyCheckOut; }
    TQZProjectOpenFlags GetProjectOpenFlags() const override { return FProjectOpenFlags; }

    // IQZProjectStore
    TQZDataAbstractionLayer* DAL() override { return this; }
    // Binds the twelve handlers to the hub's events; always qzrcOk.
    TQZResultCode ApplyAccessMethods(IQZFileAccess& AAccess) override;
    // A child store shares this store's password and run-time settings.
    std::unique_ptr<IQZProjectStore> OpenStoreForLocation(const QString& ALocation,
                                                          TQZProjectOpenFlags AOpenFlags) override;

    // Update bracket: every outermost EndUpdate reports the dirty flag once.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    bool IsUpdating() const { return FUpdateCount > 0; }
    // A store operation or a long data operation is running (TQZStoreOperationScope).
    bool InOperation() const { return FOperationDepth > 0; }
    // Clears the dirty flags when no XML source and no file item is modified any more.
    void EvaluateModifiedState();

    // Notifications. A handler is one registration per instance and handler.
    void RegisterNotification(const void* AInstance, const TQZNotificationEvent& ANotifyProc,
                              TQZNotificationTypes AEventsFilter);
    void UnRegisterNotification(const void* AInstance, const TQZNotificationEvent& ANotifyProc);
    TQZDALNotificationCollection& Notifications() { return FNotifications; }
    // Newest registration first, then the master store's handlers with the same Sender.
    void HandleNotification(TQZDataAbstractionLayer* Sender, TQZNotificationType AType,
                            const TQZNotificationParams& AParams, TQZNotificationResult& AResult);
    // The senders return an empty result; what the handlers answer is dropped.
    TQZNotificationResult DoNotification(TQZNotificationType AType, const QString& AMessage);
    TQZNotificationResult DoSimpleNotification(const QString& AMessage);
    TQZNotificationResult DoProgressNotification(const QString& AMessage, qint32 APos, qint32 AMax);
    TQZNotificationResult DoToolbarNotification(TQZNotifiyToolbarTypes AToolbarInfo, void* AData);
    TQZNotificationResult DoMiniToolbarNotification(TQZMiniToolbarAction AMiniToolbarAction, void* AData);
    TQZNotificationResult DoChangedNotification(bool AChanged);

    // The property of a dotted name through the descriptor; null when absent. With
    // CanCreate a missing one is added and the data class set to ADataClass.
    IQZPropertyItem* ProjectProperty(const QString& AName) const;
    IQZPropertyItem* ProjectProperty(const QString& AName, bool CanCreate, TQZDataClass ADataClass);
    QString ProjectGetPropertyString(const QString& AName) const;
    // An empty value removes the property.
    void ProjectSetPropertyString(const QString& AName, const QString& Value);
    // Named values of the property item at APath; the root for an empty path on writing.
    QString ProjectGetPropertyStringEx(const QString& APath, const QString& AName) const;
    void ProjectSetPropertyStringEx(const QString& APath, const QString& AName, const QString& Value);
    // Adds the property when needed and sets it to its default, marking its source modified.
    void ProjectSetPropertyDefault(const QString& AName);

    // History and tidy settings, read from the project's config values.
    void TidyXMLUpdate();
    void HistoryEvaluateSettings();
    bool HistoryActive() const;
    bool HistoryKeepDeletedFiles() const { return FHistoryKeepDeletedFiles; }
    qint32 HistoryMaxCount() const { return FHistoryFileCount; }
    bool CreateHistoryFiles() const { return FCreateHistoryFiles; }

    // The chain of project files from the outermost master down to this store.
    bool DALPathContains(const QString& AHRef) const override;
    void RefreshDALPath(const TQZDataAbstractionLayer* AParentDAL);

    // Projects this store has locked; sorted, duplicates ignored.
    void AddLockedProject(const QString& AFileName);
    bool IsLockedProject(const QString& AFileName) const;
    void RemoveLockedProject(const QString& AFileName);

    // Stored files through the descriptor; out-parameters are cleared first.
    TQZResultCode FileCreate(const QString& AFileName, IQZFile*& AFile);
    // qzrcError for an empty name; an unknown name gets a new file item.
    TQZResultCode FileGet(const QString& AFileName, IQZFile*& AFile);
    TQZResultCode FileGetExisting(const QString& AFileName, IQZFile*& AFile);
    TQZResultCode FileCheckout(const QString&) { return qzrcOk; }
    void FileModify(const QString& AFileName);
    TQZResultCode FileDelete(const QString& AFileName);
    TQZResultCode FileRename(const QString& AOldFileName, const QString& ANewFileName);
    TQZResultCode FileSetCase(const QString& AFileName);
    void UpdateProjectFileList();
    TQZResultCode ReadBaggageFileStream(const QString& AFileName, std::unique_ptr<delphi::TStream>& AStream);
    TQZResultCode ExtractBaggageFileToStream(const QString& AFileName, delphi::TStream& AStream);
    TQZResultCode ExtractBaggageFileItem(const QString& AFileName, IQZFile*& AItem);
    // Every topic and baggage file into the same names of ADestDAL.
    TQZResultCode CopyFilesTo(TQZDataAbstractionLayer& ADestDAL);
    // Deletes a file that a topic or baggage entry of this project holds.
    TQZResultCode DeleteProjectFile(const QString& AFileName);

    // File-access handlers; the hub's events call them.
    virtual TQZResultCode FileAccessRead(const QString& AFileName, IQZFile* AFile,
                                         TQZProjectOpenFlags OpenFlags,
                                         std::unique_ptr<delphi::TStream>& AStream, quint32& AFileCheckSum,
                                         TQZAccessReadMode AMode);
    virtual bool FileAccessExists(const QString& AFileName);
    virtual TQZResultCode FileAccessWrite(IQZFile* AFile, delphi::TStream& AStream,
                                          delphi::TDateTime AModified);
    virtual delphi::Variant FileAccessFileInfo(IQZFile* AFile, TQZFileInfoType AInfo);
    virtual TQZResultCode FileAccessDelete(IQZFile* AFile);
    virtual TQZResultCode FileAccessCommit(IQZFile* AFile, TQZAccessCommitOptions Options);
    virtual TQZResultCode FileAccessRevert(IQZFile* AFile);
    virtual TQZResultCode FileAccessRename(const QString& AOldFileName, const QString& ANewFileName);
    virtual TQZResultCode FileAccessProperties(const QString& AFileName, TQZFileProperties& AProperties);
    virtual TQZResultCode FileAccessReadList(const QString& AFileName, TQZStringList& AList);
    virtual TQZResultCode FileAccessSetLockState(const QString& AFileName, TQZFileLockState ALockState);
    // The base passes every notification but qzntXMLSourceChanged to HandleNotification.
    virtual TQZNotificationResult FileAccessNotification(TQZNotificationType AType,
                                                         const TQZNotificationParams& AParams);
    // The file straight from the medium; false with the reason as last error.
    virtual bool FileAccessReadRaw(const QString& AFileName, std::unique_ptr<delphi::TMemoryStream>& AStream);

    // Project lifecycle, filled by the concrete store.
    virtual TQZResultCode ProjectCreate(const QString& AFileName, TQZProjectOpenFlags OpenFlags);
    virtual TQZResultCode ProjectOpen(const QString& AFileName, TQZProjectOpenFlags OpenFlags,
                                      const QString& ARescueFileName);
    virtual TQZResultCode ProjectSave(bool Recursive);
    virtual TQZResultCode ProjectSaveAs(const QString& AFileName, bool AsBackup,
                                        TQZXmlProjectFileType AFileType);
    TQZResultCode ProjectClose() override;
    virtual TQZResultCode ProjectCreateRescueCopy(const QString& AFileName, bool TryReadAllFiles);
    virtual TQZResultCode ProjectFlushTopics();
    virtual TQZResultCode ProjectReread(bool WithNamespaces);
    virtual bool ProjectLock(bool WithNamespaces);
    virtual bool ProjectUnlock(bool WithNamespaces);
    virtual bool ProjectIsLocked();
    virtual bool ProjectExternalChanged(bool WithNamespaces);
    virtual TQZProjectState ProjectState();
    void ProjectModify(bool Value) override;
    virtual bool ProjectDirty();
    virtual bool ProjectDirtyNeedBackup();
    virtual bool ProjectOrMergedDirty();
    bool ProjectCanModify() const override;
    virtual TQZResultCode TransactionStart();
    virtual TQZResultCode TransactionCommit();
    virtual TQZResultCode TransactionRollback();
    virtual void BeginLongDataOperation();
    virtual void EndLongDataOperation();
    virtual bool IsInLongDataOperation();
    // The concrete store assigns the last-error text.
    virtual void SetError(const QString& AErrorText);
    bool SupportsVCS() override;
    virtual bool CanSupportVCS();
    QString CompleteLocator(const QString& ALocator) override;

    // Version control; the base has none active.
    virtual TQZResultCode VCSOperation(const QString& AFileName, TQZVCSOperation Operation);
    TQZSCCQueryStatus VCSStatus(const QString& AFileName) override;
    virtual void VCSClearStatus(const QString& AFileName);
    virtual TQZResultCode VCSBeginOperation();
    virtual TQZResultCode VCSEndOperation();
    virtual bool VCSInOperation();
    virtual void VCSSetPathList();

    // Subversion; the concrete store fills these.
    virtual void SvnUpdateProject();
    virtual void SvnCheckoutProject();
    virtual void SvnCommitProject();
    virtual void SvnStartMessages(bool AShowImmediate);
    virtual void SvnEndMessages();
    virtual void SvnShowMessage(const QString& AMessage);
    virtual QString SvnGetURL();
    bool SvnIsOnline() override;
    virtual void SvnUnbind();
    virtual void SvnInitialize();
    // The base knows no working copy: svnStatusNone.
    TQZSvnFileStatus SvnStatus(const QString& PathName) override;
    virtual void SvnBuildStatusItems();

    // Team Foundation Server; the concrete store fills these but TFSFileStatus.
    bool TFSIsOnline() override;
    TQZTFSChangeTypes TFSFileStatus(const QString& AFileName) override;
    virtual QString TFSGetURI();
    virtual QString TFSGetCollection();
    virtual QString HistoryBasePath();

protected:
    virtual QString GetProjectPath() const;
    virtual bool GetIsSVNVersioned() const { return false; }
    virtual bool GetIsTFSVersioned() const { return false; }
    virtual bool GetIsExternalVersionized() const { return false; }
    virtual QString GetExternalVcsCode() const { return QString(); }

    // Runs a public operation inside a TQZStoreOperationScope, after clearing the last
    // error and the error handler: an exception becomes qzrcError with the last error
    // "AOperation: " and its message; a failure that left no reason gets one.
    TQZResultCode RunOperation(const QString& AOperation, TQZStoreOperationScope::TBracket ABracket,
                               const std::function<TQZResultCode()>& ASteps);
    // For the steps RunOperation runs: a failed step's reason becomes the last error, and
    // RunOperation records the same failure in the error handler.
    TQZResultCode ReportStepResult(const TQZStepResult& AResult);

    TQZErrorHandler FErrorHandler;
    TQZProjectState FProjectState = qzpsUndefined;
    QString FLastError;
    QString FProjectName;
    TQZProjectOpenFlags FProjectOpenFlags;
    bool FDirty = false;
    bool FDirtyNeedBackup = false;
    bool FIsSVNVersioned = false;
    bool FIsTFSVersioned = false;
    bool FVCSManuallyCheckOut = false;

private:
    friend class TQZStoreOperationScope;

    bool AnySourceModified(const TQZXMLSource& ASource) const;
    bool AnyFileItemModified() const;
    QString ConfigValue(const QString& AName, const QString& ADefault) const;

    std::unique_ptr<TQZProjectDescriptor> FProject;
    TQZDALNotificationCollection FNotifications;
    TQZDataAbstractionLayer* FMasterDAL = nullptr;
    TQZRuntimeEnvironment FRuntimeEnv;
    bool FCopyMode = false;
    qint32 FTempFlag = 0;
    int FUpdateCount = 0;
    int FOperationDepth = 0;
    bool FIsActiveProject = false;
    QString FDALPath;
    QByteArray FPassword;
    IQZExternalAsyncHelper* FExternalAsyncHelper = nullptr;
    bool FTidyXML = false;
    bool FCreateHistoryFiles = false;
    qint32 FHistoryFileCount = 0;
    bool FHistoryKeepDeletedFiles = false;
    std::unique_ptr<TQZStringList> FLockedProjects;
    TQZSaveAsStatistics FSaveAsInfo;
};

// The number of stores alive in the process.
int LiveDALCount();
