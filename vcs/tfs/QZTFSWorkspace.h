/*
 * Declares the workspace record used for the server: its descriptive fields, its list of mapped
 * and cloaked working folders, and the operations the connector's worker carries out on it.
 * Callers set or read the public fields directly, call a server operation, and on false read
 * ErrorHandler for the reason. Folder entries pair a local path with a server path, and the folder
 * methods keep those pairs unique.
 */
#pragma once

#include "core/QZErrorHandler.h"
#include "core/delphi/DateTime.h"
#include "vcs/tfs/QZTFSWorker.h"

#include <QString>
#include <QStringList>
#include <vector>

enum TQZWorkingFolderType
{
    wftMap,
    wftCloak
};

// One pairing of a local folder with a server item. Type tells whether the item is mapped or
// cloaked, and AddLocalFolder always leaves Depth at 0.
struct TQZWorkingFolder
{
    qint32 Depth = 0;
    QString LocalItem;
    QString ServerItem;
    TQZWorkingFolderType Type = wftMap;
};

// A workspace of the server and its working folders. The server operations go to the
// connector's worker; without a worker they fail with the connector's error.
class TQZTFSWorkspace
{
public:
    explicit TQZTFSWorkspace(TQZTFSConnector* AConnector);

    bool CreateWorkspace(const QString& AComputer, const QString& AName, const QString& AOwner,
                         const QString& AOwnerDisp);
    bool FindWorkspace(const QString& AComputer, const QString& AName, const QString& AOwner,
                       const QString& AOwnerDisp, bool CreateIfNew);
    bool QueryWorkspace();
    bool UpdateWorkspace();
    bool QueryPendingChangeSignature();
    bool ReconcileLocalWorkspace(TQZTFSFileCollection& AFiles, const TQZTFSFileItemArray& AFileArray,
                                 bool SendChanges);
    QString GetDebugInfo() const { return QString(); }

    // Folder comparisons ignore letter case.
    bool ExistsLocalFolder(const QString& AFolderPath) const;
    bool ExistsLocalFolder(const QString& AServerItem, const QString& AFolderPath) const;
    void AddLocalFolder(const QString& AServerItem, const QString& AFolderPath, TQZWorkingFolderType AType);
    void SetLocalFolder(const QString& AServerItem, const QString& AFolderPath);
    void RemoveLocalFolder(const QString& AServerItem, const QString& AFolderPath);
    void RemoveAllLocalFolder(const QString& AFolderPath);

    TQZTFSConnector* Connector() const { return FConnector; }
    // Holds the error of the last server operation. Each operation clears it before it runs.
    TQZErrorHandler& ErrorHandler() { return FErrorHandler; }

    QStringList OwnerAliases;
    QString Name;
    QString SecurityToken;
    QString Comment;
    QString OwnerName;
    QString OwnerDisplayName;
    QString Computer;
    QString OwnerIdentityType;
    QString OwnerUniqueName;
    QString OwnerIdentifier;
    qint32 EffectivePermissions = 0;
    bool IsLocal = false;
    qint32 Options = 0;
    delphi::TDateTime LastAccessDate = 0;
    // Edited by the folder methods, but also public, so a direct push_back bypasses the duplicate
    // check in AddLocalFolder.
    std::vector<TQZWorkingFolder> Folders;
    QString PendingChangeSignature;
    QString LastError;

private:
    // Runs the operation on the connector's worker and copies its failure.
    template <class Operation> bool Forward(Operation AOperation);
    int IndexOfFolder(const QString& AServerItem, const QString& AFolderPath) const;

    // Not owned. Every server operation dereferences it through Forward, so it must be non-null
    // and outlive the workspace.
    TQZTFSConnector* FConnector = nullptr;
    TQZErrorHandler FErrorHandler;
};
