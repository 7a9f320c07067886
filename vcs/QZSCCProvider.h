#pragma once

#include "platform/scc/SccLibrary.h"
#include "project/store/IQZVcsProvider.h"
#include "vcs/QZSCCProject.h"
#include "vcs/QZSCCTypes.h"

#include <QString>
#include <memory>
#include <vector>

// One loaded provider library with its context and its open projects.
class TQZSCCProvider : public IQZVcsProvider
{
public:
    // Raises "SCC DLL Loadlibrary failed" when the library cannot be loaded.
    TQZSCCProvider(const QString& AProviderName, const QString& AProviderDLL, quintptr AWinHandle,
                   const QString& AUserName);
    ~TQZSCCProvider() override;
    TQZSCCProvider(const TQZSCCProvider&) = delete;
    TQZSCCProvider& operator=(const TQZSCCProvider&) = delete;

    // A new project of this provider over the folder, owned by the provider.
    TQZSCCProject* AddProject(const QString& ADirectory) override;
    // Frees the first project of that folder (letter case ignored), without closing it at
    // the provider.
    void RemoveProject(const QString& ADirectory) override;
    void CloseAllProjects();

    // Puts the code's text into LastError or LastInfo (clearing both first); true when the
    // code is 0 or more.
    bool SCCCheck(qint32 ACode);
    // Shows AText with LastError when there is one, then clears LastError.
    void SCCShowMessage(const QString& AText);

    TQZSCCProject* GetProject(int AIndex) const { return FProjectList.at(std::size_t(AIndex)).get(); }
    int ProjectCount() const { return int(FProjectList.size()); }
    TQZSCCProviderCapabilities ProviderCapabilities() const { return FProviderCapabilities; }
    TQZProviderVendor ProviderVendor() const override { return FProviderVendor; }
    // major * 100 + minor.
    int GetVersionNumber() const;
    // "major.minor".
    QString Version() const;
    QString LastError() const override { return FLastError; }
    QString LastInfo() const { return FLastInfo; }
    void SetLastError(const QString& AText) { FLastError = AText; }
    QString ProviderName() const override { return FProviderName; }
    void* Context() const { return FContext; }
    // The provider's exports; the batch ones stay null below interface 1.2, the directory
    // difference, background get and changed-files ones below 1.3.
    const platform::scc::SccEntryPoints& EntryPoints() const { return FLibrary.entries(); }

private:
    bool LoadProviderDLL(const QString& APath);
    void UnloadProviderDLL();
    bool Initialize();
    bool Uninitialize();

    platform::scc::SccLibrary FLibrary;
    TQZSCCProviderCapabilities FProviderCapabilities;
    std::vector<std::unique_ptr<TQZSCCProject>> FProjectList;
    void* FContext = nullptr;
    quintptr FOwnerWindow = 0;
    QString FLastError;
    QString FLastInfo;
    QString FUser;
    QString FProviderName;
    TQZProviderVendor FProviderVendor = qzpvUnknown;
};
