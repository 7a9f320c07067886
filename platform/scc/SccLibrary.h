#pragma once

#include "platform/scc/SccInterface.h"

#include <QString>

namespace platform::scc {

// Every export a provider may have, in the program's order; a missing export stays null.
struct SccEntryPoints
{
    QZSccInitializeProc SccInitialize = nullptr;
    QZSccUninitializeProc SccUninitialize = nullptr;
    QZSccUncalledProc SccRunScc = nullptr;
    QZSccGetVersionProc SccGetVersion = nullptr;
    QZSccFilesProc SccGet = nullptr;
    QZSccUncalledProc SccGetCommandOptions = nullptr;
    QZSccOpenProjectProc SccOpenProject = nullptr;
    QZSccCloseProjectProc SccCloseProject = nullptr;
    QZSccPopulateListProc SccPopulateList = nullptr;
    QZSccUncalledProc SccAddFromScc = nullptr;
    QZSccGetProjPathProc SccGetProjPath = nullptr;
    QZSccAddProc SccAdd = nullptr;
    QZSccQueryInfoProc SccQueryInfo = nullptr;
    QZSccCommentFilesProc SccCheckin = nullptr;
    // Exported as "SccCheckout".
    QZSccCommentFilesProc SccCheckOut = nullptr;
    QZSccDiffProc SccDiff = nullptr;
    QZSccUncalledProc SccGetEvents = nullptr;
    QZSccFilesProc SccHistory = nullptr;
    QZSccUncalledProc SccProperties = nullptr;
    QZSccCommentFilesProc SccRemove = nullptr;
    QZSccUncalledProc SccRename = nullptr;
    QZSccUncalledProc SccSetOption = nullptr;
    QZSccFilesProc SccUncheckout = nullptr;
    QZSccContextProc SccBeginBatch = nullptr;
    QZSccContextProc SccEndBatch = nullptr;
    QZSccUncalledProc SccDirDiff = nullptr;
    QZSccUncalledProc SccBackgroundGet = nullptr;
    QZSccEnumChangedFilesProc SccEnumChangedFiles = nullptr;
};

// One provider library loaded with dlopen, its exports resolved by name. Nothing here
// catches a fault inside the provider: it ends the program through the fatal-signal report.
class SccLibrary
{
public:
    SccLibrary() = default;
    ~SccLibrary();
    SccLibrary(const SccLibrary&) = delete;
    SccLibrary& operator=(const SccLibrary&) = delete;

    // Loads once; a later call keeps the library already loaded. False with errorText()
    // when the library cannot be loaded.
    bool load(const QString& path);
    void unload();
    bool isLoaded() const { return m_handle != nullptr; }
    QString errorText() const { return m_error; }

    SccEntryPoints& entries() { return m_entries; }
    const SccEntryPoints& entries() const { return m_entries; }

private:
    void* m_handle = nullptr;
    SccEntryPoints m_entries;
    QString m_error;
};

} // namespace platform::scc
