#include "platform/scc/SccLibrary.h"

#include <QFile>
#include <dlfcn.h>

namespace platform::scc {
namespace {

template <typename Proc> void resolveExport(void* handle, Proc& entry, const char* name)
{
    entry = reinterpret_cast<Proc>(dlsym(handle, name));
}

void resolveAll(void* handle, SccEntryPoints& e)
{
    resolveExport(handle, e.SccInitialize, "SccInitialize");
    resolveExport(handle, e.SccUninitialize, "SccUninitialize");
    resolveExport(handle, e.SccRunScc, "SccRunScc");
    resolveExport(handle, e.SccGetVersion, "SccGetVersion");
    resolveExport(handle, e.SccGet, "SccGet");
    resolveExport(handle, e.SccGetCommandOptions, "SccGetCommandOptions");
    resolveExport(handle, e.SccOpenProject, "SccOpenProject");
    resolveExport(handle, e.SccCloseProject, "SccCloseProject");
    resolveExport(handle, e.SccPopulateList, "SccPopulateList");
    resolveExport(handle, e.SccAddFromScc, "SccAddFromScc");
    resolveExport(handle, e.SccGetProjPath, "SccGetProjPath");
    resolveExport(handle, e.SccAdd, "SccAdd");
    resolveExport(handle, e.SccQueryInfo, "SccQueryInfo");
    resolveExport(handle, e.SccCheckin, "SccCheckin");
    resolveExport(handle, e.SccCheckOut, "SccCheckout");
    resolveExport(handle, e.SccDiff, "SccDiff");
    resolveExport(handle, e.SccGetEvents, "SccGetEvents");
    resolveExport(handle, e.SccHistory, "SccHistory");
    resolveExport(handle, e.SccProperties, "SccProperties");
    resolveExport(handle, e.SccRemove, "SccRemove");
    resolveExport(handle, e.SccRename, "SccRename");
    resolveExport(handle, e.SccSetOption, "SccSetOption");
    resolveExport(handle, e.SccUncheckout, "SccUncheckout");
    resolveExport(handle, e.SccBeginBatch, "SccBeginBatch");
    resolveExport(handle, e.SccEndBatch, "SccEndBatch");
    resolveExport(handle, e.SccDirDiff, "SccDirDiff");
    resolveExport(handle, e.SccBackgroundGet, "SccBackgroundGet");
    resolveExport(handle, e.SccEnumChangedFiles, "SccEnumChangedFiles");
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
    m_error.clear();
    // Its own symbols stay its own: two providers may export the same names.
    m_handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* reason = dlerror();
        m_error = reason ? QString::fromLocal8Bit(reason) : QString();
        return false;
    }
    resolveAll(m_handle, m_entries);
    return true;
}

void SccLibrary::unload()
{
    m_entries = SccEntryPoints();
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
}

} // namespace platform::scc
