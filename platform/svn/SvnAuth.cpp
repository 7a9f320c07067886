/*
 * Builds the libsvn authentication baton that a client uses for every credential request. Stored
 * credentials come from two providers of their own: the operating-system user name and the secret
 * store. After them come libsvn's prompt providers, wrapped around the callbacks of a
 * TSvnPromptEvents. Each prompt converts libsvn's C strings to Qt strings, asks the event, and
 * copies the answer into a zeroed record in libsvn's pool. A missing handler or a refused prompt
 * leaves the credentials null, which ends that kind of request. A login the user chose to save
 * reaches SecretSave and is written only to the secret store. The events pointer is kept as the
 * providers' baton rather than copied, so the events object must outlive the returned baton.
 */
#include "platform/svn/SvnAuth.h"

#include "platform/secrets/SecretStore.h"
#include "platform/svn/SvnClient.h"

#include <apr_strings.h>
#include <svn_auth.h>
#include <svn_error.h>
#include <svn_user.h>

namespace platform::svn {

namespace {

using platform::secrets::SecretStore;

// Prompts that fail twice more after the first wrong answer give up with Subversion's error.
constexpr int kRetryLimit = 2;

// For realm "R" this gives "svn:R", the key of the password.
QString PasswordKey(const char* ARealm)
{
    return QStringLiteral("svn:") + QString::fromUtf8(ARealm);
}

// For realm "R" this gives "svn-user:R"; SecretFirst and SecretSave always use the two keys
// together.
QString UserNameKey(const char* ARealm)
{
    return QStringLiteral("svn-user:") + QString::fromUtf8(ARealm);
}

// A zeroed record of libsvn's in the pool, freed with it.
template <class T> T* PoolNew(apr_pool_t* APool)
{
    // apr_pcalloc zeroes the record, so any field left unset stays null or FALSE, which includes
    // may_save.
    return static_cast<T*>(apr_pcalloc(APool, sizeof(T)));
}

const char* Dup(const QString& AText, apr_pool_t* APool)
{
    // Copies the UTF-8 bytes into the pool, because the temporary QByteArray dies at the end of
    // the statement.
    return apr_pstrdup(APool, AText.toUtf8().constData());
}

// A prompt handler must not let an exception run through libsvn's C frames.
template <typename Handler> svn_error_t* GuardedPrompt(Handler&& AHandler)
{
    try {
        AHandler();
        return SVN_NO_ERROR;
    } catch (const std::exception& error) {
        // Any std::exception thrown by an event handler becomes an authentication failure that
        // carries its message.
        return svn_error_create(SVN_ERR_AUTHN_FAILED, nullptr, error.what());
    }
}

const TSvnPromptEvents& Events(void* ABaton)
{
    // The baton is the TSvnPromptEvents pointer that OpenSvnAuth registered with each prompt
    // provider.
    return *static_cast<const TSvnPromptEvents*>(ABaton);
}

// Offers the login name once; with no next-credentials function, libsvn moves on to the user-name
// prompt if this name is refused.
svn_error_t* OsUserNameFirst(void** ACredentials, void** AIterBaton, void*, apr_hash_t*, const char*,
                             apr_pool_t* APool)
{
    *AIterBaton = nullptr;
    *ACredentials = nullptr;
    // When no name is available, the credentials stay null and libsvn asks the next provider.
    if (const char* name = svn_user_get_name(APool)) {
        auto* credentials = PoolNew<svn_auth_cred_username_t>(APool);
        credentials->username = name;
        // Not marked for saving, because the name can be read again on every request.
        credentials->may_save = FALSE;
        *ACredentials = credentials;
    }
    return SVN_NO_ERROR;
}

// Only the first-credentials function is filled, so this provider never iterates and never saves.
const svn_auth_provider_t kOsUserNameProvider = {SVN_AUTH_CRED_USERNAME, OsUserNameFirst, nullptr, nullptr};

// Both stored values must exist; a password without its user name, or the reverse, counts as
// nothing stored.
svn_error_t* SecretFirst(void** ACredentials, void** AIterBaton, void*, apr_hash_t*, const char* ARealm,
                         apr_pool_t* APool)
{
    *AIterBaton = nullptr;
    *ACredentials = nullptr;
    SecretStore& store = SecretStore::session();
    const std::optional<QString> password = store.secret(PasswordKey(ARealm));
    const std::optional<QString> userName = store.secret(UserNameKey(ARealm));
    if (!password || !userName)
        return SVN_NO_ERROR;
    auto* credentials = PoolNew<svn_auth_cred_simple_t>(APool);
    credentials->username = Dup(*userName, APool);
    credentials->password = Dup(*password, APool);
    // FALSE keeps SecretSave from writing the same values back, since it skips credentials that
    // may not be saved.
    credentials->may_save = FALSE;
    *ACredentials = credentials;
    return SVN_NO_ERROR;
}

// libsvn offers every successful login here; only the ones the user asked to save are kept.
svn_error_t* SecretSave(svn_boolean_t* ASaved, void* ACredentials, void*, apr_hash_t*, const char* ARealm,
                        apr_pool_t*)
{
    *ASaved = FALSE;
    // Registered only for simple credentials, so the record is always a user name and password
    // pair.
    const auto* credentials = static_cast<const svn_auth_cred_simple_t*>(ACredentials);
    // may_save carries the user's save choice from LoginPrompt, so only answers with that box
    // ticked are stored.
    if (!credentials->may_save || !credentials->password)
        return SVN_NO_ERROR;
    SecretStore& store = SecretStore::session();
    store.setSecret(UserNameKey(ARealm), QString::fromUtf8(credentials->username));
    store.setSecret(PasswordKey(ARealm), QString::fromUtf8(credentials->password));
    *ASaved = TRUE;
    return SVN_NO_ERROR;
}

// Holds both first-credentials and save functions: the provider reads saved logins and receives
// new ones.
const svn_auth_provider_t kSecretProvider = {SVN_AUTH_CRED_SIMPLE, SecretFirst, nullptr, SecretSave};

// AUserName may hold a suggested name, which the event receives pre-filled and may change.
svn_error_t* LoginPrompt(svn_auth_cred_simple_t** ACredentials, void* ABaton, const char* ARealm,
                         const char* AUserName, svn_boolean_t, apr_pool_t* APool)
{
    *ACredentials = nullptr;
    return GuardedPrompt([&] {
        const TSvnPromptEvents& events = Events(ABaton);
        QString userName = QString::fromUtf8(AUserName);
        QString password;
        bool save = false;
        // A missing handler or a false answer leaves the credentials null, so libsvn stops asking
        // for this realm.
        if (!events.OnLogin || !events.OnLogin(QString::fromUtf8(ARealm), userName, password, save))
            return;
        auto* credentials = PoolNew<svn_auth_cred_simple_t>(APool);
        credentials->username = Dup(userName, APool);
        credentials->password = Dup(password, APool);
        credentials->may_save = save;
        *ACredentials = credentials;
    });
}

// Asks only for a user name, for access methods that need no password.
svn_error_t* UserNamePrompt(svn_auth_cred_username_t** ACredentials, void* ABaton, const char* ARealm,
                            svn_boolean_t, apr_pool_t* APool)
{
    *ACredentials = nullptr;
    return GuardedPrompt([&] {
        const TSvnPromptEvents& events = Events(ABaton);
        QString userName;
        bool save = false;
        if (!events.OnUserName || !events.OnUserName(QString::fromUtf8(ARealm), userName, save))
            return;
        auto* credentials = PoolNew<svn_auth_cred_username_t>(APool);
        credentials->username = Dup(userName, APool);
        credentials->may_save = save;
        *ACredentials = credentials;
    });
}

// Copies the certificate's hostname, fingerprint, dates and issuer into a TSvnServerCertificate
// for the event to show.
svn_error_t* ServerTrustPrompt(svn_auth_cred_ssl_server_trust_t** ACredentials, void* ABaton,
                               const char* ARealm, apr_uint32_t AFailures,
                               const svn_auth_ssl_server_cert_info_t* AInfo, svn_boolean_t, apr_pool_t* APool)
{
    *ACredentials = nullptr;
    return GuardedPrompt([&] {
        const TSvnPromptEvents& events = Events(ABaton);
        TSvnServerCertificate certificate;
        certificate.Hostname = QString::fromUtf8(AInfo->hostname);
        certificate.Fingerprint = QString::fromUtf8(AInfo->fingerprint);
        certificate.ValidFrom = QString::fromUtf8(AInfo->valid_from);
        certificate.ValidUntil = QString::fromUtf8(AInfo->valid_until);
        certificate.IssuerName = QString::fromUtf8(AInfo->issuer_dname);
        bool save = false;
        if (!events.OnSSLServerTrust ||
            !events.OnSSLServerTrust(QString::fromUtf8(ARealm), certificate, AFailures, save))
            return;
        auto* credentials = PoolNew<svn_auth_cred_ssl_server_trust_t>(APool);
        // Accepting answers every failure bit libsvn reported, so a trusted certificate passes
        // despite each listed problem.
        credentials->accepted_failures = AFailures;
        credentials->may_save = save;
        *ACredentials = credentials;
    });
}

// The event supplies the path of a client certificate file, and libsvn reads the certificate from
// it.
svn_error_t* ClientCertPrompt(svn_auth_cred_ssl_client_cert_t** ACredentials, void* ABaton,
                              const char* ARealm, svn_boolean_t, apr_pool_t* APool)
{
    *ACredentials = nullptr;
    return GuardedPrompt([&] {
        const TSvnPromptEvents& events = Events(ABaton);
        QString fileName;
        bool save = false;
        if (!events.OnSSLClientCert || !events.OnSSLClientCert(QString::fromUtf8(ARealm), fileName, save))
            return;
        auto* credentials = PoolNew<svn_auth_cred_ssl_client_cert_t>(APool);
        credentials->cert_file = Dup(fileName, APool);
        credentials->may_save = save;
        *ACredentials = credentials;
    });
}

// Asks for the passphrase of the client certificate chosen before.
svn_error_t* ClientPasswordPrompt(svn_auth_cred_ssl_client_cert_pw_t** ACredentials, void* ABaton,
                                  const char* ARealm, svn_boolean_t, apr_pool_t* APool)
{
    *ACredentials = nullptr;
    return GuardedPrompt([&] {
        const TSvnPromptEvents& events = Events(ABaton);
        QString password;
        bool save = false;
        if (!events.OnSSLClientPassword ||
            !events.OnSSLClientPassword(QString::fromUtf8(ARealm), password, save))
            return;
        auto* credentials = PoolNew<svn_auth_cred_ssl_client_cert_pw_t>(APool);
        credentials->password = Dup(password, APool);
        credentials->may_save = save;
        *ACredentials = credentials;
    });
}

// Wraps one of the static vtables; the provider baton stays null because neither provider reads
// it.
svn_auth_provider_object_t* OwnProvider(const svn_auth_provider_t* AVtable, apr_pool_t* APool)
{
    auto* provider = PoolNew<svn_auth_provider_object_t>(APool);
    provider->vtable = AVtable;
    return provider;
}

} // namespace

svn_auth_baton_t* OpenSvnAuth(const TSvnPromptEvents* AEvents, apr_pool_t* APool)
{
    // The cast only fits the void* baton; the callbacks read the events through a const reference.
    void* baton = const_cast<TSvnPromptEvents*>(AEvents);
    // Capacity for eight pointers, enough for the seven providers pushed below without growing.
    apr_array_header_t* providers = apr_array_make(APool, 8, sizeof(svn_auth_provider_object_t*));
    const auto push = [&](svn_auth_provider_object_t* AProvider) {
        APR_ARRAY_PUSH(providers, svn_auth_provider_object_t*) = AProvider;
    };
    // For a given credential kind, libsvn asks providers in array order, so stored values are
    // tried before any prompt.
    push(OwnProvider(&kOsUserNameProvider, APool));
    push(OwnProvider(&kSecretProvider, APool));
    svn_auth_provider_object_t* provider = nullptr;
    // kRetryLimit sets how many more times a prompt runs after a wrong answer before libsvn gives
    // up.
    svn_auth_get_simple_prompt_provider(&provider, LoginPrompt, baton, kRetryLimit, APool);
    push(provider);
    svn_auth_get_username_prompt_provider(&provider, UserNamePrompt, baton, kRetryLimit, APool);
    push(provider);
    // The server-trust provider has no retry limit: it is asked once for each certificate.
    svn_auth_get_ssl_server_trust_prompt_provider(&provider, ServerTrustPrompt, baton, APool);
    push(provider);
    svn_auth_get_ssl_client_cert_prompt_provider(&provider, ClientCertPrompt, baton, kRetryLimit, APool);
    push(provider);
    svn_auth_get_ssl_client_cert_pw_prompt_provider(&provider, ClientPasswordPrompt, baton, kRetryLimit,
                                                    APool);
    push(provider);
    svn_auth_baton_t* auth = nullptr;
    // The baton and its providers live in APool, so they stay valid until that pool is destroyed.
    svn_auth_open(&auth, providers, APool);
    return auth;
}

} // namespace platform::svn
