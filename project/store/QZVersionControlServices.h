#pragma once

#include "project/store/IQZSvnClient.h"
#include "project/store/IQZTFSClient.h"
#include "project/store/IQZVcsProvider.h"

#include <QString>
#include <functional>
#include <memory>

// The sync state of a file as the Dropbox client reports it.
enum TDropboxStatus
{
    dsPipeError,
    dsNotRunning,
    dsNotInDropbox,
    dsUpToDate,
    dsSyncInProgress,
    dsSyncProblem
};

// What the store asks of the version-control subsystem. The subsystem installs
// its answers at start-up; until then nothing is bound: no provider, no tool,
// no Team Foundation Server folder, and the Dropbox probe cannot be asked.
struct TQZVersionControlServices
{
    std::function<TDropboxStatus(const QString& AFileName)> DropboxStatus = [](const QString&) {
        return dsPipeError;
    };
    std::function<bool()> AnySCCProviderInstalled = [] {
        return false;
    };
    // The library of a registered provider; empty when it is not registered.
    std::function<QString(const QString& AProviderName)> SCCProviderServerPath = [](const QString&) {
        return QString();
    };
    // Loads the provider library; raises with the reason when it cannot.
    std::function<std::unique_ptr<IQZVcsProvider>(const QString& AProviderName, const QString& AUserName,
                                                  const QString& ALibraryPath)>
        CreateSCCProvider = [](const QString&, const QString&, const QString&) {
            return std::unique_ptr<IQZVcsProvider>();
        };
    std::function<bool()> AnyToolInstalled = [] {
        return false;
    };
    // True when the path is under an external tool, with the tool's code.
    std::function<bool(const QString& APath, QString& ACode)> IsPathVersionized = [](const QString&,
                                                                                     QString&) {
        return false;
    };
    // Whether Subversion support is on; nothing in the program turns it on.
    std::function<bool()> SvnSupported = [] {
        return false;
    };
    // A new Subversion client; only asked while the support is on.
    std::function<std::unique_ptr<IQZSvnClient>()> CreateSvnClient = [] {
        return std::unique_ptr<IQZSvnClient>();
    };
    // True when the folder is bound to Team Foundation Server.
    std::function<bool(const QString& ADirectory)> IsDirectoryUnderTFS = [](const QString&) {
        return false;
    };
    // A new Team Foundation Server client; only asked for a bound folder.
    std::function<std::unique_ptr<IQZTFSClient>()> CreateTFSClient = [] {
        return std::unique_ptr<IQZTFSClient>();
    };
    // The user's choice to skip the Dropbox check when a project opens.
    bool SuppressDropboxWarning = false;
};

TQZVersionControlServices& VersionControlServices();
