/*
 * Declares the abstract interface of a server worker, one subclass per server version, and the
 * factory that picks the subclass. A worker entry pairs a class's static version function with a
 * function that constructs the class. WorkerClassOf builds such an entry from the class type and
 * AddClass registers it; CreateWorker then looks the version up and constructs the worker for a
 * connector. A worker keeps a pointer to its connector, which it does not own, and an error
 * handler that callers reach through ErrorHandler().
 */
#pragma once

#include "core/QZErrorHandler.h"
#include "vcs/tfs/QZTFSTypes.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <vector>

// These types are only named by reference or pointer below, so declarations are enough here.
class TQZTFSConnector;
class TQZTFSIdentity;
class TQZTFSTeamFoundationIdentity;
class TQZTFSChangeSetItem;
class TQZTFSFileCollection;
class TQZTFSWorkspace;
class TQZTFSRepository;
class TQZTFSProjectItem;

// A list of file items that the caller holds, as opposed to an item array.
using TQZTFSFileItemList = QList<TQZTFSFileItem*>;
using TQZTFSWorkspaceList = std::vector<std::unique_ptr<TQZTFSWorkspace>>;

// The server operations of one server version's web services. Each operation returns true
// on success and leaves its failure in ErrorHandler; the connector and its callers copy it.
class TQZTFSWorker
{
public:
    explicit TQZTFSWorker(TQZTFSConnector* AConnector);
    virtual ~TQZTFSWorker();
    TQZTFSWorker(const TQZTFSWorker&) = delete;
    TQZTFSWorker& operator=(const TQZTFSWorker&) = delete;

    // The server version a class speaks; each class states its own.
    static double GetVersionNumber() { return 0; }

    // AuthenticatedUser and UserInformation are filled through their references; the bool reports
    // the call itself.
    virtual bool Connect(QString& AuthenticatedUser, TQZTFSIdentity& UserInformation) = 0;
    virtual bool Disconnect() = 0;
    // The only operation with a body: it reports success and does nothing, so only classes with
    // settings to load need to override it.
    virtual bool ConnectLoadSettings() { return true; }
    virtual bool GetCollectionList(QStringList& AList) = 0;
    // The answer comes back in Permission; the return value only tells whether the query itself
    // succeeded.
    virtual bool CheckPermission(const QString& objectId, const QString& actionId, bool& Permission) = 0;
    virtual bool AddAccessControlEntry(const QString& objectId, const QString& actionId,
                                       const QString& Sid) = 0;
    // The vector belongs to the caller, and each identity placed in it is owned through
    // unique_ptr.
    virtual bool
    ReadIdentitiesById(const QString& AID,
                       std::vector<std::unique_ptr<TQZTFSTeamFoundationIdentity>>& AIdentities) = 0;
    // Results go into the caller's vector as change-set records owned through unique_ptr.
    virtual bool QueryHistory(const QString& AFile, qint32 FromCchangeSet, qint32 ToChangeSet,
                              qint32 MaxCount,
                              std::vector<std::unique_ptr<TQZTFSChangeSetItem>>& ADestination) = 0;
    virtual bool FileQueryItem(TQZTFSFileItem& AFile) = 0;
    // The overloads of FileQueryItems, FileGetItems and FileLoadFileList take the files to handle
    // in different forms: a list of names, a recursion type, an item array of raw pointers or a
    // caller-held item list.
    virtual bool FileQueryItems(TQZTFSFileCollection& AFiles, const QString& AProjectIdentifier,
                                const QStringList& AFileList) = 0;
    virtual bool FileQueryItems(TQZTFSFileCollection& AFiles, const QString& AProjectIdentifier,
                                TQZTFSRecursionType ARecursionType) = 0;
    virtual bool FileGetItem(TQZTFSFileItem& AFile) = 0;
    virtual bool FileGetItems(TQZTFSFileCollection& AFiles, const QString& AProjectIdentifier,
                              const QStringList& AFileList) = 0;
    virtual bool FileGetItems(TQZTFSFileCollection& AFiles, const QString& AProjectIdentifier,
                              TQZTFSRecursionType ARecursionType) = 0;
    virtual bool FileGetItems(TQZTFSFileCollection& AFiles, const QString& AProjectIdentifier,
                              const TQZTFSFileItemArray& AFileArray) = 0;
    virtual bool FileLoadFileList(TQZTFSWorkspace& AWorkspace, TQZTFSFileCollection& AFiles,
                                  const QString& AProjectIdentifier, const QString& ARelativePath,
                                  TQZTFSRecursionType ARecursionType) = 0;
    virtual bool FileLoadFileList(TQZTFSWorkspace& AWorkspace, TQZTFSFileCollection& AFiles,
                                  const QString& AProjectIdentifier, const QString& ARelativePath,
                                  const QStringList& AFileList) = 0;
    virtual bool FileLoadFileList(TQZTFSWorkspace& AWorkspace, TQZTFSFileCollection& AFiles,
                                  const QString& AProjectIdentifier,
                                  const TQZTFSFileItemArray& AFileArray) = 0;
    virtual bool FileLoadFileList(TQZTFSWorkspace& AWorkspace, TQZTFSFileCollection& AFiles,
                                  const QString& AProjectIdentifier, const TQZTFSFileItemList& AFileList) = 0;
    // Update may name ufsServerProps, ufsClientProps or both, since it is a set.
    virtual bool FileUpdateFileList(TQZTFSWorkspace& AWorkspace, TQZTFSFileCollection& AFiles,
                                    const QString& AProjectIdentifier, const QString& ARelativePath,
                                    TQZTFSRecursionType ARecursionType, TQZTFSUpdateFileStates Update) = 0;
    virtual bool FileUpdateFileList(TQZTFSWorkspace& AWorkspace, TQZTFSFileCollection& AFiles,
                                    const QString& AProjectIdentifier, const TQZTFSFileItemList& AFileList,
                                    TQZTFSUpdateFileStates Update) = 0;
    virtual bool FileUpdateFileList(TQZTFSWorkspace& AWorkspace, TQZTFSFileItem& AFile,
                                    TQZTFSUpdateFileStates Update) = 0;
    virtual bool FileQueryPendingSets(TQZTFSFileCollection& AFiles, const QString& AProjectIdentifier,
                                      const QString& ARelativePath, TQZTFSRecursionType ARecursionType) = 0;
    virtual bool FileQueryPendingSets(TQZTFSFileCollection& AFiles, const QString& AProjectIdentifier,
                                      const QString& ARelativePath, const QStringList& AFileList) = 0;
    virtual bool FileUpdateLocalVersion(TQZTFSWorkspace& AWorkspace, TQZTFSFileCollection& AFiles,
                                        const QString& AProjectIdentifier,
                                        const TQZTFSFileItemArray& AFileArray) = 0;
    virtual bool FileUpdateLocalVersion(TQZTFSWorkspace& AWorkspace, TQZTFSFileCollection& AFiles,
                                        const QString& AProjectIdentifier, const QStringList& AFileNames) = 0;
    virtual bool FileUpdateLocalVersion(TQZTFSWorkspace& AWorkspace, TQZTFSFileCollection& AFiles,
                                        const QString& AProjectIdentifier,
                                        const TQZTFSFileItemList& AFileList) = 0;
    // Receives the descriptor that TQZTFSRepository::QueryRepository hands in.
    virtual bool QueryRepository(TQZTFSRepository& ARepository) = 0;
    virtual bool ProjectLoadProjects(bool DoClear) = 0;
    // OnStatusNotification is a std::function taken by reference and may be empty, so an
    // implementation has to test it before calling.
    virtual bool ProjectCreateComplete(const QString& AProjectName, const QString& ADescription,
                                       const QString& ProjectURI,
                                       const TQZTFSStatusNotificationProc& OnStatusNotification) = 0;
    // ProjectURI is an output here, while ProjectCreateComplete takes it as input.
    virtual bool ProjectCreate(const QString& AProjectName, QString& ProjectURI) = 0;
    virtual bool ProjectGetProperty(const QString& AProjectURI, const QString& AName, QString& AValue) = 0;
    virtual bool ProjectUpdateProperties(const QString& AProjectURI, const QString& AState) = 0;
    virtual bool ProjectCreateTeamProjectFolder(const QString& AProjectName, const QString& AComment,
                                                const QString& Ident, const QStringList& AAllowPermissions,
                                                const QStringList& ADenyPermissions) = 0;
    virtual bool CreateWorkspace(TQZTFSWorkspace& AWorkspace, const QString& AComputer, const QString& AName,
                                 const QString& AOwner, const QString& AOwnerDisp,
                                 bool doApplyFromWorkspace) = 0;
    virtual bool FindWorkspace(TQZTFSWorkspace& AWorkspace, const QString& AComputer, const QString& AName,
                               const QString& AOwner, const QString& AOwnerDisp, bool CreateIfNew) = 0;
    virtual bool QueryWorkspace(TQZTFSWorkspace& AWorkspace) = 0;
    virtual bool UpdateWorkspace(TQZTFSWorkspace& AWorkspace) = 0;
    virtual bool DeleteWorkspace(TQZTFSWorkspace& AWorkspace) = 0;
    virtual bool DeleteWorkspace(const QString& AName, const QString& AOwner) = 0;
    // A new list; the caller owns it.
    virtual TQZTFSWorkspaceList GetWorkspaces(const QString& AOwner) = 0;
    virtual bool QueryPendingChangeSignature(TQZTFSWorkspace& AWorkspace) = 0;
    // The three overloads work on a caller-held file list, on an item array, or on a whole
    // project.
    virtual bool ReconcileLocalWorkspace(TQZTFSWorkspace& AWorkspace, TQZTFSFileCollection& AFiles,
                                         const TQZTFSFileItemList& AFileList, bool SendChanges) = 0;
    virtual bool ReconcileLocalWorkspace(TQZTFSWorkspace& AWorkspace, TQZTFSFileCollection& AFiles,
                                         const TQZTFSFileItemArray& AFileArray, bool SendChanges) = 0;
    virtual bool ReconcileLocalWorkspace(TQZTFSWorkspace& AWorkspace, TQZTFSProjectItem& AProject) = 0;
    virtual bool WorkspacePendChangesInLocalWorkspace(TQZTFSWorkspace& AWorkspace,
                                                      TQZTFSProjectItem& AProject) = 0;
    virtual bool WorkspaceUndoPendingChangesInLocalWorkspace(TQZTFSWorkspace& AWorkspace,
                                                             TQZTFSProjectItem& AProject) = 0;
    virtual bool WorkspaceUndoPendingChangesInLocalWorkspace(TQZTFSWorkspace& AWorkspace,
                                                             TQZTFSProjectItem& AProject,
                                                             TQZTFSFileItem& AFile) = 0;
    virtual bool WorkspaceUndoPendingChangesInLocalWorkspace(TQZTFSWorkspace& AWorkspace,
                                                             TQZTFSProjectItem& AProject,
                                                             const TQZTFSFileItemList& AFileList) = 0;
    virtual bool WorkspaceCheckIn(TQZTFSWorkspace& AWorkspace, TQZTFSProjectItem& AProject,
                                  const TQZTFSFileItemArray& AFileArray, const QString& AComment) = 0;
    virtual bool WorkspaceCheckIn(TQZTFSWorkspace& AWorkspace, TQZTFSProjectItem& AProject,
                                  const TQZTFSFileItemList& AFileList, const QString& AComment) = 0;
    virtual bool WorkspaceQueryPendingSets(TQZTFSWorkspace& AWorkspace, TQZTFSProjectItem& AProject,
                                           const TQZTFSFileItemArray& AFileArray) = 0;
    virtual bool WorkspaceQueryConflicts(TQZTFSWorkspace& AWorkspace, TQZTFSFileCollection& AFiles) = 0;
    virtual bool TestSomething() = 0;

    // The connector is neither owned nor deleted by the worker.
    TQZTFSConnector* Connector() const { return FConnector; }
    // Returned as a mutable reference, so callers act on the worker's own handler rather than a
    // copy.
    TQZErrorHandler& ErrorHandler() { return FErrorHandler; }

protected:
    TQZTFSConnector* FConnector = nullptr;
    TQZErrorHandler FErrorHandler;
};

// A worker class: its version and its constructor. Two entries are the same class when
// both functions are.
struct TQZTFSWorkerClass
{
    // Both are plain function pointers, so an entry can only hold functions that capture nothing.
    double (*GetVersionNumber)() = nullptr;
    std::unique_ptr<TQZTFSWorker> (*Create)(TQZTFSConnector* AConnector) = nullptr;

    // Compares the two pointers member by member; AddClass relies on this to skip duplicates and
    // RemoveClass to find the entry to erase.
    friend bool operator==(const TQZTFSWorkerClass&, const TQZTFSWorkerClass&) = default;
};

template <class Worker> TQZTFSWorkerClass WorkerClassOf()
{
    // The lambda captures nothing, so it converts to the plain Create pointer, and make_unique
    // needs Worker to be constructible from a connector pointer. GetVersionNumber is static, not
    // virtual: when Worker declares none, &Worker::GetVersionNumber names the base's function,
    // which returns 0. A call through a TQZTFSWorker pointer likewise always gets 0, so the
    // factory reads the version only through this entry.
    return {&Worker::GetVersionNumber, [](TQZTFSConnector* AConnector) -> std::unique_ptr<TQZTFSWorker> {
                return std::make_unique<Worker>(AConnector);
            }};
}

// The worker classes by server version. No class is registered in the program, so every
// request for a worker fails with the factory's message and the client stays offline.
class TQZTFSWorkerFactory
{
public:
    void AddClass(const TQZTFSWorkerClass& AWorkerClass);
    void RemoveClass(const TQZTFSWorkerClass& AWorkerClass);
    // The first class registered for exactly this version; none when there is no such class.
    const TQZTFSWorkerClass* FindWorkerClass(double AVersion) const;
    // Raises QZTFSException without a class for the version.
    std::unique_ptr<TQZTFSWorker> CreateWorker(double AVersion, TQZTFSConnector* AConnector) const;

private:
    // Kept in registration order, which decides which class FindWorkerClass returns when two
    // classes give the same version.
    std::vector<TQZTFSWorkerClass> FWorkerClasses;
};

// The process-wide factory.
TQZTFSWorkerFactory& TFSWorkerFactory();
