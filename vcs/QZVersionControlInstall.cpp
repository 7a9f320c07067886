/*
 * Fills the project store's version-control service table with the probes and factories of this
 * module: Dropbox status, SCC providers, and Subversion and TFS clients.
 */
#include "vcs/QZVersionControlInstall.h"

#include "project/store/QZVersionControlServices.h"
#include "vcs/Dropbox.h"
#include "vcs/QZSCCProvider.h"
#include "vcs/QZSCCRegistry.h"
#include "vcs/QZSvnClient.h"
#include "vcs/QZSvnSupport.h"
#include "vcs/tfs/QZTFSClient.h"
#include "vcs/tfs/QZTFSUtils.h"

void InstallVersionControlServices()
{
    TQZVersionControlServices& services = VersionControlServices();
    services.DropboxStatus = TDropbox::GetStatus;
    services.AnySCCProviderInstalled = ::AnySCCProviderInstalled;
    services.SCCProviderServerPath = ReadSCCProviderServerPath;
    services.CreateSCCProvider = [](const QString& AProviderName, const QString& AUserName,
                                    const QString& ALibraryPath) -> std::unique_ptr<IQZVcsProvider> {
        return std::make_unique<TQZSCCProvider>(AProviderName, ALibraryPath, 0, AUserName);
    };
    services.SvnSupported = [] {
        // The switch is read on every call, so turning it on after installation still takes
        // effect.
        return SvnSupportSwitch();
    };
    services.CreateSvnClient = []() -> std::unique_ptr<IQZSvnClient> {
        // Each call makes a new client with the default, empty configuration folder.
        return std::make_unique<TQZSvnClient>();
    };
    services.IsDirectoryUnderTFS = ::IsDirectoryUnderTFS;
    services.CreateTFSClient = []() -> std::unique_ptr<IQZTFSClient> {
        return std::make_unique<TQZTFSClient>();
    };
}
