/*
 * Wraps the platform Subversion client for one working copy, rooted at FSvnPath. The client is
 * created lazily on first use, and a cached item tree of the working copy is rebuilt whenever the
 * path changes. Operations are bracketed by two scopes. TStatusFormScope keeps a usage-counted
 * status window open, and TNotifyScope lets the client's notifications become rows in that window.
 * Rows, conflict edits and credential prompts are run on the main thread, because an operation may
 * run elsewhere. CheckForUnversionizedFiles ties the pieces together, collecting changed files
 * into a commit window and committing the selection until it succeeds or is cancelled.
 */
#include "vcs/QZSvnClient.h"

#include "core/MainThread.h"
#include "platform/fs/FileSystem.h"
#include "platform/svn/SvnError.h"
#include "vcs/QZSvnSideFiles.h"
#include "vcs/QZSvnSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

using platform::svn::ESvnError;
using platform::svn::TSvnConflict;
using platform::svn::TSvnConflictResolution;
using platform::svn::TSvnItem;
using platform::svn::TSvnNotification;
using platform::svn::TSvnStatusEntry;

namespace {

// Written into a status row once its add has finished.
const QString kDone = QStringLiteral("done");
const QString kSynchronizing = QStringLiteral("Synchronizing with Server");

// Only positive revisions are shown, e.g. 42 gives "42" and 0 gives an empty text.
QString RevisionText(qint64 ARevision)
{
    return ARevision > 0 ? QString::number(ARevision) : QString();
}

// Strips every trailing slash or backslash but never the last character, e.g. "C:/a//" gives
// "C:/a" and "/" stays "/".
QString WithoutTrailingDelimiter(const QString& APath)
{
    QString path = APath;
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return path;
}

QString FolderOf(const QString& AFile)
{
    // The delimiter is stripped first, so "a/b/" gives "a" just as "a/b" does.
    return QFileInfo(WithoutTrailingDelimiter(AFile)).path();
}

// Libsvn writes the conflict markers into the working file before it asks; my side of the
// conflict is what the working file held before the update.
void CopyOver(const QString& ASource, const QString& ATarget)
{
    // Nothing is copied when there is no source or the source is the target itself.
    if (ASource.isEmpty() || ASource == ATarget)
        return;
    QFile source(ASource);
    QFile target(ATarget);
    // The target is opened only after the source opened, so an unreadable source leaves the target
    // untouched.
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ESvnError(QStringLiteral("Cannot write \"%1\".").arg(ATarget));
    target.write(source.readAll());
}

bool IsNoneUnversionedOrAdded(int AKind)
{
    // Folders in these states are not yet in the repository and still need committing.
    return AKind == svnWcStatusNone || AKind == svnWcStatusUnversioned || AKind == svnWcStatusAdded;
}

} // namespace

// Brackets an operation with the shared status window, stopped in every case.
class TQZSvnClient::TStatusFormScope
{
public:
    // Nested scopes share one window: each one raises its usage count, and the window closes only
    // when the last scope ends.
    TStatusFormScope(TQZSvnClient& AClient, bool AShowImmediate) : FClient(AClient)
    {
        FClient.StartStatusForm(AShowImmediate);
    }
    ~TStatusFormScope() { FClient.StopStatusForm(); }
    TStatusFormScope(const TStatusFormScope&) = delete;
    TStatusFormScope& operator=(const TStatusFormScope&) = delete;

private:
    TQZSvnClient& FClient;
};

// Lets the notifications of one operation reach the status window.
class TQZSvnClient::TNotifyScope
{
public:
    // The flag is a plain bool, not a count, so the first scope to end stops notifications.
    explicit TNotifyScope(TQZSvnClient& AClient) : FClient(AClient) { FClient.FNotifying = true; }
    ~TNotifyScope() { FClient.FNotifying = false; }
    TNotifyScope(const TNotifyScope&) = delete;
    TNotifyScope& operator=(const TNotifyScope&) = delete;

private:
    TQZSvnClient& FClient;
};

TQZSvnClient::TQZSvnClient(const QString& AConfigDir)
    : FConfigDir(AConfigDir), FIsSVNAvailable(SvnSupportSwitch())
{}

TQZSvnClient::~TQZSvnClient()
{
    if (FStatusForm) {
        // Forces the next stop to reach zero, so the window is finalized however many scopes were
        // still open.
        FStatusForm->UsageCount = 1;
        StopStatusForm();
    }
}

// Only the first call tries to create the client; later calls just report whether that attempt
// left a client.
bool TQZSvnClient::SvnInitialize()
{
    FErrorHandler.Clear();
    if (FSvnInitialized)
        return FSvnClient != nullptr;
    // Marked first: a failed start is not tried again.
    FSvnInitialized = true;
    try {
        FSvnClient = std::make_unique<platform::svn::TSvnClient>(FConfigDir);
    } catch (const std::exception& error) {
        // A failed creation is recorded by FErrorHandler, whose result is returned, and no prompts
        // or callbacks are bound.
        return FErrorHandler.False(error);
    }
    BindPrompts();
    FSvnClient->OnNotify = [this](const TSvnNotification& ANotification) {
        // Notifications arriving outside a TNotifyScope are dropped.
        if (FNotifying)
            SvnNotifyCallback(ANotification);
    };
    FSvnClient->OnConflict = [this](const TSvnConflict& AConflict, TSvnConflictResolution& AResolution) {
        SvnConflictCallback(AConflict, AResolution);
    };
    return true;
}

// Every operation gets the client here, so a failed creation surfaces in each one as an ESvnError
// carrying the recorded text.
platform::svn::TSvnClient* TQZSvnClient::SvnClient()
{
    if (!FSvnInitialized)
        SvnInitialize();
    if (!FSvnClient)
        throw ESvnError(FErrorHandler.ExceptionText);
    return FSvnClient.get();
}

TSvnItem* TQZSvnClient::SvnItems()
{
    // The tree is built on the first request and only when a working-copy path is set; otherwise
    // null is returned.
    if (!FSvnItems && !FSvnPath.isEmpty())
        FSvnItems = std::make_unique<TSvnItem>(*SvnClient(), FSvnPath);
    return FSvnItems.get();
}

void TQZSvnClient::SetSvnPath(const QString& APath)
{
    if (APath == FSvnPath)
        return;
    FSvnPath = APath;
    // The stale tree is dropped; the next SvnItems call builds one for the new path.
    FSvnItems.reset();
}

void TQZSvnClient::SvnRefreshItems()
{
    // Does nothing until a tree has been built.
    if (FSvnItems)
        FSvnItems->Reload(true, false);
}

bool TQZSvnClient::SvnIsPathVersioned(const QString& APath)
{
    try {
        const bool versioned = SvnClient()->IsPathVersioned(APath);
        FErrorHandler.Clear();
        return versioned;
    } catch (const std::exception& error) {
        // On failure the error is handed to FErrorHandler and its result returned, instead of
        // propagating.
        return FErrorHandler.False(error);
    }
}

QString TQZSvnClient::SvnFindRepository(const QString& APath)
{
    try {
        return SvnClient()->RepositoryUrl(APath);
    } catch (const std::exception&) {
        // A path outside every working copy belongs to no repository.
        return QString();
    }
}

bool TQZSvnClient::IsServerAvailable()
{
    FLastError.clear();
    try {
        // An empty repository answers with revision 0 and is available all the same.
        return SvnClient()->HeadRevision(SvnClient()->RepositoryUrl(FSvnPath)) >= 0;
    } catch (const std::exception& error) {
        // The reason for an unavailable server is kept in FLastError, cleared at the start of each
        // call.
        FLastError = QString::fromUtf8(error.what());
        return false;
    }
}

QString TQZSvnClient::SvnGetRepositoryPath()
{
    return SvnClient()->RepositoryUrl(FSvnPath);
}

// Adds unversioned ancestors before the folder itself. For example, with "/wc" versioned and
// "/wc/a/b" new, "/wc/a" is added first and then "/wc/a/b". Each folder is committed on its own or
// appended to ACommitList, parents first. The recursion ends at the first versioned ancestor or
// when FolderOf returns the folder unchanged.
void TQZSvnClient::SvnAddPath(const QString& APath, bool ACommit, QStringList* ACommitList)
{
    const QString folder = WithoutTrailingDelimiter(APath);
    if (SvnClient()->IsPathVersioned(folder))
        return;
    const QString parent = FolderOf(folder);
    if (parent != folder && !SvnClient()->IsPathVersioned(parent))
        SvnAddPath(parent, ACommit, ACommitList);
    SvnClient()->Add(folder, false);
    if (ACommit)
        SvnClient()->Commit({folder}, QString(), false);
    else if (ACommitList)
        ACommitList->append(folder);
}

void TQZSvnClient::SvnAdd(const QString& AFile, bool ACommit)
{
    SvnAdd(AFile, ACommit, nullptr);
}

void TQZSvnClient::SvnAdd(const QString& AFile, bool ACommit, QStringList* ACommitList)
{
    // The file's folder chain must be under version control before the file can be added.
    SvnAddPath(FolderOf(AFile), ACommit, ACommitList);
    SvnClient()->Add(AFile, false);
    if (ACommit)
        SvnClient()->Commit({AFile}, QString(), true);
    else if (ACommitList)
        ACommitList->append(AFile);
}

void TQZSvnClient::SvnAdd(const QStringList& AFiles, bool ACommit, QStringList* ACommitList)
{
    TStatusFormScope statusForm(*this, false);
    // The window is shown at once only for more than two files; smaller batches leave it to an
    // already visible window.
    if (AFiles.size() > 2 && FStatusForm)
        FStatusForm->ShowStatusForm();
    // One head revision is fetched and shown on every row of this batch.
    const QString revision = RevisionText(SvnClient()->HeadRevision(SvnClient()->RepositoryUrl(FSvnPath)));
    QStringList folders;
    for (const QString& file : AFiles)
        if (const QString folder = FolderOf(file); !folders.contains(folder))
            folders << folder;
    // Sorting puts each parent before its children, e.g. "a" before "a/b", so rows follow the
    // order in which folders get added.
    folders.sort();
    for (const QString& folder : folders) {
        AddStatusRow(folder, QStringLiteral("DIR"), revision);
        SvnAddPath(folder, ACommit, ACommitList);
        SetStatusRowStatus(kDone);
    }
    for (const QString& file : AFiles) {
        AddStatusRow(file, QString(), revision);
        SvnClient()->Add(file, false);
        SetStatusRowStatus(kDone);
    }
    if (ACommit) {
        // With ACommit the folders were already committed one by one inside SvnAddPath, so only
        // the files are committed here.
        TNotifyScope notify(*this);
        SvnClient()->Commit(AFiles, QString(), false);
    } else if (ACommitList) {
        ACommitList->append(AFiles);
    }
}

void TQZSvnClient::SvnDelete(const QString& AFile, bool ACommit)
{
    SvnDelete(AFile, ACommit, nullptr);
}

void TQZSvnClient::SvnDelete(const QString& AFile, bool ACommit, QStringList* ACommitList)
{
    // No status scope is opened here, so rows appear only if an enclosing scope already has a
    // window open.
    SvnClient()->Delete({AFile}, false, false);
    if (ACommit)
        SvnClient()->Commit({AFile}, QString(), false);
    else if (ACommitList)
        ACommitList->append(AFile);
}

void TQZSvnClient::SvnDelete(const QStringList& AFiles, bool ACommit, QStringList* ACommitList)
{
    TStatusFormScope statusForm(*this, false);
    SvnClient()->Delete(AFiles, false, false);
    if (ACommit) {
        TNotifyScope notify(*this);
        SvnClient()->Commit(AFiles, QString(), false);
    } else if (ACommitList) {
        ACommitList->append(AFiles);
    }
}

void TQZSvnClient::SvnRevert(const QString& AFile)
{
    // The notifications reach a window only when an outer operation has already opened one.
    TNotifyScope notify(*this);
    SvnClient()->Revert({AFile}, false);
}

void TQZSvnClient::SvnRevert(const QStringList& AFiles)
{
    TStatusFormScope statusForm(*this, false);
    TNotifyScope notify(*this);
    SvnClient()->Revert(AFiles, false);
}

void TQZSvnClient::SvnCheckin(const QString& APath, const QString& ALogMessage, bool ARecurse)
{
    SvnCheckin(QStringList{APath}, ALogMessage, ARecurse);
}

void TQZSvnClient::SvnCheckin(const QStringList& AFiles, const QString& ALogMessage, bool ARecurse)
{
    TStatusFormScope statusForm(*this, false);
    TNotifyScope notify(*this);
    SvnClient()->Commit(AFiles, ALogMessage, ARecurse);
}

void TQZSvnClient::SvnUpdate(const QString& APath, bool ARecurse)
{
    SvnUpdate(APath, ARecurse, nullptr);
}

void TQZSvnClient::SvnUpdate(const QString& APath, bool ARecurse, QStringList* ACommitList)
{
    {
        // The scope closes before the list is appended, so later work does not feed the status
        // window.
        TNotifyScope notify(*this);
        SvnClient()->Update({APath}, ARecurse);
    }
    if (ACommitList)
        ACommitList->append(APath);
}

void TQZSvnClient::SvnUpdate(const QStringList& APaths, bool ARecurse, QStringList* ACommitList)
{
    TStatusFormScope statusForm(*this, false);
    // The synchronizing message becomes the first row of the window.
    ShowStatusFormMessage(kSynchronizing);
    if (FCanShowMessages && QCoreApplication::instance())
        QCoreApplication::processEvents();
    if (APaths.size() > 2 && FStatusForm)
        FStatusForm->ShowStatusForm();
    {
        TNotifyScope notify(*this);
        SvnClient()->Update(APaths, ARecurse);
    }
    if (ACommitList)
        ACommitList->append(APaths);
}

void TQZSvnClient::SvnCheckout(const QString& AURL, const QString& ADestPath)
{
    TStatusFormScope statusForm(*this, false);
    {
        TNotifyScope notify(*this);
        SvnClient()->Checkout(AURL, ADestPath);
    }
    if (!FSvnItems)
        return;
    // The working-copy root plus one separator is cut off, e.g. root "C:\wc" and destination
    // "C:\wc\sub\x" give "sub/x". A destination equal to the root gives an empty text and reloads
    // the whole tree.
    const QString relative = ADestPath.mid(FSvnPath.size() + 1);
    if (TSvnItem* item =
            relative.isEmpty() ? FSvnItems.get() : FSvnItems->Find(QDir::fromNativeSeparators(relative)))
        item->Reload(true, true);
}

void TQZSvnClient::SvnGetModifications(const QString& AURL, const QString& ADestPath)
{
    TStatusFormScope statusForm(*this, false);
    // A destination that is already a working copy is only listed through status rows; any other
    // destination is checked out fresh.
    if (!SvnFindRepository(ADestPath).isEmpty()) {
        SvnClient()->Status(ADestPath, true, false,
                            [this](const TSvnStatusEntry& AItem) { SvnStatusCallback(AItem); });
    } else {
        TNotifyScope notify(*this);
        SvnClient()->Checkout(AURL, ADestPath);
    }
    if (!FSvnItems)
        return;
    const QString relative = ADestPath.mid(FSvnPath.size() + 1);
    if (TSvnItem* item =
            relative.isEmpty() ? FSvnItems.get() : FSvnItems->Find(QDir::fromNativeSeparators(relative)))
        item->Reload(true, true);
}

void TQZSvnClient::SvnImport(const QString& APath, const QString& AURL, bool AReCheckout)
{
    TStatusFormScope statusForm(*this, false);
    SvnClient()->Import(APath, AURL, QString());
    if (!AReCheckout)
        return;
    // The imported files lie in the folder already; they become its working files.
    TNotifyScope notify(*this);
    // Runs only when AReCheckout is set, after the import has succeeded.
    SvnClient()->Checkout(AURL, APath, true, false, true);
}

void TQZSvnClient::SvnLock(const QStringList& AFiles, const QString& AComment)
{
    SvnClient()->Lock(AFiles, AComment, false);
}

void TQZSvnClient::SvnUnLock(const QStringList& AFiles, const QString&)
{
    SvnClient()->Unlock(AFiles, false);
}

void TQZSvnClient::SvnResolve(const QString& AFile, TSvnWcConflictChoice AConflictChoice)
{
    SvnClient()->Resolve(AFile, AConflictChoice, false);
}

void TQZSvnClient::FillLocalVersionizedList(QStringList& AList, bool AbsolutePaths,
                                            TSvnStatusKinds AStatusSet)
{
    // Uses the cached tree, so the result is only as fresh as the last reload.
    FillLocalVersionizedList(SvnItems(), AList, AbsolutePaths, AStatusSet);
}

void TQZSvnClient::FillLocalVersionizedList(TSvnItem* AItems, QStringList& AList, bool AbsolutePaths,
                                            TSvnStatusKinds AStatusSet)
{
    if (!AItems)
        return;
    // Walks depth-first with parents before children. Folders are never listed but are still
    // searched for matching files.
    if (AItems->NodeKind() == platform::svn::svnNodeFile && AStatusSet.Contains(AItems->TextStatus()))
        AList << (AbsolutePaths ? AItems->Path() : AItems->RelativePath());
    for (const auto& child : AItems->Children())
        FillLocalVersionizedList(child.get(), AList, AbsolutePaths, AStatusSet);
}

void TQZSvnClient::FillLocalUnversionizedList(QStringList& AList, bool AbsolutePaths)
{
    if (FSvnPath.isEmpty())
        return;
    QStringList versioned;
    // Versioned files are collected as absolute paths so they can be compared with the disk walk
    // below.
    FillLocalVersionizedList(versioned, true, svnVersionedKinds);
    const QString root = QDir::cleanPath(QDir::fromNativeSeparators(FSvnPath));
    QDirIterator files(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        // Subversion's own administrative area is no file of the project.
        if (file.contains(QLatin1String("/.svn/")) || versioned.contains(file))
            continue;
        // The relative form cuts the root plus a slash, e.g. root "C:/wc" and "C:/wc/a/b.txt" give
        // "a/b.txt".
        AList << (AbsolutePaths ? file : file.mid(root.size() + 1));
    }
}

void TQZSvnClient::FillServerVersionizedList(QStringList& AList, bool AbsolutePaths)
{
    // The list is replaced, not appended to.
    AList.clear();
    SvnClient()->List(SvnClient()->RepositoryUrl(FSvnPath), true, [&](const QString& APath, int ANodeKind) {
        if (ANodeKind != platform::svn::svnNodeFile)
            return;
        // A repository name never leaves the working copy.
        if (!platform::fs::isConfinableName(APath))
            return;
        if (!AbsolutePaths) {
            AList << APath;
            return;
        }
        // An absolute path is kept only when the join with the working-copy root yields one.
        if (const std::optional<QString> joined = platform::fs::confinedJoin(FSvnPath, APath))
            AList << *joined;
    });
}

void TQZSvnClient::SvnPrepareUpdateList(const QStringList& AServerList)
{
    // A sorted copy of the server list becomes the pending list; SvnRemoveFromUpdateList removes
    // names one by one.
    FUpdateFileList = AServerList;
    FUpdateFileList.sort();
}

bool TQZSvnClient::SvnPrepareUpdateList()
{
    QStringList serverList;
    // Any error from the server listing propagates; a completed listing always returns true.
    FillServerVersionizedList(serverList, true);
    SvnPrepareUpdateList(serverList);
    return true;
}

bool TQZSvnClient::SvnRemoveFromUpdateList(const QString& AFileName)
{
    return FUpdateFileList.removeOne(AFileName);
}

bool TQZSvnClient::SvnRemoveFromUpdateList(const QStringList& AFileNames)
{
    bool allFound = true;
    for (const QString& fileName : AFileNames)
        allFound = SvnRemoveFromUpdateList(fileName) && allFound;
    return allFound;
}

void TQZSvnClient::StartStatusForm(bool AShowImmediate)
{
    // No window is made when messages are off, when no factory is installed, or when the factory
    // returns none.
    if (!FCanShowMessages)
        return;
    if (!FStatusForm) {
        if (!SvnWindows().CreateStatusWindow)
            return;
        FStatusForm = SvnWindows().CreateStatusWindow();
        if (!FStatusForm)
            return;
    }
    // Every successful start must be matched by one StopStatusForm, which TStatusFormScope
    // guarantees.
    ++FStatusForm->UsageCount;
    if (AShowImmediate)
        FStatusForm->ShowStatusForm();
}

void TQZSvnClient::StopStatusForm()
{
    // A stop without a window does nothing; otherwise the window is finalized and released when
    // the count falls to zero.
    if (!FStatusForm || --FStatusForm->UsageCount > 0)
        return;
    FStatusForm->Finalize();
    FStatusForm.reset();
}

void TQZSvnClient::ShowStatusFormMessage(const QString& AMessage)
{
    if (FCanShowMessages)
        AddStatusRow(AMessage, QString(), QString());
}

void TQZSvnClient::AddStatusRow(const QString& AFileName, const QString& AStatus, const QString& ARevision)
{
    if (!FStatusForm)
        return;
    // The window belongs to the main thread; an operation may run on a worker.
    runOnMainThread([&] {
        // Checked again inside because the window may have been released by the time this runs.
        if (FStatusForm)
            FStatusForm->AddFile(AFileName, AStatus, ARevision);
    });
}

void TQZSvnClient::SetStatusRowStatus(const QString& AStatus)
{
    if (!FStatusForm)
        return;
    runOnMainThread([&] {
        if (FStatusForm)
            FStatusForm->SetStatus(AStatus);
    });
}

void TQZSvnClient::SvnNotifyCallback(const TSvnNotification& ANotification)
{
    // Only file notifications become rows; directory notifications are dropped.
    if (ANotification.NodeKind == platform::svn::svnNodeFile)
        AddStatusRow(ANotification.Path, SvnNotifyStateName(ANotification.ContentState),
                     RevisionText(ANotification.Revision));
}

void TQZSvnClient::SvnStatusCallback(const TSvnStatusEntry& AItem)
{
    AddStatusRow(AItem.Path, SvnStatusKindName(AItem.TextStatus), RevisionText(AItem.CommittedRevision));
}

void TQZSvnClient::SvnConflictCallback(const TSvnConflict& AConflict, TSvnConflictResolution& AResolution)
{
    // Conflicts that are not textual are settled at once by keeping my full version.
    if (!AConflict.IsText) {
        AResolution.Choice = SvnWcConflictChooseMineFull;
        return;
    }
    // Without a window (the headless tools) the conflict stays for the commit dialog.
    if (AConflict.NodeKind != platform::svn::svnNodeFile || !SvnWindows().EditConflict)
        return;
    bool accepted = false;
    runOnMainThread([&] { accepted = SvnWindows().EditConflict(AConflict.MyFile, AConflict.TheirFile); });
    // Runs whether or not the edit was accepted, so the working file gets my side back in both
    // cases.
    CopyOver(AConflict.MyFile, AConflict.Path);
    if (!accepted) {
        // The conflict stays recorded for the commit dialog; the file keeps the user's text.
        AResolution.Abort = true;
        return;
    }
    // An accepted edit leaves the merged text in MyFile, which becomes the resolution's result.
    AResolution.ResultFile = AConflict.MyFile;
    AResolution.Choice = SvnWcConflictChooseMerged;
}

QString TQZSvnClient::RelativePath(const QString& APath) const
{
    // Separators are unified and trailing delimiters stripped, so "C:\wc\" and "C:/wc" both give
    // root "C:/wc".
    const QString root = WithoutTrailingDelimiter(QDir::fromNativeSeparators(FSvnPath));
    const QString path = QDir::fromNativeSeparators(APath);
    if (path == root)
        return QString();
    // For example, "C:/wc/a/b" gives "a/b", the root itself gives an empty text, and a path
    // outside the root comes back unchanged.
    return path.startsWith(root + QLatin1Char('/')) ? path.mid(root.size() + 1) : path;
}

// Climbs from AFolder toward the root and prepends every folder that is unknown to the tree or is
// none, unversioned or added, so the list ends parent-first. The climb stops at the root, at a
// versioned folder, or when no parent is left.
void TQZSvnClient::CollectUnversionedParents(const QString& AFolder, QStringList& AFolders)
{
    QString folder = WithoutTrailingDelimiter(AFolder);
    for (;;) {
        const QString relative = RelativePath(folder);
        if (relative.isEmpty())
            return;
        const TSvnItem* item = SvnItems() ? SvnItems()->Find(relative) : nullptr;
        if (item && !IsNoneUnversionedOrAdded(item->TextStatus()))
            return;
        if (!AFolders.contains(folder))
            AFolders.prepend(folder);
        const QString parent = FolderOf(folder);
        if (parent == folder)
            return;
        folder = parent;
    }
}

bool TQZSvnClient::CommitSelected(IQZSvnFileUpdateWindow& AForm)
{
    const QList<QPair<QString, int>> selected = AForm.GetSelectedFileList();
    // An empty selection counts as success and commits nothing.
    if (selected.isEmpty())
        return true;
    TStatusFormScope statusForm(*this, false);
    QStringList folders;
    QStringList files;
    for (const auto& [file, kind] : selected) {
        files << file;
        try {
            // Unversioned files are added here along with their missing folders. Already added
            // files only need their folders collected. Other files are committed as they are.
            if (kind == svnWcStatusNone || kind == svnWcStatusUnversioned) {
                CollectUnversionedParents(FolderOf(file), folders);
                SvnAdd(file, false, nullptr);
            } else if (kind == svnWcStatusAdded) {
                CollectUnversionedParents(FolderOf(file), folders);
            }
        } catch (const std::exception& error) {
            // An error on one file is shown, and the loop goes on with the rest.
            AForm.SetErrorText(QString::fromUtf8(error.what()));
        }
    }
    try {
        TNotifyScope notify(*this);
        // Folders are committed first and without recursion, so each file's parent exists in the
        // repository before the files are committed.
        if (!folders.isEmpty())
            SvnClient()->Commit(folders, AForm.CommentText(), false);
        SvnClient()->Commit(files, AForm.CommentText(), false);
        return true;
    } catch (const std::exception& error) {
        AForm.SetErrorText(QString::fromUtf8(error.what()));
        // On failure the window shows the error and refreshes, and false keeps the caller's dialog
        // loop going.
        AForm.RefreshAllItems();
        return false;
    }
}

void TQZSvnClient::CheckForUnversionizedFiles(bool AVersioned, bool AUnversioned)
{
    // The tree is reloaded first so the lists reflect the disk now.
    SvnRefreshItems();
    QStringList files;
    if (AVersioned)
        FillLocalVersionizedList(files, true, svnChangedKinds);
    if (AUnversioned)
        FillLocalUnversionizedList(files, true);
    // Conflict side files are removed before deciding whether there is anything to show.
    files = WithoutSvnConflictSideFiles(files);
    if (files.isEmpty() || !SvnWindows().CreateFileUpdateWindow)
        return;
    const std::unique_ptr<IQZSvnFileUpdateWindow> form = SvnWindows().CreateFileUpdateWindow();
    if (!form)
        return;
    form->SetWorkingCopy(this, FSvnPath);
    for (const QString& file : files)
        form->AddFile(file);
    form->SelectAll();
    // A range from conflicted to conflicted holds only that kind, so conflicted files start
    // unselected.
    form->UnselectWithStatusKinds(TSvnStatusKinds::Range(svnWcStatusConflicted, svnWcStatusConflicted));
    form->EvalButtonState();
    // The window is shown again after a failed commit; a cancel or a successful commit ends the
    // loop.
    for (;;) {
        if (!form->Execute())
            break;
        const bool committed = CommitSelected(*form);
        SvnRefreshItems();
        if (committed)
            break;
    }
    SvnRefreshItems();
}

// Returns nothing when there is no tree or the path is unknown. With AReload, a found item reloads
// only itself, while a missing one triggers a full refresh and a second lookup.
std::optional<int> TQZSvnClient::ItemStatus(const QString& ARelativePath, bool AReload)
{
    TSvnItem* items = SvnItems();
    if (!items)
        return std::nullopt;
    TSvnItem* item = items->Find(ARelativePath);
    if (AReload) {
        if (item) {
            item->Reload(false, false);
        } else {
            SvnRefreshItems();
            item = items->Find(ARelativePath);
        }
    }
    if (!item)
        return std::nullopt;
    return item->TextStatus();
}

TSvnConflictFiles TQZSvnClient::ItemConflictFiles(const QString& ARelativePath)
{
    const TSvnItem* item = SvnItems() ? SvnItems()->Find(ARelativePath) : nullptr;
    if (!item)
        return {};
    const platform::svn::TSvnConflictFileNames& files = item->ConflictFiles();
    // The order is working file, new theirs, then old base; an unknown path gives the empty set.
    return {files.Working, files.TheirsNew, files.BaseOld};
}

void TQZSvnClient::BindPrompts()
{
    using platform::svn::TSvnServerCertificate;
    platform::svn::TSvnPromptEvents& prompts = FSvnClient->Prompts;
    // The dialogs run on the main thread while the operation's thread waits; no dialog
    // installed answers Cancel.
    const auto ask = [this](const auto& ADialog, auto& APrompt) {
        if (!ADialog)
            return false;
        std::lock_guard<std::mutex> lock(FPromptMutex);
        bool accepted = false;
        runOnMainThread([&] { accepted = ADialog(APrompt); });
        return accepted;
    };
    prompts.OnLogin = [ask](const QString& ARealm, QString& AUserName, QString& APassword, bool& ASave) {
        TSvnLoginPrompt prompt;
        prompt.Realm = ARealm;
        prompt.UserName = AUserName;
        // Out-values change only when the dialog is accepted; a cancelled or missing dialog
        // returns false.
        if (!ask(SvnWindows().LoginPrompt, prompt))
            return false;
        AUserName = prompt.UserName;
        APassword = prompt.Password;
        ASave = prompt.Save;
        return true;
    };
    prompts.OnUserName = [ask](const QString& ARealm, QString& AUserName, bool& ASave) {
        TSvnLoginPrompt prompt;
        prompt.Realm = ARealm;
        // Asks for the name only, and the caller's password is never touched.
        prompt.UserNameOnly = true;
        if (!ask(SvnWindows().LoginPrompt, prompt))
            return false;
        AUserName = prompt.UserName;
        ASave = prompt.Save;
        return true;
    };
    prompts.OnSSLServerTrust = [ask](const QString& ARealm, const TSvnServerCertificate& ACertificate,
                                     quint32 AFailures, bool& ASave) {
        TSvnServerTrustPrompt prompt;
        prompt.Realm = ARealm;
        prompt.CertInfo = {ACertificate.Hostname, ACertificate.Fingerprint, ACertificate.ValidFrom,
                           ACertificate.ValidUntil, ACertificate.IssuerName};
        prompt.Failures = AFailures;
        if (!ask(SvnWindows().ServerTrustPrompt, prompt))
            return false;
        // Trust is given by the return value, so only the save choice is written back.
        ASave = prompt.Save;
        return true;
    };
    prompts.OnSSLClientCert = [ask](const QString& ARealm, QString& ACertFileName, bool& ASave) {
        TSvnClientCertPrompt prompt;
        prompt.Realm = ARealm;
        if (!ask(SvnWindows().ClientCertPrompt, prompt))
            return false;
        ACertFileName = prompt.CertFileName;
        ASave = prompt.Save;
        return true;
    };
    prompts.OnSSLClientPassword = [ask](const QString& ARealm, QString& APassword, bool& ASave) {
        TSvnClientPasswordPrompt prompt;
        prompt.Realm = ARealm;
        if (!ask(SvnWindows().ClientPasswordPrompt, prompt))
            return false;
        APassword = prompt.Password;
        ASave = prompt.Save;
        return true;
    };
}
