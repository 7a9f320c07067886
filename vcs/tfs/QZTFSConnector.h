#pragma once

#include "core/QZErrorHandler.h"
#include "vcs/tfs/QZTFSWorker.h"

#include <QByteArray>
#include <QString>
#include <memory>

class TQZTFSProjectCollection;
struct TQZTFSIdentity;
class TQZTFSRepository;
class TQZTFSWorkspace;

// The connection to one server and collection: it owns the workspace, the repository
// descriptor, the team projects and the user information, and the worker of the server
// version while connected. The transport of the server's download handler belongs to a
// subclass.
class TQZTFSConnector
{
public:
    TQZTFSConnector();
    virtual ~TQZTFSConnector();
    TQZTFSConnector(const TQZTFSConnector&) = delete;
    TQZTFSConnector& operator=(const TQZTFSConnector&) = delete;

    TQZTFSWorkspace& Workspace() const { return *FWorkspace; }
    TQZTFSRepository& Repository() const { return *FRepository; }
    TQZTFSProjectCollection& Projects() const { return *FProjects; }
    TQZTFSIdentity& UserInformation() const { return *FUserInformation; }
    TQZErrorHandler& ErrorHandler() { return FErrorHandler; }
    double TFSVersion() const { return FTFSVersion; }
    void SetTFSVersion(double Value) { FTFSVersion = Value; }

    // The worker of TFSVersion, made by the process-wide factory when missing; none, with
    // the factory's message in the error, when no class serves the version.
    TQZTFSWorker* GetTFSWorker();
    bool Connected() const { return FTFSWorker != nullptr; }
    void ResetConnection();

    // The download handler's answer to the query part; raises when the request fails.
    virtual QByteArray GetItemContent(const QString& AURLParams) = 0;

private:
    std::unique_ptr<TQZTFSIdentity> FUserInformation;
    std::unique_ptr<TQZTFSRepository> FRepository;
    std::unique_ptr<TQZTFSWorkspace> FWorkspace;
    std::unique_ptr<TQZTFSProjectCollection> FProjects;
    TQZErrorHandler FErrorHandler;
    double FTFSVersion = 4.0;
    std::unique_ptr<TQZTFSWorker> FTFSWorker;
    double (*FTFSWorkerVersion)() = nullptr;
};
