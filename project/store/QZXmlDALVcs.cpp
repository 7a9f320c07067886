/*
 * Connects a file-based project to a source-control provider and routes per-file check-out,
 * check-in, add and remove steps to it. When the project is bound to Subversion or TFS instead,
 * those steps go there. Settings come from the project variables or the project file at open, and
 * from the descriptor's admin keys later. BindVcsSystem creates FVCSProvider and FVCSProject from
 * those settings, and UnbindVcsSystem clears them. Most public operations first check SupportsVCS
 * or VcsActive and report provider failures through ProviderFailed. FCheckInFailed holds the
 * case-folded names of files whose check-in failed, so later checkout and unlock steps leave those
 * files checked out.
 */
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZVCSHelpers.h"
#include "project/store/QZStoreMedium.h"
#include "project/store/QZVersionControlServices.h"
#include "project/store/QZXmlDAL.h"
#include "project/xml/QZFileItem.h"
#include "project/xml/QZXMLVersionControlSettingsScanner.h"

#include <QFileInfo>
#include <QStringList>

namespace {

// The admin-key group that ReadVcsSystemParameters reads and UnbindVcsSystem blanks.
const QString kVcsGroup = QStringLiteral("VersionControlSystem");
const QString kVCSNotActive = QStringLiteral("Version Control System is not active.");

// Checked out by somebody: the current user, another, exclusively, several.
bool CheckedOutBySomebody(TQZSCCQueryStatus AStatus)
{
    // The status must hold at least one of these five flags; sfInvalid, or a status with none of
    // them, counts as not checked out.
    for (TQZSCCQueryStatusFlags flag :
         {sfCheckedOutByCurrentUser, sfCheckedOutToAnotherUser, sfCheckedOutExclusivelyToSomeone,
          sfCheckedOutToMultipleUsers, sfCheckedOutToCurrentUser})
        if (AStatus.Contains(flag))
            return true;
    return false;
}

} // namespace

bool TQZXmlDAL::SupportsVCS()
{
    // VcsActive alone is not enough; only file-based projects take provider operations.
    return FileType() == qzpftFileBased && VcsActive();
}

// Missing keys read as empty strings. The result is true only when provider, server and project
// name are all set; the local directory and user name may be empty.
bool TQZXmlDAL::ReadVcsSystemParameters()
{
    const TQZProjectDescriptor& project = Project();
    FVCSProviderName = project.GetAdminKey(kVcsGroup, QStringLiteral("Provider"), QString());
    FVCSServer = project.GetAdminKey(kVcsGroup, QStringLiteral("Server"), QString());
    FVCSProjectName = project.GetAdminKey(kVcsGroup, QStringLiteral("ProjectName"), QString());
    FVCSLocalDir = project.GetAdminKey(kVcsGroup, QStringLiteral("LocalDirectory"), QString());
    FVCSUserName = project.GetAdminKey(kVcsGroup, QStringLiteral("UserName"), QString());
    // The path list is cleared, so VcsRefreshFiles does nothing until ReadVcsSettings or
    // VCSSetPathList supplies one.
    FVCSTempPaths.clear();
    return !FVCSProviderName.isEmpty() && !FVCSServer.isEmpty() && !FVCSProjectName.isEmpty();
}

// Read before the descriptor holds the project, so straight from the medium; an include
// that cannot be read ends there.
void TQZXmlDAL::ReadVcsSettings()
{
    // The paths are cleared first, so an early return never leaves a stale list.
    FVCSTempPaths.clear();
    const QString localDir = ExtractFileDirEx(FProjectName);
    // When any project variables are present, they are used and the file is not read; their
    // PathList is taken as it stands.
    if (FProjectVars.Count() > 0) {
        FVCSProviderName = FProjectVars.Values(QStringLiteral("Provider"));
        FVCSServer = FProjectVars.Values(QStringLiteral("Server"));
        FVCSProjectName = FProjectVars.Values(QStringLiteral("ProjectName"));
        FVCSUserName = FProjectVars.Values(QStringLiteral("UserName"));
        FVCSLocalDir = localDir;
        FVCSTempPaths = FProjectVars.Values(QStringLiteral("PathList"));
        return;
    }
    std::unique_ptr<delphi::TMemoryStream> stream = FMedium->Read(FMedium->MainFileName(), nullptr);
    // An unreadable main file or a failed scan returns here, leaving the provider fields as they
    // were.
    if (!stream)
        return;
    TQZXMLVersionControlSettingsScanner scanner;
    scanner.SetBasePath(IncludeTrailingSlash(localDir));
    scanner.OnReadInclude = [this](TQZCustomXMLReader&, const QString& AName) {
        return std::unique_ptr<delphi::TStream>(FMedium->Read(AName, nullptr));
    };
    if (!scanner.ParseStream(*stream))
        return;
    FVCSProviderName = scanner.ResultList().Values(QStringLiteral("Provider"));
    FVCSServer = scanner.ResultList().Values(QStringLiteral("Server"));
    FVCSProjectName = scanner.ResultList().Values(QStringLiteral("ProjectName"));
    FVCSUserName = scanner.ResultList().Values(QStringLiteral("UserName"));
    FVCSLocalDir = localDir;
    // The list starts with the local folder plus "/", followed by each scanned path, joined by
    // newlines. For example, "/w/p" with paths "a" and "b" gives "/w/p/\na\nb".
    QStringList paths{FVCSLocalDir + u'/'};
    for (int index = 0; index < scanner.PathList().Count(); ++index)
        paths << scanner.PathList().Strings(index);
    FVCSTempPaths = paths.join(u'\n');
}

bool TQZXmlDAL::BindVcsSystem(const QString& AUserDirectory)
{
    // When no provider is named, no provider is wanted, and that counts as success.
    if (FVCSProviderName.isEmpty())
        return true;
    if (FVCSLocalDir.isEmpty())
        FVCSLocalDir = ExtractFileDirEx(FProjectName);
    // A provider loaded for a different name, compared ignoring case, is dropped together with its
    // project, so the block below loads the right one.
    if (FVCSProvider && FVCSProvider->ProviderName().compare(FVCSProviderName, Qt::CaseInsensitive) != 0) {
        FVCSProject = nullptr;
        FVCSProvider.reset();
    }
    if (!FVCSProvider) {
        // An empty path means the named provider's library is not registered.
        const QString library = VersionControlServices().SCCProviderServerPath(FVCSProviderName);
        if (library.isEmpty()) {
            SetError(QStringLiteral("Version Control System Provider \"%1\" seems not to be installed on "
                                    "your system. Please check installation.")
                         .arg(FVCSProviderName));
            return false;
        }
        // Creation may throw or may return null; either way the error is set and the bind fails.
        try {
            FVCSProvider =
                VersionControlServices().CreateSCCProvider(FVCSProviderName, FVCSUserName, library);
        } catch (const std::exception& e) {
            SetError(QStringLiteral("Version Control System Provider \"%1\" cannot be initialized. Please "
                                    "check installation.\r\n%2")
                         .arg(FVCSProviderName, QString::fromUtf8(e.what())));
            return false;
        }
        if (!FVCSProvider) {
            SetError(QStringLiteral("Version Control System Provider \"%1\" cannot be initialized. Please "
                                    "check installation.\r\n")
                         .arg(FVCSProviderName));
            return false;
        }
    }
    // Defined as a lambda so the retry below can repeat the same steps.
    const auto newProject = [&] {
        FVCSProject = FVCSProvider->AddProject(AUserDirectory);
        FVCSProject->SetServer(FVCSServer);
        FVCSProject->SetProjectName(FVCSProjectName);
        FVCSProject->SetUserName(FVCSUserName);
    };
    if (!FVCSProject) {
        newProject();
        // When the returned project reports a different server than the configured one, the
        // directory's project is removed and added again with the configured server.
        if (FVCSProject->Server() != FVCSServer) {
            FVCSProvider->RemoveProject(AUserDirectory);
            newProject();
        }
    }
    if (!FVCSProject) {
        SetError(QStringLiteral("The Version Control System Project could not be retrieved."));
        FVCSProvider.reset();
        return false;
    }
    // A failed open drops both the project and the provider, so the next bind starts from nothing.
    if (!FVCSProject->OpenProject(FVCSServer, FVCSProjectName, FVCSUserName, QString())) {
        SetError(QStringLiteral("The Version Control System Project could not be opened.\r\n\"%1\"")
                     .arg(FVCSProject->LastError()));
        FVCSProject = nullptr;
        FVCSProvider.reset();
        return false;
    }
    return true;
}

bool TQZXmlDAL::BindVcsAtOpen()
{
    // The settings are read again on every open, so edits to the project file take effect.
    ReadVcsSettings();
    if (!BindVcsSystem(ExtractFileDirEx(FProjectName)))
        return false;
    // Files are fetched only when the bind left a project active; a bind with no provider name
    // succeeds without one.
    if (VcsActive())
        VcsRefreshFiles();
    return true;
}

void TQZXmlDAL::UnbindVcsSystem(bool RemoveConfigEntries)
{
    // The Subversion, TFS and external flags are cleared too, so afterwards nothing counts as
    // versioned.
    FVCSProject = nullptr;
    FVCSProvider.reset();
    FCheckInFailed.clear();
    FIsTFSVersioned = false;
    FIsSVNVersioned = false;
    FIsExternalVersionized = false;
    FExternalVcsCode.clear();
    if (!RemoveConfigEntries)
        return;
    // The five keys are blanked in the descriptor and read back, which leaves the provider fields
    // empty.
    for (const char* name : {"Provider", "Server", "ProjectName", "LocalDirectory", "UserName"})
        Project().SetAdminKey(kVcsGroup, QString::fromLatin1(name), QString());
    ReadVcsSystemParameters();
}

void TQZXmlDAL::VcsRefreshFiles()
{
    // Both an active project and a path list are needed. The status cache is cleared only when the
    // fetch succeeded.
    if (!VcsActive() || FVCSTempPaths.isEmpty())
        return;
    if (FVCSProject->GetFilesOptimized(FVCSTempPaths))
        FVCSProject->ClearFileStatusCache();
}

bool TQZXmlDAL::VcsPushAllFiles()
{
    if (!SupportsVCS()) {
        SetError(kVCSNotActive);
        return false;
    }
    // The sorted list ignores repeats before mapping. The full names are deduplicated and sorted
    // again, because a relative name and a full name can map to the same file.
    TQZStringList files;
    files.SetSorted(true);
    files.SetDuplicates(delphi::dupIgnore);
    BuildCompleteFileList(files, false);
    files.Add(FMedium->MainFileName());
    QStringList names;
    for (int index = 0; index < files.Count(); ++index)
        names << VcsFullName(files.Strings(index));
    names.removeDuplicates();
    names.sort();
    if (!FVCSProject->AddFiles(names.join(u'\n'), QString()))
        return ProviderFailed(FVCSProject->LastError());
    return true;
}

// With ProjectFolder "/w/p", "topics\a.xml" becomes "/w/p/topics/a.xml", while "/w/p/a.xml" is
// returned as it is. The prefix test here is case-sensitive.
QString TQZXmlDAL::VcsFullName(const QString& AFileName) const
{
    QString name = AFileName;
    name.replace(u'\\', u'/');
    if (name.startsWith(IncludeTrailingSlash(ProjectFolder())))
        return name;
    return IncludeTrailingSlash(ProjectFolder()) + name;
}

// It always returns false, so callers can write "return ProviderFailed(...)".
bool TQZXmlDAL::ProviderFailed(const QString& AError)
{
    SetError(AError);
    return false;
}

TQZResultCode TQZXmlDAL::VCSOperation(const QString& AFileName, TQZVCSOperation Operation)
{
    // An empty name is reported as inactive as well.
    if (!SupportsVCS() || AFileName.isEmpty()) {
        SetError(kVCSNotActive);
        return qzrcError;
    }
    QStringList names;
    // Names are split at ";" with empty parts skipped; for example, "a.xml;;b.xml" gives two full
    // names, passed as one newline-separated list.
    for (const QString& name : AFileName.split(u';', Qt::SkipEmptyParts))
        names << VcsFullName(name);
    const QString list = names.join(u'\n');
    bool done = false;
    switch (Operation) {
    case qzopVCSCheckOut:
        done = FVCSProject->CheckoutFiles(list, QString());
        break;
    case qzopVCSCheckIn:
        done = FVCSProject->CheckInFiles(list, QString());
        break;
    case qzopVCSUndoCheckOut:
        done = FVCSProject->UnCheckoutFiles(list);
        break;
    case qzopVCSGetFile:
        done = FVCSProject->GetFilesOptimized(list);
        break;
    case qzopVCSShowHistory:
        done = FVCSProject->ShowHistory(list);
        break;
    case qzopVCSShowDifferences:
        // Only the first name is compared; value(0) gives an empty string when splitting left no
        // names, as for ";".
        done = FVCSProject->ShowDifferences(names.value(0));
        break;
    default:
        SetError(QStringLiteral("not supported yet."));
        return qzrcError;
    }
    // The comma operator stores the provider's error and then yields qzrcError.
    return done ? qzrcOk : (ProviderFailed(FVCSProject->LastError()), qzrcError);
}

TQZSCCQueryStatus TQZXmlDAL::VCSStatus(const QString& AFileName)
{
    if (!SupportsVCS()) {
        SetError(kVCSNotActive);
        return TQZSCCQueryStatus{sfInvalid};
    }
    const TQZSCCQueryStatus status = FVCSProject->GetFileStatus(VcsFullName(AFileName));
    // The status is returned even when it is sfInvalid; the provider's error is stored alongside
    // it.
    if (status == TQZSCCQueryStatus{sfInvalid})
        SetError(FVCSProject->LastError());
    return status;
}

void TQZXmlDAL::VCSClearStatus(const QString& AFileName)
{
    if (SupportsVCS())
        FVCSProject->ClearFileStatusCacheEntry(VcsFullName(AFileName));
}

TQZResultCode TQZXmlDAL::VCSBeginOperation()
{
    if (!SupportsVCS()) {
        SetError(kVCSNotActive);
        return qzrcError;
    }
    // Begin and end are simple pass-throughs; no nesting is counted here.
    return FVCSProject->BeginBatch() ? qzrcOk : (ProviderFailed(FVCSProject->LastError()), qzrcError);
}

TQZResultCode TQZXmlDAL::VCSEndOperation()
{
    if (!SupportsVCS()) {
        SetError(kVCSNotActive);
        return qzrcError;
    }
    return FVCSProject->EndBatch() ? qzrcOk : (ProviderFailed(FVCSProject->LastError()), qzrcError);
}

bool TQZXmlDAL::VCSInOperation()
{
    // Unlike the other operations, this one sets no error when the provider is inactive.
    return VcsActive() && FVCSProject->InVCSOperation();
}

void TQZXmlDAL::VCSSetPathList()
{
    // An unsupported project gets an empty list, which also makes VcsRefreshFiles skip.
    FVCSTempPaths = SupportsVCS() ? Project().GetPathList() : QString();
}

TQZProviderVendor TQZXmlDAL::VCSGetVendor() const
{
    return FVCSProvider ? FVCSProvider->ProviderVendor() : qzpvUnknown;
}

void TQZXmlDAL::VCSEvalManuallyCheckOut(bool ARefreshUI)
{
    // Any key value other than "0" turns it on; a missing key reads as "0".
    FVCSManuallyCheckOut = SupportsVCS() && Project().GetAdminKey(QStringLiteral("PROJECT"),
                                                                  QStringLiteral("VCSMANUALLYCHECKOUT"),
                                                                  QStringLiteral("0")) != QStringLiteral("0");
    if (ARefreshUI)
        DoToolbarNotification(TQZNotifiyToolbarTypes{qzntbProject}, nullptr);
}

TQZResultCode TQZXmlDAL::VcsCommitWritten(IQZFile& AFile, const QString& AFullName)
{
    // The order matters: Subversion first, then TFS when no provider project is active, then the
    // provider.
    if (IsSVNVersioned()) {
        SvnCommitWritten(AFullName);
        return qzrcOk;
    }
    if (!VcsActive()) {
        TFSCommitWritten(AFullName);
        return qzrcOk;
    }
    // A file the server does not know is only added; it is not checked in here.
    if (!FVCSProject->FileExistsOnServer(AFullName)) {
        if (!FVCSProject->AddFiles(AFullName, QString()))
            return ProviderFailed(FVCSProject->LastError()), qzrcError;
        return qzrcOk;
    }
    // Files the provider does not drive, and names in FCheckInExceptions (case-folded), are left
    // as they are.
    if (!VcsDrivesFile(AFile.GetIsProjectFile()) || FCheckInExceptions.contains(AFullName.toCaseFolded()))
        return qzrcOk;
    // A file nobody checked out is checked in twice; the first answer does not count.
    if (!CheckedOutBySomebody(FVCSProject->GetFileStatus(AFullName)))
        FVCSProject->CheckInFiles(AFullName, QString());
    if (!FVCSProject->CheckInFiles(AFullName, QString())) {
        // A failure is remembered so that VcsCheckOut and VcsAfterUnlock with Action 2 keep the
        // checkout; a success forgets it.
        FCheckInFailed.insert(AFullName.toCaseFolded());
        return ProviderFailed(FVCSProject->LastError()), qzrcError;
    }
    FCheckInFailed.remove(AFullName.toCaseFolded());
    return qzrcOk;
}

TQZResultCode TQZXmlDAL::VcsCommitDeleted(const QString& AFullName)
{
    if (IsSVNVersioned()) {
        SvnCommitDeleted(AFullName);
        return qzrcOk;
    }
    if (!VcsActive()) {
        TFSCommitDeleted(AFullName);
        return qzrcOk;
    }
    if (!FVCSProject->RemoveFiles(AFullName, QString()))
        return ProviderFailed(FVCSProject->LastError()), qzrcError;
    // After the provider removes the file, the local copy is made writable.
    platform::fs::setReadOnly(AFullName, false);
    return qzrcOk;
}

bool TQZXmlDAL::VcsCheckOut(const QString& AFullName, bool IsProjectFile)
{
    // Nothing is done, and the result is success, when no project is active, the provider does not
    // drive the file, or FFileLocks already holds it.
    if (!VcsActive() || !VcsDrivesFile(IsProjectFile) || FFileLocks.Contains(AFullName))
        return true;
    // Still checked out by us, holding saved work: neither asked about nor undone.
    if (FCheckInFailed.contains(AFullName.toCaseFolded()))
        return true;
    // A file already checked out by the current user may be reverted only with the user's consent.
    // Answer 1, the first button, reverts; any other answer cancels with an error. After that, a
    // fresh checkout follows.
    if (FVCSProject->GetFileStatus(AFullName).Contains(sfCheckedOutByCurrentUser)) {
        const int answer = DoAskQuestionFmt(
            this, QZKindWarning, QStringLiteral("File already checked out"),
            {QStringLiteral("Revert checkout of the file"), QStringLiteral("Cancel")},
            QStringLiteral("The file \"%s\" is already checked out. Would you like to discard changes and "
                           "revert the checkout?"),
            {AFullName});
        if (answer != 1)
            return ProviderFailed(QStringLiteral("Lock operation cancelled by user."));
        if (!FVCSProject->UnCheckoutFiles(AFullName))
            return ProviderFailed(FVCSProject->LastError());
    }
    if (!FVCSProject->CheckoutFiles(AFullName, QString()))
        return ProviderFailed(FVCSProject->LastError());
    // The cached topic status is dropped, so it is read again from the provider.
    ForgetVcsInfo(AFullName);
    return true;
}

bool TQZXmlDAL::VcsAfterUnlock(const QString& AFullName, int Action, bool IsProjectFile)
{
    // Action 0 does nothing, 1 checks the file in, and any other value undoes the checkout. For
    // example, Action 2 on a file in FCheckInFailed returns true without calling the provider.
    if (!VcsActive() || !VcsDrivesFile(IsProjectFile) || Action == 0)
        return true;
    const QString key = AFullName.toCaseFolded();
    if (Action == 2 && FCheckInFailed.contains(key))
        return true;
    const bool done = Action == 1 ? FVCSProject->CheckInFiles(AFullName, QString())
                                  : FVCSProject->UnCheckoutFiles(AFullName);
    if (!done)
        return ProviderFailed(FVCSProject->LastError());
    if (Action == 1)
        FCheckInFailed.remove(key);
    ForgetVcsInfo(AFullName);
    return true;
}

bool TQZXmlDAL::VcsLockedByOther(const QString& AFileName)
{
    // The file's project-file flag decides whether the provider drives it; a name with no
    // environment entry counts as not a project file.
    TQZFileItem* file = EnvironmentFile(EntryName(AFileName));
    const bool isProjectFile = file && file->GetIsProjectFile();
    const TQZSCCQueryStatus status = FVCSProject->GetFileStatus(VcsFullName(AFileName));
    // For driven files, any status that VCSStatusAllowsEdit rejects counts as a lock by another
    // user and stores an error. Other files are locked only when check-in is not allowed, and no
    // error is set.
    if (VcsDrivesFile(isProjectFile)) {
        if (VCSStatusAllowsEdit(status))
            return false;
        SetError(QStringLiteral("The file \"%1\" is checked out by another user.").arg(AFileName));
        return true;
    }
    return !VCSOperationAllowed(status, qzopVCSCheckIn);
}

// The topic-info cache keeps a topic's status; it is asked again after a provider step.
void TQZXmlDAL::ForgetVcsInfo(const QString& AFullName)
{
    // Entries are keyed by the complete base name; for example, "/w/p/a.b.xml" looks up "a.b".
    if (TQZTopicInfoCacheEntry* entry =
            Project().TopicInfoCache().FindEntry(QFileInfo(AFullName).completeBaseName(), &Project()))
        entry->ClearVCSInfo();
}

// A folder the provider does not take is tested for a Subversion working copy, as at open.
bool TQZXmlDAL::BindSaveAsTarget()
{
    // Both unbinds run first, so a bind that fails leaves nothing bound. TFSReadVersionizedState
    // returns early when a provider or Subversion is active, so the binds below exclude one
    // another.
    UnbindVcsSystem(false);
    SvnUnbind();
    if (FileType() == qzpftFileBased && CanSupportVCS() && ReadVcsSystemParameters()) {
        FVCSLocalDir = ExtractFileDirEx(FProjectName);
        if (!BindVcsSystem(FVCSLocalDir))
            return false;
    }
    if (FileType() == qzpftFileBased && !VcsActive())
        SvnInitialize();
    if (FileType() == qzpftFileBased)
        TFSReadVersionizedState();
    return true;
}
