/*
 * Keeps secrets in the desktop Secret Service through libsecret's synchronous password calls, with
 * an in-memory hash as the fallback. Each public call takes the recursive mutex and tries the
 * keyring while m_keyringUsable holds. The first call that reports an error switches the store to
 * memory for good and sends a single notice, to the handler or to stderr. Memory is consulted only
 * after that switch, so secrets stored in the keyring earlier are not copied into it. Keyring
 * items are matched through one fixed schema by an application attribute and the caller's key.
 */
#include "platform/secrets/SecretStore.h"

#include <libsecret/secret.h>

#include <cstdio>

namespace platform::secrets {

namespace {

const SecretSchema* schema()
{
    // Built once. The entry with a null name ends the attribute list, and the remaining zero and
    // null fields are reserved ones.
    static const SecretSchema lingroveSchema = {
        "org.lingrove.Secret",
        SECRET_SCHEMA_NONE,
        {
            {"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &lingroveSchema;
}

constexpr const char* kApplication = "lingrove";

// Takes over a GError and answers its message; empty when there was none.
QString takeError(GError* error)
{
    // An empty answer is the callers' success signal, so an error whose message is empty gets a
    // generic text instead.
    if (!error)
        return QString();
    const QString message = QString::fromUtf8(error->message);
    g_error_free(error);
    return message.isEmpty() ? QStringLiteral("unknown failure") : message;
}

QString storeInKeyring(const QString& key, const QString& value)
{
    const QByteArray keyUtf8 = key.toUtf8();
    const QByteArray label = "lingrove: " + keyUtf8;
    QByteArray valueUtf8 = value.toUtf8();
    GError* error = nullptr;
    // The attributes are passed as name-value pairs ending with nullptr, and they must match the
    // schema's attribute names.
    secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.constData(), valueUtf8.constData(),
                               nullptr, &error, "application", kApplication, "key", keyUtf8.constData(),
                               nullptr);
    // Overwrites this UTF-8 copy of the secret before it is freed; the caller's QString is left as
    // it is.
    valueUtf8.fill('\0');
    return takeError(error);
}

QString lookUpInKeyring(const QString& key, std::optional<QString>& value)
{
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(schema(), nullptr, &error, "application", kApplication, "key",
                                               key.toUtf8().constData(), nullptr);
    // When nothing is found and there is no error, value stays nullopt and the keyring stays in
    // use.
    if (found) {
        value = QString::fromUtf8(found);
        // The string was allocated by libsecret, so it is released with libsecret's own function.
        secret_password_free(found);
    }
    return takeError(error);
}

QString clearInKeyring(const QString& key, bool& removed)
{
    GError* error = nullptr;
    // This answers false when nothing matched; without an error, that is not a failure.
    removed = secret_password_clear_sync(schema(), nullptr, &error, "application", kApplication, "key",
                                         key.toUtf8().constData(), nullptr);
    return takeError(error);
}

void writeToStderr(const QString& notice)
{
    // Local 8-bit encoding, the encoding the terminal expects.
    std::fprintf(stderr, "%s\n", notice.toLocal8Bit().constData());
}

} // namespace

SecretStore& SecretStore::session()
{
    // A function-local static, created once on first use.
    static SecretStore store;
    return store;
}

void SecretStore::setNoticeHandler(NoticeHandler handler)
{
    const std::lock_guard lock(m_mutex);
    m_noticeHandler = std::move(handler);
}

SecretStorage SecretStore::setSecret(const QString& key, const QString& value)
{
    const std::lock_guard lock(m_mutex);
    if (m_keyringUsable) {
        const QString failure = storeInKeyring(key, value);
        if (failure.isEmpty())
            return SecretStorage::Keyring;
        // After the failure the same call falls through to memory, so the secret is still kept for
        // the session.
        switchToMemory(failure);
    }
    m_memory.insert(key, value);
    return SecretStorage::Memory;
}

std::optional<QString> SecretStore::secret(const QString& key)
{
    const std::lock_guard lock(m_mutex);
    if (m_keyringUsable) {
        std::optional<QString> value;
        const QString failure = lookUpInKeyring(key, value);
        if (failure.isEmpty())
            return value;
        // After a failed lookup the memory hash is searched; it holds only secrets set after the
        // switch.
        switchToMemory(failure);
    }
    const auto found = m_memory.constFind(key);
    return found == m_memory.cend() ? std::nullopt : std::optional<QString>(*found);
}

bool SecretStore::deleteSecret(const QString& key)
{
    const std::lock_guard lock(m_mutex);
    if (m_keyringUsable) {
        bool removed = false;
        const QString failure = clearInKeyring(key, removed);
        if (failure.isEmpty())
            return removed;
        switchToMemory(failure);
    }
    return m_memory.remove(key) > 0;
}

bool SecretStore::keptInMemory() const
{
    const std::lock_guard lock(m_mutex);
    return !m_keyringUsable;
}

void SecretStore::switchToMemory(const QString& reason)
{
    // Cleared before the notice goes out, so a handler that calls back into the store on this
    // thread goes straight to memory and causes no second notice.
    m_keyringUsable = false;
    const QString notice =
        QStringLiteral("No Secret Service answers (%1): passwords and keys are kept in memory for this "
                       "session only and must be entered again next time.")
            .arg(reason);
    if (m_noticeHandler)
        m_noticeHandler(notice);
    else
        writeToStderr(notice);
}

} // namespace platform::secrets
