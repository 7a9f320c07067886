/*
 * Loads a source-control provider library, starts and ends its session, owns the projects opened
 * over it and turns provider result codes into error or info text. The constructor loads the
 * library, throwing on failure, then initializes, which fills the context each new project is
 * given. The destructor frees the projects before uninitializing and unloading, so no project
 * outlives the session.
 */
#include "vcs/QZSCCProvider.h"

#include "core/QZHooks.h"
#include "core/delphi/Exceptions.h"
#include "vcs/QZSCCProject.h"

#include <array>
#include <cstring>

TQZSCCProvider::TQZSCCProvider(const QString& AProviderName, const QString& AProviderDLL, quintptr AWinHandle,
                               const QString& AUserName)
    : FProviderVendor(ProviderVendorFromName(AProviderName))
{
    if (!LoadProviderDLL(AProviderDLL))
        throw EQZException(QStringLiteral("SCC DLL Loadlibrary failed"));
    FProviderName = AProviderName;
    FUser = AUserName;
    FOwnerWindow = AWinHandle;
    Initialize();
}

TQZSCCProvider::~TQZSCCProvider()
{
    FProjectList.clear();
    Uninitialize();
    UnloadProviderDLL();
}

TQZSCCProject* TQZSCCProvider::AddProject(const QString& ADirectory)
{
    // The project receives the context filled by Initialize; the provider keeps ownership.
    FProjectList.push_back(std::make_unique<TQZSCCProject>(this, ADirectory, FUser, FOwnerWindow, FContext));
    return FProjectList.back().get();
}

void TQZSCCProvider::RemoveProject(const QString& ADirectory)
{
    for (auto it = FProjectList.begin(); it != FProjectList.end(); ++it) {
        // Only the first folder match is erased, letter case ignored; no match does nothing.
        if ((*it)->UserDirectory().compare(ADirectory, Qt::CaseInsensitive) == 0) {
            FProjectList.erase(it);
            return;
        }
    }
}

void TQZSCCProvider::CloseAllProjects()
{
    FProjectList.clear();
}

bool TQZSCCProvider::SCCCheck(qint32 ACode)
{
    FLastError.clear();
    FLastInfo.clear();
    const TQZSCCResultText result = SCCResultText(ACode);
    (result.IsError ? FLastError : FLastInfo) = result.Text;
    return ACode >= 0;
}

void TQZSCCProvider::SCCShowMessage(const QString& AText)
{
    // Nothing is shown when there is no error, yet LastError is cleared either way.
    if (!FLastError.isEmpty())
        DoShowMessage(this, QZKindError, AText + QStringLiteral(" Error: ") + FLastError);
    FLastError.clear();
}

int TQZSCCProvider::GetVersionNumber() const
{
    const auto getVersion = FLibrary.entries().SccGetVersion;
    if (!getVersion)
        return 0;
    const quint32 version = quint32(getVersion());
    // The high 16 bits are the major and the low 16 the minor, so 0x00010003 gives 1 * 100 + 3 =
    // 103, which Version shows as "1.3".
    return int(version >> 16) * 100 + int(version & 0xFFFF);
}

QString TQZSCCProvider::Version() const
{
    const int number = GetVersionNumber();
    return QStringLiteral("%1.%2").arg(number / 100).arg(number % 100);
}

bool TQZSCCProvider::LoadProviderDLL(const QString& APath)
{
    if (!FLibrary.load(APath))
        return false;
    platform::scc::SccEntryPoints& entries = FLibrary.entries();
    const int version = GetVersionNumber();
    // Entries too new for the reported interface are nulled, so callers can test them for null.
    if (version < 102) {
        entries.SccBeginBatch = nullptr;
        entries.SccEndBatch = nullptr;
    }
    if (version < 103) {
        entries.SccDirDiff = nullptr;
        entries.SccBackgroundGet = nullptr;
        entries.SccEnumChangedFiles = nullptr;
    }
    return true;
}

void TQZSCCProvider::UnloadProviderDLL()
{
    FLibrary.unload();
}

bool TQZSCCProvider::Initialize()
{
    const auto initialize = FLibrary.entries().SccInitialize;
    // Without the export, the text for code -14 is recorded and false returned.
    if (!initialize)
        return SCCCheck(-14);
    std::array<char, QZSccInitBufferSize> callerName{};
    std::array<char, QZSccInitBufferSize> providerName{};
    std::array<char, QZSccInitBufferSize> auxPathLabel{};
    std::strcpy(callerName.data(), "TSCCProvider");
    qint32 capabilities = 0;
    qint32 checkoutCommentLength = 0;
    qint32 commentLength = 0;
    const bool ok =
        SCCCheck(initialize(&FContext, FOwnerWindow, callerName.data(), providerName.data(), &capabilities,
                            auxPathLabel.data(), &checkoutCommentLength, &commentLength));
    // Capabilities are converted even when initialization fails; they stay 0 unless the provider
    // wrote them.
    FProviderCapabilities = SCCCapabilitiesFromBits(capabilities);
    return ok;
}

bool TQZSCCProvider::Uninitialize()
{
    // Called from the destructor, so any exception is swallowed; one escaping a destructor would
    // end the program.
    try {
        const auto uninitialize = FLibrary.entries().SccUninitialize;
        return uninitialize && SCCCheck(uninitialize(FContext));
    } catch (...) {
        return false;
    }
}
