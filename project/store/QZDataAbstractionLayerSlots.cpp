/*
 * Gives the base bodies of the store's overridable operations. Most raise EAbstractError with the
 * operation's name through abstractError, so a concrete store that calls an operation it did not
 * fill gets an exception instead of a result code. ApplyAccessMethods routes each hub event
 * through a lambda to the virtual handler, so the concrete store's override answers. The
 * version-control and status queries give fixed answers, so a store without version control need
 * not fill them.
 */
#include "project/store/QZDataAbstractionLayer.h"
#include "project/store/QZStoreExceptions.h"

#include "core/delphi/MemoryStream.h"

// The operations a concrete store fills, and the base's answers where it has one.

namespace {

const QString kVCSNotActive = QStringLiteral("Version Control System is not active.");

// Marked noreturn so every body below can end in this call without a return value; the exception's
// message is only the operation's name.
[[noreturn]] void abstractError(const char* AOperation)
{
    throw EAbstractError(QString::fromLatin1(AOperation));
}

} // namespace

TQZResultCode TQZDataAbstractionLayer::ApplyAccessMethods(IQZFileAccess& AAccess)
{
    // Each lambda captures the raw this pointer, so the bindings must not outlive this store; the
    // virtual call inside lands in the concrete store's override.
    AAccess.SetOnFileAccessRead(
        [this](const QString& AFileName, IQZFile* AFile, TQZProjectOpenFlags OpenFlags,
               std::unique_ptr<delphi::TStream>& AStream, quint32& AFileCheckSum, TQZAccessReadMode AMode) {
            return FileAccessRead(AFileName, AFile, OpenFlags, AStream, AFileCheckSum, AMode);
        });
    AAccess.SetOnFileAccessExists([this](const QString& AFileName) { return FileAccessExists(AFileName); });
    AAccess.SetOnFileAccessWrite(
        [this](IQZFile* AFile, delphi::TStream& AStream, delphi::TDateTime AModified) {
            return FileAccessWrite(AFile, AStream, AModified);
        });
    AAccess.SetOnFileAccessFileInfo(
        [this](IQZFile* AFile, TQZFileInfoType AInfo) { return FileAccessFileInfo(AFile, AInfo); });
    AAccess.SetOnFileAccessDelete([this](IQZFile* AFile) { return FileAccessDelete(AFile); });
    AAccess.SetOnFileAccessCommit(
        [this](IQZFile* AFile, TQZAccessCommitOptions Options) { return FileAccessCommit(AFile, Options); });
    AAccess.SetOnFileAccessRename([this](const QString& AOldFileName, const QString& ANewFileName) {
        return FileAccessRename(AOldFileName, ANewFileName);
    });
    AAccess.SetOnFileAccessRevert([this](IQZFile* AFile) { return FileAccessRevert(AFile); });
    AAccess.SetOnFileAccessProperties([this](const QString& AFileName, TQZFileProperties& AProperties) {
        return FileAccessProperties(AFileName, AProperties);
    });
    AAccess.SetOnFileAccessReadList([this](const QString& AFileName, TQZStringList& AList) {
        return FileAccessReadList(AFileName, AList);
    });
    AAccess.SetOnFileAccessSetLockState([this](const QString& AFileName, TQZFileLockState ALockState) {
        return FileAccessSetLockState(AFileName, ALockState);
    });
    AAccess.SetOnFileNotification([this](TQZNotificationType AType, const TQZNotificationParams& AParams) {
        return FileAccessNotification(AType, AParams);
    });
    return qzrcOk;
}

TQZResultCode TQZDataAbstractionLayer::FileAccessRead(const QString&, IQZFile*, TQZProjectOpenFlags,
                                                      std::unique_ptr<delphi::TStream>&, quint32&,
                                                      TQZAccessReadMode)
{
    // The base cannot read from any medium; every read the hub forwards raises until a concrete
    // store overrides this.
    abstractError("FileAccessRead");
}

bool TQZDataAbstractionLayer::FileAccessExists(const QString&)
{
    abstractError("FileAccessExists");
}

TQZResultCode TQZDataAbstractionLayer::FileAccessWrite(IQZFile*, delphi::TStream&, delphi::TDateTime)
{
    abstractError("FileAccessWrite");
}

delphi::Variant TQZDataAbstractionLayer::FileAccessFileInfo(IQZFile*, TQZFileInfoType)
{
    abstractError("FileAccessFileInfo");
}

TQZResultCode TQZDataAbstractionLayer::FileAccessDelete(IQZFile*)
{
    // FileDelete and DeleteProjectFile call this, so in a store that does not override it they
    // raise EAbstractError instead of returning a code.
    abstractError("FileAccessDelete");
}

TQZResultCode TQZDataAbstractionLayer::FileAccessCommit(IQZFile*, TQZAccessCommitOptions)
{
    abstractError("FileAccessCommit");
}

TQZResultCode TQZDataAbstractionLayer::FileAccessRevert(IQZFile*)
{
    abstractError("FileAccessRevert");
}

TQZResultCode TQZDataAbstractionLayer::FileAccessRename(const QString&, const QString&)
{
    abstractError("FileAccessRename");
}

TQZResultCode TQZDataAbstractionLayer::FileAccessProperties(const QString&, TQZFileProperties&)
{
    abstractError("FileAccessProperties");
}

TQZResultCode TQZDataAbstractionLayer::FileAccessReadList(const QString&, TQZStringList&)
{
    abstractError("FileAccessReadList");
}

TQZResultCode TQZDataAbstractionLayer::FileAccessSetLockState(const QString&, TQZFileLockState)
{
    abstractError("FileAccessSetLockState");
}

// The hub notifies already while the base constructs the descriptor, before a
// concrete store exists to answer; source changes matter only to a concrete store.
TQZNotificationResult TQZDataAbstractionLayer::FileAccessNotification(TQZNotificationType AType,
                                                                      const TQZNotificationParams& AParams)
{
    // Default-constructed, so a dropped qzntXMLSourceChanged gives the hub an empty answer.
    TQZNotificationResult result;
    if (AType != qzntXMLSourceChanged)
        HandleNotification(this, AType, AParams, result);
    return result;
}

bool TQZDataAbstractionLayer::FileAccessReadRaw(const QString&, std::unique_ptr<delphi::TMemoryStream>&)
{
    abstractError("FileAccessReadRaw");
}

TQZResultCode TQZDataAbstractionLayer::ProjectCreate(const QString&, TQZProjectOpenFlags)
{
    abstractError("ProjectCreate");
}

TQZResultCode TQZDataAbstractionLayer::ProjectOpen(const QString&, TQZProjectOpenFlags, const QString&)
{
    abstractError("ProjectOpen");
}

TQZResultCode TQZDataAbstractionLayer::ProjectSave(bool)
{
    abstractError("ProjectSave");
}

TQZResultCode TQZDataAbstractionLayer::ProjectSaveAs(const QString&, bool, TQZXmlProjectFileType)
{
    abstractError("ProjectSaveAs");
}

TQZResultCode TQZDataAbstractionLayer::ProjectClose()
{
    // ProjectClose overrides IQZProjectStore, so a caller going through the interface reaches this
    // body unless the concrete store fills it.
    abstractError("ProjectClose");
}

TQZResultCode TQZDataAbstractionLayer::ProjectCreateRescueCopy(const QString&, bool)
{
    abstractError("ProjectCreateRescueCopy");
}

TQZResultCode TQZDataAbstractionLayer::ProjectFlushTopics()
{
    abstractError("ProjectFlushTopics");
}

TQZResultCode TQZDataAbstractionLayer::ProjectReread(bool)
{
    abstractError("ProjectReread");
}

bool TQZDataAbstractionLayer::ProjectLock(bool)
{
    abstractError("ProjectLock");
}

bool TQZDataAbstractionLayer::ProjectUnlock(bool)
{
    abstractError("ProjectUnlock");
}

bool TQZDataAbstractionLayer::ProjectIsLocked()
{
    abstractError("ProjectIsLocked");
}

bool TQZDataAbstractionLayer::ProjectExternalChanged(bool)
{
    abstractError("ProjectExternalChanged");
}

TQZProjectState TQZDataAbstractionLayer::ProjectState()
{
    abstractError("ProjectState");
}

void TQZDataAbstractionLayer::ProjectModify(bool)
{
    // DeleteProjectFile calls ProjectModify after every delete, so it raises here too in a store
    // that does not override this.
    abstractError("ProjectModify");
}

bool TQZDataAbstractionLayer::ProjectDirty()
{
    abstractError("ProjectDirty");
}

bool TQZDataAbstractionLayer::ProjectDirtyNeedBackup()
{
    abstractError("ProjectDirtyNeedBackup");
}

bool TQZDataAbstractionLayer::ProjectOrMergedDirty()
{
    abstractError("ProjectOrMergedDirty");
}

bool TQZDataAbstractionLayer::ProjectCanModify() const
{
    // A const query that still raises, so even asking whether modification is allowed needs a
    // concrete store.
    abstractError("ProjectCanModify");
}

TQZResultCode TQZDataAbstractionLayer::TransactionStart()
{
    abstractError("TransactionStart");
}

TQZResultCode TQZDataAbstractionLayer::TransactionCommit()
{
    abstractError("TransactionCommit");
}

TQZResultCode TQZDataAbstractionLayer::TransactionRollback()
{
    abstractError("TransactionRollback");
}

void TQZDataAbstractionLayer::BeginLongDataOperation()
{
    abstractError("BeginLongDataOperation");
}

void TQZDataAbstractionLayer::EndLongDataOperation()
{
    abstractError("EndLongDataOperation");
}

bool TQZDataAbstractionLayer::IsInLongDataOperation()
{
    abstractError("IsInLongDataOperation");
}

// VCSOperation, VCSBeginOperation and VCSEndOperation below call SetError, so in a store that does
// not override SetError they raise EAbstractError rather than returning qzrcError.
void TQZDataAbstractionLayer::SetError(const QString&)
{
    abstractError("SetError");
}

bool TQZDataAbstractionLayer::SupportsVCS()
{
    // Unlike VCSStatus, this IQZProjectStore override has no base answer.
    abstractError("SupportsVCS");
}

bool TQZDataAbstractionLayer::CanSupportVCS()
{
    abstractError("CanSupportVCS");
}

QString TQZDataAbstractionLayer::CompleteLocator(const QString&)
{
    abstractError("CompleteLocator");
}

TQZResultCode TQZDataAbstractionLayer::VCSOperation(const QString&, TQZVCSOperation)
{
    // Once a concrete SetError has taken the text, the base answer is always qzrcError with the
    // same reason as VCSBeginOperation and VCSEndOperation.
    SetError(kVCSNotActive);
    return qzrcError;
}

TQZSCCQueryStatus TQZDataAbstractionLayer::VCSStatus(const QString&)
{
    // Every name gets the same status sfInvalid, whatever the file.
    return TQZSCCQueryStatus{sfInvalid};
}

void TQZDataAbstractionLayer::VCSClearStatus(const QString&) {}

TQZResultCode TQZDataAbstractionLayer::VCSBeginOperation()
{
    SetError(kVCSNotActive);
    return qzrcError;
}

TQZResultCode TQZDataAbstractionLayer::VCSEndOperation()
{
    SetError(kVCSNotActive);
    return qzrcError;
}

bool TQZDataAbstractionLayer::VCSInOperation()
{
    // The base VCSBeginOperation never succeeds, so no version-control operation can be in
    // progress here.
    return false;
}

void TQZDataAbstractionLayer::VCSSetPathList() {}

void TQZDataAbstractionLayer::SvnUpdateProject()
{
    abstractError("SvnUpdateProject");
}

void TQZDataAbstractionLayer::SvnCheckoutProject()
{
    abstractError("SvnCheckoutProject");
}

void TQZDataAbstractionLayer::SvnCommitProject()
{
    abstractError("SvnCommitProject");
}

void TQZDataAbstractionLayer::SvnStartMessages(bool)
{
    abstractError("SvnStartMessages");
}

void TQZDataAbstractionLayer::SvnEndMessages()
{
    abstractError("SvnEndMessages");
}

void TQZDataAbstractionLayer::SvnShowMessage(const QString&)
{
    abstractError("SvnShowMessage");
}

QString TQZDataAbstractionLayer::SvnGetURL()
{
    abstractError("SvnGetURL");
}

bool TQZDataAbstractionLayer::SvnIsOnline()
{
    // Overrides IQZProjectStore yet has no base answer, unlike SvnStatus and TFSFileStatus.
    abstractError("SvnIsOnline");
}

void TQZDataAbstractionLayer::SvnUnbind()
{
    abstractError("SvnUnbind");
}

void TQZDataAbstractionLayer::SvnInitialize()
{
    abstractError("SvnInitialize");
}

TQZSvnFileStatus TQZDataAbstractionLayer::SvnStatus(const QString&)
{
    // Unlike the other Subversion methods this one answers instead of raising, so a status query
    // through IQZProjectStore works on any store.
    return svnStatusNone;
}

void TQZDataAbstractionLayer::SvnBuildStatusItems()
{
    abstractError("SvnBuildStatusItems");
}

bool TQZDataAbstractionLayer::TFSIsOnline()
{
    abstractError("TFSIsOnline");
}

TQZTFSChangeTypes TQZDataAbstractionLayer::TFSFileStatus(const QString&)
{
    // Every file is reported as ctUnversionized; this is the one Team Foundation Server method the
    // base answers itself.
    return TQZTFSChangeTypes{ctUnversionized};
}

QString TQZDataAbstractionLayer::TFSGetURI()
{
    abstractError("TFSGetURI");
}

QString TQZDataAbstractionLayer::TFSGetCollection()
{
    abstractError("TFSGetCollection");
}

QString TQZDataAbstractionLayer::HistoryBasePath()
{
    // An empty string is the base answer, so a store that does not override this gives history no
    // base path.
    return QString();
}
