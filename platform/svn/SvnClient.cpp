/*
 * Wraps the libsvn client API in a class with one long-lived APR pool and one client context. The
 * constructor sets up a private configuration folder, stops libsvn from storing passwords, and
 * installs the authentication baton, notification, conflict and log-message callbacks. Each
 * operation builds its targets in a TScratchPool, a child of the main pool, so its temporary data
 * is freed when the operation returns. Errors from libsvn go through Check, which throws
 * ESvnCancelled or ESvnError. Callbacks report results through batons pointing at local variables
 * or std::function receivers. Exceptions thrown inside callbacks are turned back into libsvn
 * errors by Guarded, so they reach the caller through Check.
 */
#include "platform/svn/SvnClient.h"

#include "platform/svn/SvnAuth.h"
#include "platform/svn/SvnError.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <apr_general.h>
#include <apr_strings.h>
#include <mutex>
#include <svn_client.h>
#include <svn_config.h>
#include <svn_dirent_uri.h>
#include <svn_dso.h>
#include <svn_path.h>
#include <svn_pools.h>

namespace platform::svn {

namespace {

// libsvn keeps no password: our own provider puts the ones the user saves into the
// secret store.
constexpr const char* kServersFile = "[global]\n"
                                     "store-passwords = no\n"
                                     "store-plaintext-passwords = no\n"
                                     "store-ssl-client-cert-pp = no\n"
                                     "store-ssl-client-cert-pp-plaintext = no\n";
// An empty password-stores list turns off every system keyring and wallet inside libsvn.
constexpr const char* kConfigFile = "[auth]\n"
                                    "password-stores =\n";

void InitializeApr()
{
    static std::once_flag once;
    // std::call_once lets any number of clients, from any thread, start APR and the DSO loader
    // exactly once. A failure of the loader is cleared and ignored.
    std::call_once(once, [] {
        apr_initialize();
        svn_error_clear(svn_dso_initialize2());
    });
}

QString ErrorMessage(svn_error_t* AError)
{
    QStringList lines;
    char buffer[512];
    // Drops tracing links, then walks the error chain and keeps each distinct message once, so a
    // repeated cause does not show twice.
    for (svn_error_t* error = svn_error_purge_tracing(AError); error; error = error->child) {
        // svn_err_best_message uses the buffer for a generic text when an error carries no message
        // of its own.
        const QString line = QString::fromUtf8(svn_err_best_message(error, buffer, sizeof(buffer)));
        if (!line.isEmpty() && !lines.contains(line))
            lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

// Takes over the error and throws it.
void Check(svn_error_t* AError)
{
    if (!AError)
        return;
    // The cause is looked up before the error is cleared, because clearing frees the whole chain.
    const bool cancelled = svn_error_find_cause(AError, SVN_ERR_CANCELLED) != nullptr;
    const QString message = ErrorMessage(AError);
    svn_error_clear(AError);
    if (cancelled)
        throw ESvnCancelled(message);
    throw ESvnError(message);
}

// A call-back must not let an exception run through libsvn's C frames; it comes back as an
// error of the operation.
template <typename Handler> svn_error_t* Guarded(Handler&& AHandler)
{
    try {
        AHandler();
        return SVN_NO_ERROR;
    } catch (const ESvnCancelled& error) {
        return svn_error_create(SVN_ERR_CANCELLED, nullptr, error.what());
    } catch (const std::exception& error) {
        return svn_error_create(SVN_ERR_BASE, nullptr, error.what());
    }
}

// Creates a child pool of the client pool and destroys it on scope exit. It cannot be copied, so
// the pool is destroyed once, and it converts to apr_pool_t* so it can be passed straight to
// libsvn calls.
class TScratchPool
{
public:
    explicit TScratchPool(apr_pool_t* AParent) : FPool(svn_pool_create(AParent)) {}
    ~TScratchPool() { svn_pool_destroy(FPool); }
    TScratchPool(const TScratchPool&) = delete;
    TScratchPool& operator=(const TScratchPool&) = delete;
    operator apr_pool_t*() const { return FPool; }

private:
    apr_pool_t* FPool;
};

bool IsUrl(const QString& APath)
{
    return svn_path_is_url(APath.toUtf8().constData());
}

// Absolute and canonical, as libsvn wants local paths.
const char* LocalPath(const QString& APath, apr_pool_t* APool)
{
    QString path = APath;
    // Backslashes become slashes first, so "dir\sub\" becomes "dir/sub/", is canonicalized to
    // "dir/sub" and then made absolute against the current directory.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const char* canonical = svn_dirent_canonicalize(path.toUtf8().constData(), APool);
    const char* absolute = nullptr;
    // Throws through Check if the absolute path cannot be formed.
    Check(svn_dirent_get_absolute(&absolute, canonical, APool));
    return absolute;
}

const char* Url(const QString& AUrl, apr_pool_t* APool)
{
    return svn_uri_canonicalize(AUrl.toUtf8().constData(), APool);
}

const char* Target(const QString& APathOrUrl, apr_pool_t* APool)
{
    return IsUrl(APathOrUrl) ? Url(APathOrUrl, APool) : LocalPath(APathOrUrl, APool);
}

apr_array_header_t* Targets(const QStringList& APaths, apr_pool_t* APool)
{
    // Preallocated for the list's size; each entry is a URL or an absolute local path allocated in
    // the same pool.
    apr_array_header_t* targets = apr_array_make(APool, int(APaths.size()), sizeof(const char*));
    for (const QString& path : APaths)
        APR_ARRAY_PUSH(targets, const char*) = Target(path, APool);
    return targets;
}

svn_opt_revision_t HeadRevisionSpec()
{
    svn_opt_revision_t revision;
    // Only the kind is set, because a HEAD revision needs no number or date.
    revision.kind = svn_opt_revision_head;
    return revision;
}

svn_depth_t Depth(bool ARecurse)
{
    // Not recursive means the node itself only; Update, Checkout, Import and List choose their own
    // shallow depth instead.
    return ARecurse ? svn_depth_infinity : svn_depth_empty;
}

QString Text(const char* AText)
{
    // A null C string becomes a null QString instead of crashing the conversion.
    return AText ? QString::fromUtf8(AText) : QString();
}

} // namespace

// The state reached by the libsvn callbacks, which get this struct as their baton. Owner leads
// back to the public events, Pool owns every libsvn allocation of the client, and Context is
// created in that pool.
struct TSvnClient::Private
{
    TSvnClient* Owner = nullptr;
    QString ConfigDir;
    apr_pool_t* Pool = nullptr;
    svn_client_ctx_t* Context = nullptr;
    // The log message of the running commit or import.
    QByteArray LogMessage;

    static void Notify(void* ABaton, const svn_wc_notify_t* ANotify, apr_pool_t*);
    static svn_error_t* Conflict(svn_wc_conflict_result_t** AResult,
                                 const svn_wc_conflict_description2_t* ADescription, void* ABaton,
                                 apr_pool_t* AResultPool, apr_pool_t*);
    static svn_error_t* LogMessageFor(const char** ALogMessage, const char** ATempFile,
                                      const apr_array_header_t*, void* ABaton, apr_pool_t* APool);
    void WriteConfig() const;
};

void TSvnClient::Private::Notify(void* ABaton, const svn_wc_notify_t* ANotify, apr_pool_t*)
{
    // The listener is read before any work, so notifications cost nothing when it is missing.
    const TSvnClient* owner = static_cast<Private*>(ABaton)->Owner;
    if (!owner->OnNotify)
        return;
    // libsvn takes no answer from a notification: a failing listener must not stop the work.
    svn_error_clear(Guarded([&] {
        TSvnNotification notification;
        notification.Path = Text(ANotify->path);
        notification.MimeType = Text(ANotify->mime_type);
        notification.Action = ANotify->action;
        notification.NodeKind = ANotify->kind;
        notification.ContentState = ANotify->content_state;
        notification.PropState = ANotify->prop_state;
        notification.Revision = ANotify->revision;
        owner->OnNotify(notification);
    }));
}

svn_error_t* TSvnClient::Private::Conflict(svn_wc_conflict_result_t** AResult,
                                           const svn_wc_conflict_description2_t* ADescription, void* ABaton,
                                           apr_pool_t* AResultPool, apr_pool_t*)
{
    const TSvnClient* owner = static_cast<Private*>(ABaton)->Owner;
    TSvnConflictResolution resolution;
    // Postponing is the default, so with no handler, or with a handler that changes nothing, the
    // conflict is left marked in the working copy.
    resolution.Choice = svn_wc_conflict_choose_postpone;
    if (owner->OnConflict) {
        TSvnConflict conflict;
        conflict.IsText = ADescription->kind == svn_wc_conflict_kind_text;
        conflict.NodeKind = ADescription->node_kind;
        conflict.Path = Text(ADescription->local_abspath);
        conflict.MyFile = Text(ADescription->my_abspath);
        conflict.TheirFile = Text(ADescription->their_abspath);
        conflict.BaseFile = Text(ADescription->base_abspath);
        conflict.MergedFile = Text(ADescription->merged_file);
        // An exception from the handler makes SVN_ERR return at once, with no result set.
        SVN_ERR(Guarded([&] { owner->OnConflict(conflict, resolution); }));
    }
    // Abort becomes a cancel error, which Check in the calling method throws as ESvnCancelled.
    if (resolution.Abort)
        return svn_error_create(SVN_ERR_CANCELLED, nullptr, "The update was cancelled.");
    // An empty ResultFile is passed as null, so libsvn uses its own file for the choice.
    const char* resultFile = resolution.ResultFile.isEmpty()
                                 ? nullptr
                                 : apr_pstrdup(AResultPool, resolution.ResultFile.toUtf8().constData());
    *AResult =
        svn_wc_create_conflict_result(svn_wc_conflict_choice_t(resolution.Choice), resultFile, AResultPool);
    return SVN_NO_ERROR;
}

svn_error_t* TSvnClient::Private::LogMessageFor(const char** ALogMessage, const char** ATempFile,
                                                const apr_array_header_t*, void* ABaton, apr_pool_t* APool)
{
    // An empty text, never null: null would cancel the commit.
    *ALogMessage = apr_pstrdup(APool, static_cast<Private*>(ABaton)->LogMessage.constData());
    *ATempFile = nullptr;
    return SVN_NO_ERROR;
}

void TSvnClient::Private::WriteConfig() const
{
    // The folder is restricted to its owner, since libsvn keeps server certificates and other
    // authentication data in it.
    QDir().mkpath(ConfigDir);
    QFile::setPermissions(ConfigDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto writeMissing = [&](const char* AName, const char* AContent) {
        QFile file(QDir(ConfigDir).filePath(QString::fromLatin1(AName)));
        // An existing file is never overwritten, so a user's edits stay. A file that cannot be
        // opened is skipped without error.
        if (file.exists() || !file.open(QIODevice::WriteOnly))
            return;
        file.write(AContent);
    };
    writeMissing("servers", kServersFile);
    writeMissing("config", kConfigFile);
}

TSvnClient::TSvnClient(const QString& AConfigDir) : d(std::make_unique<Private>())
{
    // APR must be running before the pool is created below.
    InitializeApr();
    d->Owner = this;
    d->ConfigDir = AConfigDir.isEmpty() ? DefaultConfigDir() : AConfigDir;
    d->Pool = svn_pool_create(nullptr);
    // Written before svn_config_ensure, which fills in only the files still missing, so these
    // versions are the ones on disk.
    d->WriteConfig();
    const QByteArray configDir = d->ConfigDir.toUtf8();
    Check(svn_config_ensure(configDir.constData(), d->Pool));
    apr_hash_t* config = nullptr;
    Check(svn_config_get_config(&config, configDir.constData(), d->Pool));
    // Whatever the files say, libsvn keeps no password of its own.
    if (svn_config_t* servers = static_cast<svn_config_t*>(
            apr_hash_get(config, SVN_CONFIG_CATEGORY_SERVERS, APR_HASH_KEY_STRING))) {
        svn_config_set(servers, SVN_CONFIG_SECTION_GLOBAL, SVN_CONFIG_OPTION_STORE_PASSWORDS, "no");
        svn_config_set(servers, SVN_CONFIG_SECTION_GLOBAL, SVN_CONFIG_OPTION_STORE_PLAINTEXT_PASSWORDS, "no");
    }
    if (svn_config_t* settings =
            static_cast<svn_config_t*>(apr_hash_get(config, SVN_CONFIG_CATEGORY_CONFIG, APR_HASH_KEY_STRING)))
        svn_config_set(settings, SVN_CONFIG_SECTION_AUTH, SVN_CONFIG_OPTION_PASSWORD_STORES, "");
    Check(svn_client_create_context2(&d->Context, config, d->Pool));
    // Prompts is passed by address and kept by the providers, so it must live as long as this
    // client; as a member, it does.
    d->Context->auth_baton = OpenSvnAuth(&Prompts, d->Pool);
    d->Context->notify_func2 = Private::Notify;
    // Every callback gets the Private object as its baton; d keeps its address even if the
    // unique_ptr moves.
    d->Context->notify_baton2 = d.get();
    d->Context->conflict_func2 = Private::Conflict;
    d->Context->conflict_baton2 = d.get();
    d->Context->log_msg_func3 = Private::LogMessageFor;
    d->Context->log_msg_baton3 = d.get();
}

TSvnClient::~TSvnClient()
{
    // Destroying the root pool also frees the context, the configuration and the authentication
    // baton allocated in it.
    svn_pool_destroy(d->Pool);
}

QString TSvnClient::DefaultConfigDir()
{
    // For example, with a GenericConfigLocation of "/home/u/.config", this gives
    // "/home/u/.config/lingrove/subversion".
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/lingrove/subversion");
}

QString TSvnClient::ConfigDir() const
{
    return d->ConfigDir;
}

bool TSvnClient::IsPathVersioned(const QString& APath)
{
    TScratchPool pool(d->Pool);
    bool versioned = false;
    const svn_opt_revision_t revision = HeadRevisionSpec();
    // Only the local working copy is read, because the out-of-date check is off. With depth empty,
    // the callback runs at most once, for the path itself.
    svn_error_t* error = svn_client_status6(
        nullptr, d->Context, LocalPath(APath, pool), &revision, svn_depth_empty, TRUE, FALSE, TRUE, FALSE,
        TRUE, FALSE, nullptr,
        [](void* ABaton, const char*, const svn_client_status_t* AStatus, apr_pool_t*) -> svn_error_t* {
            *static_cast<bool*>(ABaton) = AStatus->versioned;
            return SVN_NO_ERROR;
        },
        &versioned, pool);
    // A path outside any working copy, or one that does not exist, answers false instead of
    // throwing.
    if (error && (svn_error_find_cause(error, SVN_ERR_WC_NOT_WORKING_COPY) ||
                  svn_error_find_cause(error, SVN_ERR_WC_PATH_NOT_FOUND))) {
        svn_error_clear(error);
        return false;
    }
    Check(error);
    return versioned;
}

QString TSvnClient::RepositoryUrl(const QString& APath)
{
    TScratchPool pool(d->Pool);
    const char* url = nullptr;
    Check(svn_client_url_from_path2(&url, LocalPath(APath, pool), d->Context, pool, pool));
    return Text(url);
}

qint64 TSvnClient::HeadRevision(const QString& AUrl)
{
    TScratchPool pool(d->Pool);
    // Stays -1 if libsvn calls the receiver no time.
    qint64 head = -1;
    const svn_opt_revision_t revision = HeadRevisionSpec();
    Check(svn_client_info4(
        Target(AUrl, pool), &revision, &revision, svn_depth_empty, FALSE, TRUE, FALSE, nullptr,
        [](void* ABaton, const char*, const svn_client_info2_t* AInfo, apr_pool_t*) -> svn_error_t* {
            *static_cast<qint64*>(ABaton) = AInfo->rev;
            return SVN_NO_ERROR;
        },
        &head, d->Context, pool));
    return head;
}

void TSvnClient::Add(const QString& APath, bool ARecurse)
{
    TScratchPool pool(d->Pool);
    // The four FALSEs keep the default add: no force, the ignore rules and auto-properties
    // applied, and missing parents not added.
    Check(svn_client_add5(LocalPath(APath, pool), Depth(ARecurse), FALSE, FALSE, FALSE, FALSE, d->Context,
                          pool));
}

void TSvnClient::Delete(const QStringList& APaths, bool AForce, bool AKeepLocal)
{
    TScratchPool pool(d->Pool);
    Check(svn_client_delete4(Targets(APaths, pool), AForce, AKeepLocal, nullptr, nullptr, nullptr, d->Context,
                             pool));
}

void TSvnClient::Revert(const QStringList& APaths, bool ARecurse)
{
    TScratchPool pool(d->Pool);
    // The last TRUE keeps the local files of reverted additions instead of deleting them.
    Check(svn_client_revert4(Targets(APaths, pool), Depth(ARecurse), nullptr, FALSE, FALSE, TRUE, d->Context,
                             pool));
}

qint64 TSvnClient::Commit(const QStringList& APaths, const QString& ALogMessage, bool ARecurse,
                          bool AKeepLocks)
{
    TScratchPool pool(d->Pool);
    // Set before the commit so that LogMessageFor can hand the text to libsvn when it asks.
    d->LogMessage = ALogMessage.toUtf8();
    // Stays -1 when nothing was committed and the commit callback never ran.
    qint64 committed = -1;
    Check(svn_client_commit6(
        Targets(APaths, pool), Depth(ARecurse), AKeepLocks, FALSE, TRUE, FALSE, FALSE, nullptr, nullptr,
        [](const svn_commit_info_t* AInfo, void* ABaton, apr_pool_t*) -> svn_error_t* {
            *static_cast<qint64*>(ABaton) = AInfo->revision;
            return SVN_NO_ERROR;
        },
        &committed, d->Context, pool));
    return committed;
}

void TSvnClient::Update(const QStringList& APaths, bool ARecurse, bool AIgnoreExternals)
{
    TScratchPool pool(d->Pool);
    const svn_opt_revision_t revision = HeadRevisionSpec();
    Check(svn_client_update4(nullptr, Targets(APaths, pool), &revision,
                             ARecurse ? svn_depth_infinity : svn_depth_files, FALSE, AIgnoreExternals, FALSE,
                             TRUE, FALSE, d->Context, pool));
}

qint64 TSvnClient::Checkout(const QString& AUrl, const QString& ADestPath, bool ARecurse,
                            bool AIgnoreExternals, bool AKeepObstructions)
{
    TScratchPool pool(d->Pool);
    const svn_opt_revision_t revision = HeadRevisionSpec();
    svn_revnum_t checkedOut = -1;
    // Both the peg and the operative revision are HEAD, and the revision actually checked out is
    // returned.
    Check(svn_client_checkout3(&checkedOut, Url(AUrl, pool), LocalPath(ADestPath, pool), &revision, &revision,
                               ARecurse ? svn_depth_infinity : svn_depth_files, AIgnoreExternals,
                               AKeepObstructions, d->Context, pool));
    return checkedOut;
}

void TSvnClient::Import(const QString& APath, const QString& AUrl, const QString& ALogMessage, bool ARecurse)
{
    TScratchPool pool(d->Pool);
    d->LogMessage = ALogMessage.toUtf8();
    // The log message is supplied through LogMessageFor as for Commit. Ignore rules and
    // auto-properties apply, and no filter or commit callback is set.
    Check(svn_client_import5(LocalPath(APath, pool), Url(AUrl, pool),
                             ARecurse ? svn_depth_infinity : svn_depth_files, FALSE, FALSE, FALSE, nullptr,
                             nullptr, nullptr, nullptr, nullptr, d->Context, pool));
}

void TSvnClient::Lock(const QStringList& APaths, const QString& AComment, bool ASteal)
{
    TScratchPool pool(d->Pool);
    // ASteal takes over a lock held by someone else instead of failing.
    Check(svn_client_lock(Targets(APaths, pool), AComment.toUtf8().constData(), ASteal, d->Context, pool));
}

void TSvnClient::Unlock(const QStringList& APaths, bool ABreak)
{
    TScratchPool pool(d->Pool);
    Check(svn_client_unlock(Targets(APaths, pool), ABreak, d->Context, pool));
}

void TSvnClient::Resolve(const QString& APath, int AChoice, bool ARecurse)
{
    TScratchPool pool(d->Pool);
    // AChoice is cast unchecked to svn_wc_conflict_choice_t, just as in Conflict.
    Check(svn_client_resolve(LocalPath(APath, pool), Depth(ARecurse), svn_wc_conflict_choice_t(AChoice),
                             d->Context, pool));
}

void TSvnClient::Status(const QString& APath, bool ARecurse, bool AServer,
                        const std::function<void(const TSvnStatusEntry&)>& AReceiver)
{
    TScratchPool pool(d->Pool);
    const svn_opt_revision_t revision = HeadRevisionSpec();
    Check(svn_client_status6(
        nullptr, d->Context, LocalPath(APath, pool), &revision, Depth(ARecurse), TRUE, AServer, TRUE, FALSE,
        FALSE, FALSE, nullptr,
        [](void* ABaton, const char*, const svn_client_status_t* AStatus, apr_pool_t*) -> svn_error_t* {
            // An exception from the receiver becomes an error of the status run, and Check then
            // throws it from this method.
            return Guarded([&] {
                TSvnStatusEntry entry;
                entry.Path = Text(AStatus->local_abspath);
                entry.NodeKind = AStatus->kind;
                // TextStatus gets the combined node status, not only the status of the text.
                entry.TextStatus = AStatus->node_status;
                entry.CommittedRevision = AStatus->changed_rev;
                (*static_cast<const std::function<void(const TSvnStatusEntry&)>*>(ABaton))(entry);
            });
        },
        const_cast<std::function<void(const TSvnStatusEntry&)>*>(&AReceiver), pool));
}

void TSvnClient::List(const QString& AUrl, bool ARecurse,
                      const std::function<void(const QString& APath, int ANodeKind)>& AReceiver)
{
    TScratchPool pool(d->Pool);
    const svn_opt_revision_t revision = HeadRevisionSpec();
    Check(svn_client_list4(
        Target(AUrl, pool), &revision, &revision, nullptr,
        ARecurse ? svn_depth_infinity : svn_depth_immediates, SVN_DIRENT_KIND, FALSE, FALSE,
        [](void* ABaton, const char* APath, const svn_dirent_t* ADirent, const svn_lock_t*, const char*,
           const char*, const char*, apr_pool_t*) -> svn_error_t* {
            return Guarded([&] {
                (*static_cast<const std::function<void(const QString&, int)>*>(ABaton))(Text(APath),
                                                                                        ADirent->kind);
            });
        },
        const_cast<std::function<void(const QString&, int)>*>(&AReceiver), d->Context, pool));
}

TSvnConflictFileNames TSvnClient::ConflictFiles(const QString& APath)
{
    TScratchPool pool(d->Pool);
    TSvnConflictFileNames files;
    Check(svn_client_info4(
        LocalPath(APath, pool), nullptr, nullptr, svn_depth_empty, FALSE, TRUE, FALSE, nullptr,
        [](void* ABaton, const char*, const svn_client_info2_t* AInfo, apr_pool_t*) -> svn_error_t* {
            // A node with no conflicts leaves every name in the result empty.
            if (!AInfo->wc_info || !AInfo->wc_info->conflicts)
                return SVN_NO_ERROR;
            auto* found = static_cast<TSvnConflictFileNames*>(ABaton);
            for (int i = 0; i < AInfo->wc_info->conflicts->nelts; ++i) {
                const auto* conflict =
                    APR_ARRAY_IDX(AInfo->wc_info->conflicts, i, const svn_wc_conflict_description2_t*);
                // Only text conflicts are read; if several are listed, the last one fills the
                // names.
                if (conflict->kind != svn_wc_conflict_kind_text)
                    continue;
                found->Working = Text(conflict->my_abspath);
                found->TheirsNew = Text(conflict->their_abspath);
                found->BaseOld = Text(conflict->base_abspath);
            }
            return SVN_NO_ERROR;
        },
        &files, d->Context, pool));
    return files;
}

} // namespace platform::svn
