/*
 * Test doubles for the TFS layer: a connector that serves item downloads from an in-memory table
 * keyed by the exact query string, and a worker whose only working operation is loading a named
 * file list. That operation sets each new item's DownloadUrl from the static Files table. A test
 * fills Files with name-to-query pairs and a connector's Answers with query-to-bytes pairs, so a
 * file named in a list can be traced from the worker's item to the bytes the connector hands back.
 * Files is shared by every worker instance and by OtherTfsWorker, while Answers belongs to one
 * connector object.
 */
#pragma once

#include "vcs/tfs/QZTFSConnector.h"
#include "vcs/tfs/QZTFSFileCollection.h"
#include "vcs/tfs/QZTFSWorker.h"
#include "vcs/tfs/QZTFSWorkspace.h"

#include <QHash>

// gzip of "hello" as the server packs it: deflate, no flags.
inline const QByteArray kGZipHello =
    QByteArray::fromHex("1f8b0800000000000203cb48cdc9c9070086a6103605000000");

// A connector whose download handler answers from a table of query parts; a missing
// query fails the request.
class FakeTfsConnector : public TQZTFSConnector
{
public:
    // Looks the whole parameter string up as one key, with no parsing or normalising, so a test's
    // key must match the caller's query character for character, including the order of its parts.
    QByteArray GetItemContent(const QString& AURLParams) override
    {
        const auto found = Answers.constFind(AURLParams);
        // A missing key throws QZTFSException with "404 for " and the query instead of returning
        // bytes, so an empty QByteArray stored in Answers stays a valid, distinct answer.
        if (found == Answers.cend())
            throw QZTFSException(QStringLiteral("404 for ") + AURLParams);
        return *found;
    }

    // Public and empty at construction, so every download fails until a test adds the queries it
    // expects.
    QHash<QString, QByteArray> Answers;
};

// A worker of version 5.0 that knows the files named in Files (name to download query)
// and fails every other operation.
class FakeTfsWorker : public TQZTFSWorker
{
public:
    using TQZTFSWorker::TQZTFSWorker;
    // Static, so it is called on the class rather than through an instance; OtherTfsWorker
    // inherits it and reports the same 5.0, which leaves only the class itself to tell the two
    // apart.
    static double GetVersionNumber() { return 5.0; }

    // Inline static: one table for all instances of both worker classes, kept for the whole test
    // process, so a test that fills it should clear it to keep other tests independent.
    static inline QHash<QString, QString> Files;

    // Only the overload that takes explicit names does any work; the workspace and the unnamed
    // fourth string are ignored. An empty AFileList adds nothing and returns true.
    bool FileLoadFileList(TQZTFSWorkspace&, TQZTFSFileCollection& AFiles, const QString& AProjectIdentifier,
                          const QString&, const QStringList& AFileList) override
    {
        // Names are checked in list order; items added for earlier names stay in AFiles when a
        // later name fails, and a repeated name calls Add again.
        for (const QString& name : AFileList) {
            // On the first unknown name the loop stops and returns the result of
            // FErrorHandler.False, carrying a TF14019 message with that name.
            if (!Files.contains(name))
                return FErrorHandler.False(
                    QStringLiteral("TF14019: The item %1 could not be found.").arg(name));
            // The item path is the project, a slash and the name: project "$/P" with name "a.xml"
            // gives "$/P/a.xml". The value lookup cannot miss here because contains was checked
            // just above.
            AFiles.Add(AProjectIdentifier + QLatin1Char('/') + name)->DownloadUrl = Files.value(name);
        }
        return true;
    }

    // From here on, no override reads or fills its parameters, so output arguments keep whatever
    // the caller passed in; GetWorkspaces is the one that returns an empty list instead of false.
    bool Connect(QString&, TQZTFSIdentity&) override { return false; }
    bool Disconnect() override { return false; }
    bool GetCollectionList(QStringList&) override { return false; }
    bool CheckPermission(const QString&, const QString&, bool&) override { return false; }
    bool AddAccessControlEntry(const QString&, const QString&, const QString&) override { return false; }
    bool ReadIdentitiesById(const QString&,
                            std::vector<std::unique_ptr<TQZTFSTeamFoundationIdentity>>&) override
    {
        return false;
    }
    bool QueryHistory(const QString&, qint32, qint32, qint32,
                      std::vector<std::unique_ptr<TQZTFSChangeSetItem>>&) override
    {
        return false;
    }
    bool FileQueryItem(TQZTFSFileItem&) override { return false; }
    bool FileQueryItems(TQZTFSFileCollection&, const QString&, const QStringList&) override { return false; }
    bool FileQueryItems(TQZTFSFileCollection&, const QString&, TQZTFSRecursionType) override { return false; }
    bool FileGetItem(TQZTFSFileItem&) override { return false; }
    bool FileGetItems(TQZTFSFileCollection&, const QString&, const QStringList&) override { return false; }
    bool FileGetItems(TQZTFSFileCollection&, const QString&, TQZTFSRecursionType) override { return false; }
    bool FileGetItems(TQZTFSFileCollection&, const QString&, const TQZTFSFileItemArray&) override
    {
        return false;
    }
    bool FileLoadFileList(TQZTFSWorkspace&, TQZTFSFileCollection&, const QString&, const QString&,
                          TQZTFSRecursionType) override
    {
        return false;
    }
    bool FileLoadFileList(TQZTFSWorkspace&, TQZTFSFileCollection&, const QString&,
                          const TQZTFSFileItemArray&) override
    {
        return false;
    }
    bool FileLoadFileList(TQZTFSWorkspace&, TQZTFSFileCollection&, const QString&,
                          const TQZTFSFileItemList&) override
    {
        return false;
    }
    bool FileUpdateFileList(TQZTFSWorkspace&, TQZTFSFileCollection&, const QString&, const QString&,
                            TQZTFSRecursionType, TQZTFSUpdateFileStates) override
    {
        return false;
    }
    bool FileUpdateFileList(TQZTFSWorkspace&, TQZTFSFileCollection&, const QString&,
                            const TQZTFSFileItemList&, TQZTFSUpdateFileStates) override
    {
        return false;
    }
    bool FileUpdateFileList(TQZTFSWorkspace&, TQZTFSFileItem&, TQZTFSUpdateFileStates) override
    {
        return false;
    }
    bool FileQueryPendingSets(TQZTFSFileCollection&, const QString&, const QString&,
                              TQZTFSRecursionType) override
    {
        return false;
    }
    bool FileQueryPendingSets(TQZTFSFileCollection&, const QString&, const QString&,
                              const QStringList&) override
    {
        return false;
    }
    bool FileUpdateLocalVersion(TQZTFSWorkspace&, TQZTFSFileCollection&, const QString&,
                                const TQZTFSFileItemArray&) override
    {
        return false;
    }
    bool FileUpdateLocalVersion(TQZTFSWorkspace&, TQZTFSFileCollection&, const QString&,
                                const QStringList&) override
    {
        return false;
    }
    bool FileUpdateLocalVersion(TQZTFSWorkspace&, TQZTFSFileCollection&, const QString&,
                                const TQZTFSFileItemList&) override
    {
        return false;
    }
    bool QueryRepository(TQZTFSRepository&) override { return false; }
    bool ProjectLoadProjects(bool) override { return false; }
    bool ProjectCreateComplete(const QString&, const QString&, const QString&,
                               const TQZTFSStatusNotificationProc&) override
    {
        return false;
    }
    bool ProjectCreate(const QString&, QString&) override { return false; }
    bool ProjectGetProperty(const QString&, const QString&, QString&) override { return false; }
    bool ProjectUpdateProperties(const QString&, const QString&) override { return false; }
    bool ProjectCreateTeamProjectFolder(const QString&, const QString&, const QString&, const QStringList&,
                                        const QStringList&) override
    {
        return false;
    }
    bool CreateWorkspace(TQZTFSWorkspace&, const QString&, const QString&, const QString&, const QString&,
                         bool) override
    {
        return false;
    }
    bool FindWorkspace(TQZTFSWorkspace&, const QString&, const QString&, const QString&, const QString&,
                       bool) override
    {
        return false;
    }
    bool QueryWorkspace(TQZTFSWorkspace&) override { return false; }
    bool UpdateWorkspace(TQZTFSWorkspace&) override { return false; }
    bool DeleteWorkspace(TQZTFSWorkspace&) override { return false; }
    bool DeleteWorkspace(const QString&, const QString&) override { return false; }
    TQZTFSWorkspaceList GetWorkspaces(const QString&) override { return {}; }
    bool QueryPendingChangeSignature(TQZTFSWorkspace&) override { return false; }
    bool ReconcileLocalWorkspace(TQZTFSWorkspace&, TQZTFSFileCollection&, const TQZTFSFileItemList&,
                                 bool) override
    {
        return false;
    }
    bool ReconcileLocalWorkspace(TQZTFSWorkspace&, TQZTFSFileCollection&, const TQZTFSFileItemArray&,
                                 bool) override
    {
        return false;
    }
    bool ReconcileLocalWorkspace(TQZTFSWorkspace&, TQZTFSProjectItem&) override { return false; }
    bool WorkspacePendChangesInLocalWorkspace(TQZTFSWorkspace&, TQZTFSProjectItem&) override { return false; }
    bool WorkspaceUndoPendingChangesInLocalWorkspace(TQZTFSWorkspace&, TQZTFSProjectItem&) override
    {
        return false;
    }
    bool WorkspaceUndoPendingChangesInLocalWorkspace(TQZTFSWorkspace&, TQZTFSProjectItem&,
                                                     TQZTFSFileItem&) override
    {
        return false;
    }
    bool WorkspaceUndoPendingChangesInLocalWorkspace(TQZTFSWorkspace&, TQZTFSProjectItem&,
                                                     const TQZTFSFileItemList&) override
    {
        return false;
    }
    bool WorkspaceCheckIn(TQZTFSWorkspace&, TQZTFSProjectItem&, const TQZTFSFileItemArray&,
                          const QString&) override
    {
        return false;
    }
    bool WorkspaceCheckIn(TQZTFSWorkspace&, TQZTFSProjectItem&, const TQZTFSFileItemList&,
                          const QString&) override
    {
        return false;
    }
    bool WorkspaceQueryPendingSets(TQZTFSWorkspace&, TQZTFSProjectItem&, const TQZTFSFileItemArray&) override
    {
        return false;
    }
    bool WorkspaceQueryConflicts(TQZTFSWorkspace&, TQZTFSFileCollection&) override { return false; }
    bool TestSomething() override { return false; }
};

// A second class of the same version, to tell registrations apart.
class OtherTfsWorker : public FakeTfsWorker
{
public:
    using FakeTfsWorker::FakeTfsWorker;
};
