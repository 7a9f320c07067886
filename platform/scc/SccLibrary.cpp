/*
 * Loads a provider library with dlopen and fills SccEntryPoints by looking up each export by name
 * with dlsym. An export that is absent leaves its pointer null, so callers must test a pointer
 * before calling it. unload clears the table before closing the handle, and the destructor calls
 * unload, so no entry point outlives the library it came from.
 */
#include "platform/scc/SccLibrary.h"

#include <QFile>
#include <dlfcn.h>

namespace platform::scc {
namespace {

template <typename Proc> void resolveSccExport(void* handle, Proc& entry, const char* name)
{
    // dlsym answers null for a name the library does not export. POSIX allows the cast from its
    // void* to a function pointer.
    entry = reinterpret_cast<Proc>(dlsym(handle, name));
}

void resolveSccExports(void* handle, SccEntryPoints& e)
{
    resolveSccExport(handle, e.SccInitialize, "SccInitialize");
    resolveSccExport(handle, e.SccUninitialize, "SccUninitialize");
    resolveSccExport(handle, e.SccRunScc, "SccRunScc");
    resolveSccExport(handle, e.SccGetVersion, "SccGetVersion");
    resolveSccExport(handle, e.SccGet, "SccGet");
    resolveSccExport(handle, e.SccGetCommandOptions, "SccGetCommandOptions");
    resolveSccExport(handle, e.SccOpenProject, "SccOpenProject");
    resolveSccExport(handle, e.SccCloseProject, "SccCloseProject");
    resolveSccExport(handle, e.SccPopulateList, "SccPopulateList");
    resolveSccExport(handle, e.SccAddFromScc, "SccAddFromScc");
    resolveSccExport(handle, e.SccGetProjPath, "SccGetProjPath");
    resolveSccExport(handle, e.SccAdd, "SccAdd");
    resolveSccExport(handle, e.SccQueryInfo, "SccQueryInfo");
    resolveSccExport(handle, e.SccCheckin, "SccCheckin");
    // The member is spelled "SccCheckOut", but the export looked up is "SccCheckout".
    resolveSccExport(handle, e.SccCheckOut, "SccCheckout");
    resolveSccExport(handle, e.SccDiff, "SccDiff");
    resolveSccExport(handle, e.SccGetEvents, "SccGetEvents");
    resolveSccExport(handle, e.SccHistory, "SccHistory");
    resolveSccExport(handle, e.SccProperties, "SccProperties");
    resolveSccExport(handle, e.SccRemove, "SccRemove");
    resolveSccExport(handle, e.SccRename, "SccRename");
    resolveSccExport(handle, e.SccSetOption, "SccSetOption");
    resolveSccExport(handle, e.SccUncheckout, "SccUncheckout");
    resolveSccExport(handle, e.SccBeginBatch, "SccBeginBatch");
    resolveSccExport(handle, e.SccEndBatch, "SccEndBatch");
    resolveSccExport(handle, e.SccDirDiff, "SccDirDiff");
    resolveSccExport(handle, e.SccBackgroundGet, "SccBackgroundGet");
    resolveSccExport(handle, e.SccEnumChangedFiles, "SccEnumChangedFiles");
}

} // namespace

SccLibrary::~SccLibrary()
{
    unload();
}

bool SccLibrary::load(const QString& path)
{
    if (m_handle)
        return true;
    // Clears the message left by an earlier failed load.
    m_error.clear();
    // Its own symbols stay its own: two providers may export the same names.
    m_handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        // dlerror answers the last failure's text and resets it; it can answer null.
        const char* reason = dlerror();
        m_error = reason ? QString::fromLocal8Bit(reason) : QString();
        return false;
    }
    resolveSccExports(m_handle, m_entries);
    return true;
}

void SccLibrary::unload()
{
    // The table is cleared first so that no pointer into unloaded code remains; a second call
    // finds a null handle and does nothing more.
    m_entries = SccEntryPoints();
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
}

} // namespace platform::scc
