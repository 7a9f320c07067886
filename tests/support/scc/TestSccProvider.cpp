// libqztestscc: a source-code-control provider of our own for the tests. The server of a
// project is a folder holding the checked-in copies under their names relative to the local
// folder, "state.json" (extra status bits per relative name, forced return codes per export,
// the interface version, an export that crashes) and "calls.log", where every call appends
// its export, a blank and its full names joined by ";". Check-out sets the owner write bit
// of the local copy; check-in and add copy the file to the server and clear it; get copies
// the server's files back. No exception leaves an export.
#include "platform/scc/SccInterface.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Result codes the exports return; kControlled and kCheckedOut are the status bits that StatusOf
// combines.
constexpr int32_t kNonSpecificError = -15;
constexpr int32_t kNotSupported = -14;
constexpr int32_t kProjectCreated = 3;
constexpr int32_t kUnknownProject = -2;
constexpr int32_t kControlled = 0x1;
constexpr int32_t kCheckedOut = 0x2;

// One context per SccInitialize, freed by SccUninitialize; SccOpenProject fills in server and
// local. While server is empty, nothing is logged and nothing is forced.
struct TestContext
{
    std::string server;
    std::string local;
    bool open = false;
};

nlohmann::json ReadState(const std::string& server)
{
    // A missing state.json gives an empty object, so every default applies. A malformed file makes
    // parse throw, and Guard turns that into kNonSpecificError.
    std::ifstream in(fs::path(server) / "state.json");
    if (!in)
        return nlohmann::json::object();
    return nlohmann::json::parse(in);
}

// "1.2" or 102 give major 1, minor 2; 1.3 when nothing says otherwise.
int32_t VersionOf(const nlohmann::json& state)
{
    const auto found = state.find("version");
    // The default 1.3 packs to (1 << 16) | 3 = 65539.
    if (found == state.end())
        return (1 << 16) | 3;
    int major = 0;
    int minor = 0;
    if (found->is_string()) {
        const std::string text = found->get<std::string>();
        major = std::atoi(text.c_str());
        const auto dot = text.find('.');
        minor = dot == std::string::npos ? 0 : std::atoi(text.c_str() + dot + 1);
    } else {
        // A number packs two digits of minor, e.g. 102 gives major 1 and minor 2. The string "1.2"
        // gives atoi 1 before the dot and 2 after it; a string without a dot has minor 0.
        const int number = found->get<int>();
        major = number / 100;
        minor = number % 100;
    }
    return int32_t((uint32_t(major) << 16) | uint32_t(minor));
}

std::vector<std::string> NamesOf(int32_t count, const char* const* names)
{
    std::vector<std::string> result;
    // A null array gives no names, and a null entry becomes an empty string, so positions stay
    // aligned with the caller's output arrays.
    for (int32_t index = 0; names && index < count; ++index)
        result.emplace_back(names[index] ? names[index] : "");
    return result;
}

void LogCall(const TestContext& context, const char* name, const std::vector<std::string>& files)
{
    // Before any project has named a server folder there is nowhere to log to.
    if (context.server.empty())
        return;
    // Each call appends one line, e.g. "SccAdd /w/p/a.xml;/w/p/b.xml".
    std::ofstream log(fs::path(context.server) / "calls.log", std::ios::app);
    log << name << ' ';
    for (std::size_t index = 0; index < files.size(); ++index)
        log << (index ? ";" : "") << files[index];
    log << '\n';
}

// Logs the call, then answers the forced code when the state has one, or crashes when the
// state names this export.
bool Forced(const TestContext& context, const char* name, const std::vector<std::string>& files,
            int32_t& code)
{
    LogCall(context, name, files);
    if (context.server.empty())
        return false;
    const nlohmann::json state = ReadState(context.server);
    // The crash check runs after logging and before the forced codes, so a crash entry wins over a
    // forced return for the same export.
    if (state.value("crash", std::string()) == name)
        std::raise(SIGSEGV);
    const auto returns = state.find("returns");
    if (returns == state.end() || !returns->contains(name))
        return false;
    // On true the caller returns this code and skips its own work.
    code = (*returns)[name].get<int32_t>();
    return true;
}

std::string Relative(const TestContext& context, const std::string& full)
{
    const std::string prefix = context.local + "/";
    // The local folder itself maps to an empty name, and so to the server folder. With local
    // "/w/p", the name "/w/p/Maps/a.xml" gives "Maps/a.xml". A name outside the local folder comes
    // back unchanged, and an absolute one then replaces the server folder in ServerPath.
    if (full == context.local)
        return std::string();
    return full.compare(0, prefix.size(), prefix) == 0 ? full.substr(prefix.size()) : full;
}

fs::path ServerPath(const TestContext& context, const std::string& full)
{
    return fs::path(context.server) / Relative(context, full);
}

bool OwnerWritable(const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A missing file, or a failed status query, counts as not writable.
    return !error && (status.permissions() & fs::perms::owner_write) != fs::perms::none;
}

void SetOwnerWritable(const fs::path& path, bool writable)
{
    fs::permissions(path, fs::perms::owner_write,
                    writable ? fs::perm_options::add : fs::perm_options::remove);
}

// Copies over a read-only target too, the way a provider replaces its working copies.
void CopyFile(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to.parent_path());
    // The target is made writable before the overwrite and stays writable afterwards; callers that
    // want a read-only copy clear the bit themselves.
    if (fs::exists(to))
        SetOwnerWritable(to, true);
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

int32_t StatusOf(const TestContext& context, const nlohmann::json& state, const std::string& full)
{
    int32_t status = 0;
    // A regular file on the server makes the name controlled, and an owner-writable local copy
    // then adds checked out. Extra bits from the state are ORed in: a controlled, read-only file
    // with an extra 4 gives 5.
    if (fs::is_regular_file(ServerPath(context, full))) {
        status |= kControlled;
        if (OwnerWritable(full))
            status |= kCheckedOut;
    }
    const auto extra = state.find("status");
    if (extra != state.end() && extra->contains(Relative(context, full)))
        status |= (*extra)[Relative(context, full)].get<int32_t>();
    return status;
}

std::string ReadAll(const fs::path& path)
{
    // A file that cannot be opened gives an empty text, so a missing server copy compares equal to
    // an empty local file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

template <typename Body> int32_t Guard(Body body) noexcept
{
    // Any exception from the body becomes kNonSpecificError; with noexcept, nothing can leave the
    // C interface.
    try {
        return body();
    } catch (...) {
        return kNonSpecificError;
    }
}

TestContext& ContextOf(void* context)
{
    // The pointer must be the one SccInitialize stored; no check is made.
    return *static_cast<TestContext*>(context);
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) QZSccResult
SccInitialize(void** AContext, uintptr_t, const char*, char* AProviderName, int32_t* ACapabilities,
              char* AAuxPathLabel, int32_t* ACheckoutCommentLength, int32_t* ACommentLength)
{
    // The caller keeps the new context until it passes it to SccUninitialize. The name and label
    // buffers must be large enough for the copied texts.
    return Guard([&] {
        *AContext = new TestContext;
        std::strcpy(AProviderName, "QZ Test SCC");
        std::strcpy(AAuxPathLabel, "Server folder");
        // Remove, diff, history, query info, project path, comments, populate list, re-entrant.
        *ACapabilities = 0x1 | 0x4 | 0x8 | 0x80 | 0x200 | 0x800 | 0x1000 | 0x2000 | 0x2000000 | 0x40000000;
        *ACheckoutCommentLength = 1024;
        *ACommentLength = 1024;
        return 0;
    });
}

__attribute__((visibility("default"))) QZSccResult SccUninitialize(void* AContext)
{
    // Needs no Guard; deleting a null context does nothing.
    delete static_cast<TestContext*>(AContext);
    return 0;
}

// The version comes from the state of the server that $QZTESTSCC_SERVER names, since it is
// asked before any project opens.
__attribute__((visibility("default"))) int32_t SccGetVersion(void)
{
    return Guard([] {
        // An unset variable gives the default version 1.3.
        const char* server = std::getenv("QZTESTSCC_SERVER");
        return VersionOf(server ? ReadState(server) : nlohmann::json::object());
    });
}

__attribute__((visibility("default"))) QZSccResult SccOpenProject(void* AContext, uintptr_t, char*, char*,
                                                                  const char* ALocalPath, char* AAuxPath,
                                                                  const char*, QZSccTextOutCallback,
                                                                  int32_t AFlags)
{
    return Guard([&] {
        TestContext& context = ContextOf(AContext);
        // Both paths are recorded before any check, so they stay set even when the open fails.
        context.server = AAuxPath;
        context.local = ALocalPath;
        int32_t code = 0;
        if (!fs::is_directory(context.server)) {
            // Without bit 1 in AFlags a missing server folder means kUnknownProject; with it the
            // folder is created and the result is kProjectCreated.
            if (!(AFlags & 1))
                return kUnknownProject;
            fs::create_directories(context.server);
            code = kProjectCreated;
        }
        // A forced code returns before open is set, so the project counts as not open.
        if (Forced(context, "SccOpenProject", {context.local}, code))
            return code;
        context.open = true;
        return code;
    });
}

__attribute__((visibility("default"))) QZSccResult SccCloseProject(void* AContext)
{
    return Guard([&] {
        TestContext& context = ContextOf(AContext);
        int32_t code = 0;
        // A forced close leaves open as it was.
        if (!Forced(context, "SccCloseProject", {}, code))
            context.open = false;
        return code;
    });
}

__attribute__((visibility("default"))) QZSccResult SccGetProjPath(void* AContext, uintptr_t, char*, char*,
                                                                  char*, char*, int32_t, int32_t*)
{
    return Guard([&] {
        int32_t code = 0;
        // Only logs, answering 0 unless a code is forced; no path is filled in.
        Forced(ContextOf(AContext), "SccGetProjPath", {}, code);
        return code;
    });
}

__attribute__((visibility("default"))) QZSccResult SccAdd(void* AContext, uintptr_t, int32_t ACount,
                                                          const char* const* ANames, const char*,
                                                          const int32_t*, void*)
{
    return Guard([&] {
        TestContext& context = ContextOf(AContext);
        const std::vector<std::string> files = NamesOf(ACount, ANames);
        int32_t code = 0;
        // A forced code skips the copy, so the server stays as it was.
        if (Forced(context, "SccAdd", files, code))
            return code;
        for (const std::string& file : files) {
            // Adding does what check-in does: copy to the server and make the local copy
            // read-only.
            CopyFile(file, ServerPath(context, file));
            SetOwnerWritable(file, false);
        }
        return 0;
    });
}

__attribute__((visibility("default"))) QZSccResult
SccCheckin(void* AContext, uintptr_t, int32_t ACount, const char* const* ANames, const char*, int32_t, void*)
{
    return Guard([&] {
        TestContext& context = ContextOf(AContext);
        const std::vector<std::string> files = NamesOf(ACount, ANames);
        int32_t code = 0;
        if (Forced(context, "SccCheckin", files, code))
            return code;
        for (const std::string& file : files) {
            // The server copy is overwritten and the local copy loses its write bit, so StatusOf
            // no longer reports it as checked out.
            CopyFile(file, ServerPath(context, file));
            SetOwnerWritable(file, false);
        }
        return 0;
    });
}

__attribute__((visibility("default"))) QZSccResult
SccCheckout(void* AContext, uintptr_t, int32_t ACount, const char* const* ANames, const char*, int32_t, void*)
{
    return Guard([&] {
        TestContext& context = ContextOf(AContext);
        const std::vector<std::string> files = NamesOf(ACount, ANames);
        int32_t code = 0;
        if (Forced(context, "SccCheckout", files, code))
            return code;
        for (const std::string& file : files) {
            // A missing local copy is fetched from the server first; an existing one keeps its
            // changes. The write bit then marks the file checked out.
            if (!fs::exists(file))
                CopyFile(ServerPath(context, file), file);
            SetOwnerWritable(file, true);
        }
        return 0;
    });
}

__attribute__((visibility("default"))) QZSccResult SccUncheckout(void* AContext, uintptr_t, int32_t ACount,
                                                                 const char* const* ANames, int32_t, void*)
{
    return Guard([&] {
        TestContext& context = ContextOf(AContext);
        const std::vector<std::string> files = NamesOf(ACount, ANames);
        int32_t code = 0;
        if (Forced(context, "SccUncheckout", files, code))
            return code;
        for (const std::string& file : files) {
            // The server copy replaces local edits; without a server copy, copy_file throws and
            // the call answers kNonSpecificError.
            CopyFile(ServerPath(context, file), file);
            SetOwnerWritable(file, false);
        }
        return 0;
    });
}

__attribute__((visibility("default"))) QZSccResult
SccRemove(void* AContext, uintptr_t, int32_t ACount, const char* const* ANames, const char*, int32_t, void*)
{
    return Guard([&] {
        TestContext& context = ContextOf(AContext);
        const std::vector<std::string> files = NamesOf(ACount, ANames);
        int32_t code = 0;
        if (Forced(context, "SccRemove", files, code))
            return code;
        for (const std::string& file : files)
            fs::remove(ServerPath(context, file));
        return 0;
    });
}

// A named folder gets every server file below it; a file gets its server copy, read-only.
__attribute__((visibility("default"))) QZSccResult SccGet(void* AContext, uintptr_t, int32_t ACount,
                                                          const char* const* ANames, int32_t, void*)
{
    return Guard([&] {
        TestContext& context = ContextOf(AContext);
        const std::vector<std::string> files = NamesOf(ACount, ANames);
        int32_t code = 0;
        if (Forced(context, "SccGet", files, code))
            return code;
        for (const std::string& file : files) {
            const fs::path source = ServerPath(context, file);
            if (fs::is_directory(source)) {
                // Walks the whole server subtree, not just the folder's direct files.
                for (const auto& entry : fs::recursive_directory_iterator(source)) {
                    if (!entry.is_regular_file())
                        continue;
                    // For folder "/w/p/Maps" and a server entry "Maps/sub/a.xml" under the server
                    // folder, the target is "/w/p/Maps/sub/a.xml".
                    const fs::path target = fs::path(file) / fs::relative(entry.path(), source);
                    CopyFile(entry.path(), target);
                    SetOwnerWritable(target, false);
                }
            } else if (fs::is_regular_file(source)) {
                CopyFile(source, file);
                SetOwnerWritable(file, false);
            }
        }
        return 0;
    });
}

__attribute__((visibility("default"))) QZSccResult SccQueryInfo(void* AContext, int32_t ACount,
                                                                const char* const* ANames, int32_t* AStatus)
{
    return Guard([&] {
        TestContext& context = ContextOf(AContext);
        const std::vector<std::string> files = NamesOf(ACount, ANames);
        int32_t code = 0;
        if (Forced(context, "SccQueryInfo", files, code))
            return code;
        const nlohmann::json state = ReadState(context.server);
        // AStatus must have room for ACount entries.
        for (std::size_t index = 0; index < files.size(); ++index)
            AStatus[index] = StatusOf(context, state, files[index]);
        return 0;
    });
}

// Lists the server files directly in each named folder, then the names of the state below it.
__attribute__((visibility("default"))) QZSccResult SccPopulateList(void* AContext, int32_t, int32_t ACount,
                                                                   const char* const* ANames,
                                                                   QZSccListCallback APopulate,
                                                                   void* ACallerData, int32_t*, int32_t)
{
    return Guard([&] {
        TestContext& context = ContextOf(AContext);
        const std::vector<std::string> folders = NamesOf(ACount, ANames);
        int32_t code = 0;
        if (Forced(context, "SccPopulateList", folders, code))
            return code;
        const nlohmann::json state = ReadState(context.server);
        for (const std::string& folder : folders) {
            // A set, so each name is reported once and in sorted order, even when a server file
            // and a state entry name it both.
            std::set<std::string> listed;
            const fs::path source = ServerPath(context, folder);
            if (fs::is_directory(source)) {
                for (const auto& entry : fs::directory_iterator(source)) {
                    // The provider's own bookkeeping files are left out, which matters for the
                    // server's top folder.
                    if (entry.is_regular_file() && entry.path().filename() != "state.json" &&
                        entry.path().filename() != "calls.log")
                        listed.insert(folder + "/" + entry.path().filename().string());
                }
            }
            const auto extra = state.find("status");
            if (extra != state.end()) {
                // An absolute name is listed in every folder, as a broken provider might.
                for (const auto& item : extra->items()) {
                    const bool absolute = !item.key().empty() && item.key().front() == '/';
                    const std::string full = absolute ? item.key() : context.local + "/" + item.key();
                    // A relative state name counts for a folder when its full name starts with the
                    // folder plus "/", at any depth; server files count only when they sit
                    // directly in the folder.
                    if (absolute || full.compare(0, folder.size() + 1, folder + "/") == 0)
                        listed.insert(full);
                }
            }
            for (const std::string& name : listed) {
                // A zero from the callback ends the whole listing, the remaining folders too, and
                // the call still answers 0.
                if (!APopulate(ACallerData, 1, StatusOf(context, state, name), name.c_str()))
                    return 0;
            }
        }
        return 0;
    });
}

// A file is changed when its local copy differs from the server's.
__attribute__((visibility("default"))) QZSccResult
SccEnumChangedFiles(void* AContext, uintptr_t, int32_t ACount, const char* const* ANames, int32_t* AChanged)
{
    return Guard([&] {
        TestContext& context = ContextOf(AContext);
        const std::vector<std::string> files = NamesOf(ACount, ANames);
        int32_t code = 0;
        if (Forced(context, "SccEnumChangedFiles", files, code))
            return code;
        for (std::size_t index = 0; index < files.size(); ++index) {
            const fs::path server = ServerPath(context, files[index]);
            // A missing local copy counts as changed. A missing server copy reads as empty, so any
            // non-empty local file without one counts as changed.
            AChanged[index] = !fs::exists(files[index]) || ReadAll(files[index]) != ReadAll(server) ? 1 : 0;
        }
        return 0;
    });
}

__attribute__((visibility("default"))) QZSccResult SccDiff(void* AContext, uintptr_t, const char* AFileName,
                                                           int32_t, void*)
{
    return Guard([&] {
        int32_t code = 0;
        // Diff only logs and answers 0 unless a code is forced.
        Forced(ContextOf(AContext), "SccDiff", {AFileName}, code);
        return code;
    });
}

__attribute__((visibility("default"))) QZSccResult SccHistory(void* AContext, uintptr_t, int32_t ACount,
                                                              const char* const* ANames, int32_t, void*)
{
    return Guard([&] {
        int32_t code = 0;
        // History only logs the names and answers 0 unless a code is forced.
        Forced(ContextOf(AContext), "SccHistory", NamesOf(ACount, ANames), code);
        return code;
    });
}

__attribute__((visibility("default"))) QZSccResult SccBeginBatch(void* AContext)
{
    return Guard([&] {
        int32_t code = 0;
        // Batch calls only log, which lets a test see where a batch starts and ends in calls.log.
        Forced(ContextOf(AContext), "SccBeginBatch", {}, code);
        return code;
    });
}

__attribute__((visibility("default"))) QZSccResult SccEndBatch(void* AContext)
{
    return Guard([&] {
        int32_t code = 0;
        Forced(ContextOf(AContext), "SccEndBatch", {}, code);
        return code;
    });
}

// Exports the program resolves but never calls.
__attribute__((visibility("default"))) QZSccResult SccRunScc(void)
{
    // These answers take no context and write no log, so they never show in calls.log.
    return kNotSupported;
}
__attribute__((visibility("default"))) QZSccResult SccGetCommandOptions(void)
{
    return kNotSupported;
}
__attribute__((visibility("default"))) QZSccResult SccAddFromScc(void)
{
    return kNotSupported;
}
__attribute__((visibility("default"))) QZSccResult SccGetEvents(void)
{
    return kNotSupported;
}
__attribute__((visibility("default"))) QZSccResult SccProperties(void)
{
    return kNotSupported;
}
__attribute__((visibility("default"))) QZSccResult SccRename(void)
{
    return kNotSupported;
}
__attribute__((visibility("default"))) QZSccResult SccSetOption(void)
{
    return kNotSupported;
}
__attribute__((visibility("default"))) QZSccResult SccDirDiff(void)
{
    return kNotSupported;
}
__attribute__((visibility("default"))) QZSccResult SccBackgroundGet(void)
{
    return kNotSupported;
}
}
