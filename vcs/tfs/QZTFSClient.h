#pragma once

#include "core/QZErrorHandler.h"
#include "core/QZSet.h"
#include "project/store/IQZTFSClient.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TQZTFSConnector;
class TQZTFSFileCollection;
class TQZTFSProjectItem;
class TQZTFSWorkspace;

enum TQZTFSClientConnectOption
{
    ccoRepairLocalPath,
    ccoShowDialogs
};
using TQZTFSClientConnectOptions = TQZSet<TQZTFSClientConnectOption, 2>;

// The project's face of a Team Foundation Server binding: the folder's settings, the
// workspace names derived from it, the mapping of local, relative and server names, and
// the pending changes of the active project's files kept in ".tfs/.filecache". The store
// uses it offline; the online paths need a worker of the server's version.
class TQZTFSClient : public IQZTFSClient
{
public:
    // Error codes of ErrorHandler; every other failure has code 0.
    static constexpr qint32 kErrorLocalPathMoved = 1;
    static constexpr qint32 kErrorSecurityCode = 2;
    static constexpr qint32 kErrorNoProjectName = 11;
    static constexpr qint32 kErrorProjectUnusable = 12;

    // The connector asks for credentials through the application's login prompt.
    TQZTFSClient();
    ~TQZTFSClient() override;
    TQZTFSClient(const TQZTFSClient&) = delete;
    TQZTFSClient& operator=(const TQZTFSClient&) = delete;

    // IQZTFSClient
    void SetCanShowMessages(bool AValue) override { FCanShowMessages = AValue; }
    void Clear() override;
    bool OpenSettingsOffline(const QString& ALocalPath) override;
    bool Connected() const override;
    bool Offline() const override { return FOffline; }
    QString ProjectIdentifier() const override;
    std::optional<TQZTFSChangeTypes> FileChange(const QString& AServerName) const override;
    bool ExistsFileItem(const QString& AServerName) const override;
    QString ServerFileNameFromRelativeFileName(const QString& AFileName) const override;
    QString ServerFileNameFromLocalFileName(const QString& AFileName) override;
    QString LocalFileNameFromRelativeFileName(const QString& AFileName) const override;
    // Adds (or reuses) the item of the local file as a new file in UTF-8.
    bool AddFile(const QString& AFileName) override;
    bool EditFile(const QString& AFileName) override;
    bool DeleteFile(const QString& AFileName) override;
    bool SaveFileCache() override;
    QString Collection() const override;
    QString URI() const override;
    const TQZErrorHandler& ErrorHandler() const override { return FErrorHandler; }

    TQZTFSConnector& Connector() const { return *FConnector; }
    TQZTFSWorkspace& Workspace() const;
    // The active project, or none.
    TQZTFSProjectItem* Project() const;
    // The active project's files, or none.
    TQZTFSFileCollection* Files() const;
    bool CanShowMessages() const { return FCanShowMessages; }
    const QString& LocalPath() const { return FLocalPath; }
    void SetLocalPath(const QString& Value);
    // Server, configuration name and collection are the connector's.
    const QString& ServerName() const;
    // The configuration name goes with it: a server's settings are filed under its name.
    void SetServerName(const QString& Value);
    const QString& ConfigName() const;
    void SetCollection(const QString& Value);
    const QString& AliasName() const { return FAliasName; }
    const QStringList& Variables() const { return FVariables; }
    bool AutoCreateWorkspace() const { return FAutoCreateWorkspace; }
    void SetAutoCreateWorkspace(bool Value) { FAutoCreateWorkspace = Value; }
    void SetPredefinedWorkspaceName(const QString& Value) { FPredefinedWorkspaceName = Value; }
    const QString& UniqueCode() const { return FUniqueCode; }

    // Settings.
    bool IsVersionised(const QString& ALocalPath);
    bool IsVersionised() { return IsVersionised(FLocalPath); }
    bool LoadTFSSettings(const QString& ALocalPath);
    bool LoadTFSSettings();
    // Writes the workspace variables and the connector's settings to the folder's settings file.
    bool SaveTFSSettings();
    void StoreWorkspaceVariables();

    // Workspace names of this computer.
    static QString GetComputerName();
    QString GetWorkspaceName(const QString& APostCode) const;
    QString GetWorkspaceName() const { return GetWorkspaceName(FUniqueCode); }
    bool CreateUniqueWorkspaceCode();

    // Names. The local path is a folder without trailing separator.
    QString GetConfigFileName(const QString& AFileName) const;
    QString TargetFileNameFromRelativeFileName(const QString& AFileName) const;

    bool RevertFile(const QString&) { return false; }
    bool ReconcileActualFileState(TQZTFSWorkspace&) { return true; }
    bool SelectProject(const QString& AProjectName);
    bool IsProjectValid(const QString& AName) const;

    // Online: each needs the worker of the server's version.
    bool OpenSettings(const QString& ALocalPath);
    bool ConnectFromLocalPath(const QString& ALocalPath, TQZTFSClientConnectOptions AOptions);
    void SetConnected(bool Value);
    bool NewSettings(const QString& AServerName, const QString& ACollection, const QString& AProjectName,
                     const QString& ALocalPath);
    bool CreateWorkspace();

private:
    QString Variable(const QString& AName) const;
    void SetVariable(const QString& AName, const QString& AValue);
    // The worker, or false with the connector's reason.
    bool HaveWorker();
    // The active project's files; false with the reason when no project is active.
    bool NeedFiles();
    // Adds the change to a file the cache knows; an unknown file fails in the error record.
    bool PendChange(const QString& AFileName, TQZTFSChangeType AChange);

    std::unique_ptr<TQZTFSConnector> FConnector;
    QString FLocalPath;
    QString FPredefinedWorkspaceName;
    QString FUniqueCode;
    bool FAutoCreateWorkspace = false;
    QStringList FVariables;
    QString FWorkspaceBaseName;
    bool FCanShowMessages = true;
    bool FOffline = false;
    QString FAliasName;
    TQZErrorHandler FErrorHandler;
};
