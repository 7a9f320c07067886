#pragma once

#include "core/QZErrorHandler.h"
#include "platform/svn/SvnClient.h"
#include "platform/svn/SvnItem.h"
#include "project/store/IQZSvnClient.h"
#include "vcs/QZSvnWindows.h"

#include <QStringList>
#include <memory>
#include <mutex>

// The Subversion operations of a folder project that is a working copy: libsvn's client
// with lazy start-up, the shared status window, parents added before their files, the
// conflict side files kept out of commits, the conflict window during updates and the
// prompts run on the main thread. Working-copy operations throw platform::svn::ESvnError
// with Subversion's message; platform::svn::ESvnCancelled when the user stopped an update.
class TQZSvnClient : public IQZSvnClient, public IQZSvnWorkingCopy
{
public:
    // AConfigDir: libsvn's configuration folder; empty for lingrove's own.
    explicit TQZSvnClient(const QString& AConfigDir = QString());
    ~TQZSvnClient() override;
    TQZSvnClient(const TQZSvnClient&) = delete;
    TQZSvnClient& operator=(const TQZSvnClient&) = delete;

    // The item tree of SvnPath, read on first use; none while SvnPath is empty.
    platform::svn::TSvnItem* SvnItems();
    QString SvnPath() const { return FSvnPath; }
    void SetSvnPath(const QString& APath) override;
    // Started on first use; throws when Subversion could not be started.
    platform::svn::TSvnClient* SvnClient();
    bool IsSVNAvailable() const { return FIsSVNAvailable; }
    const QStringList& UpdateFileList() const { return FUpdateFileList; }
    const QStringList& ConflictFileList() const { return FConflictFileList; }
    QString LastError() const override { return FLastError; }
    bool CanShowMessages() const { return FCanShowMessages; }
    void SetCanShowMessages(bool AValue) override { FCanShowMessages = AValue; }
    const TQZErrorHandler& ErrorHandler() const { return FErrorHandler; }

    bool SvnInitialize() override;
    void SvnRefreshItems() override;
    bool SvnIsPathVersioned(const QString& APath) override;
    QString SvnFindRepository(const QString& APath) override;
    bool IsServerAvailable() override;
    QString SvnGetRepositoryPath() override;

    void SvnAddPath(const QString& APath, bool ACommit, QStringList* ACommitList);
    void SvnAdd(const QString& AFile, bool ACommit) override;
    void SvnAdd(const QString& AFile, bool ACommit, QStringList* ACommitList);
    void SvnAdd(const QStringList& AFiles, bool ACommit, QStringList* ACommitList);
    void SvnDelete(const QString& AFile, bool ACommit) override;
    void SvnDelete(const QString& AFile, bool ACommit, QStringList* ACommitList);
    void SvnDelete(const QStringList& AFiles, bool ACommit, QStringList* ACommitList);
    void SvnRevert(const QString& AFile) override;
    void SvnRevert(const QStringList& AFiles);
    void SvnCheckin(const QString& APath, const QString& ALogMessage, bool ARecurse) override;
    void SvnCheckin(const QStringList& AFiles, const QString& ALogMessage, bool ARecurse);
    void SvnUpdate(const QString& APath, bool ARecurse) override;
    void SvnUpdate(const QString& APath, bool ARecurse, QStringList* ACommitList);
    void SvnUpdate(const QStringList& APaths, bool ARecurse, QStringList* ACommitList);
    void SvnCheckout(const QString& AURL, const QString& ADestPath) override;
    void SvnGetModifications(const QString& AURL, const QString& ADestPath);
    void SvnImport(const QString& APath, const QString& AURL, bool AReCheckout);
    void SvnLock(const QStringList& AFiles, const QString& AComment);
    void SvnUnLock(const QStringList& AFiles, const QString& AComment);
    void SvnResolve(const QString& AFile, TSvnWcConflictChoice AConflictChoice) override;

    // Full paths, or paths relative to SvnPath ("/"-separated), of the file items whose
    // status is in AStatusSet; the given tree or SvnItems.
    void FillLocalVersionizedList(QStringList& AList, bool AbsolutePaths, TSvnStatusKinds AStatusSet);
    void FillLocalVersionizedList(platform::svn::TSvnItem* AItems, QStringList& AList, bool AbsolutePaths,
                                  TSvnStatusKinds AStatusSet);
    // The files under SvnPath the item tree does not list as versioned.
    void FillLocalUnversionizedList(QStringList& AList, bool AbsolutePaths);
    // The files of the repository at its head revision; AList is cleared first.
    void FillServerVersionizedList(QStringList& AList, bool AbsolutePaths);
    void SvnPrepareUpdateList(const QStringList& AServerList);
    bool SvnPrepareUpdateList();
    bool SvnRemoveFromUpdateList(const QString& AFileName);
    bool SvnRemoveFromUpdateList(const QStringList& AFileNames);

    void StartStatusForm(bool AShowImmediate) override;
    void StopStatusForm() override;
    void ShowStatusFormMessage(const QString& AMessage) override;

    void CheckForUnversionizedFiles(bool AVersioned, bool AUnversioned) override;

    // What the commit dialog asks.
    std::optional<int> ItemStatus(const QString& ARelativePath, bool AReload) override;
    TSvnConflictFiles ItemConflictFiles(const QString& ARelativePath) override;

    virtual void SvnNotifyCallback(const platform::svn::TSvnNotification& ANotification);
    virtual void SvnStatusCallback(const platform::svn::TSvnStatusEntry& AItem);
    void SvnConflictCallback(const platform::svn::TSvnConflict& AConflict,
                             platform::svn::TSvnConflictResolution& AResolution);

private:
    class TStatusFormScope;
    class TNotifyScope;

    void AddStatusRow(const QString& AFileName, const QString& AStatus, const QString& ARevision);
    void SetStatusRowStatus(const QString& AStatus);
    QString RelativePath(const QString& APath) const;
    void CollectUnversionedParents(const QString& AFolder, QStringList& AFolders);
    bool CommitSelected(IQZSvnFileUpdateWindow& AForm);
    void BindPrompts();

    QString FConfigDir;
    std::unique_ptr<platform::svn::TSvnClient> FSvnClient;
    // One prompt at a time reaches the main thread.
    std::mutex FPromptMutex;
    bool FSvnInitialized = false;
    std::unique_ptr<IQZSvnStatusWindow> FStatusForm;
    bool FIsSVNAvailable = false;
    std::unique_ptr<platform::svn::TSvnItem> FSvnItems;
    QString FSvnPath;
    QStringList FUpdateFileList;
    QStringList FConflictFileList;
    QString FLastError;
    bool FCanShowMessages = true;
    TQZErrorHandler FErrorHandler;
    // Set while an operation that reports its files runs.
    bool FNotifying = false;
};
