#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <mutex>
#include <optional>

namespace platform::secrets {

enum class SecretStorage
{
    // The desktop's Secret Service keeps it beyond the session.
    Keyring,
    // Kept in this process only, lost when it ends.
    Memory,
};

// Receives the one notice that secrets are kept in memory only. It names no secret.
using NoticeHandler = std::function<void(const QString& notice)>;

// Secrets by key (the DeepL key, proxy and version-control passwords): in the Secret
// Service through libsecret while one answers, otherwise in memory for the session. The
// first failure of the service switches the store to memory for good and gives the notice.
// Items carry the attributes "application" = "lingrove" and "key", so
// `secret-tool lookup application lingrove key <key>` finds them.
class SecretStore
{
public:
    // The process's store.
    static SecretStore& session();

    // An empty handler restores the default, which writes the notice to stderr.
    void setNoticeHandler(NoticeHandler handler);

    SecretStorage setSecret(const QString& key, const QString& value);
    std::optional<QString> secret(const QString& key);
    // True when the key held a value.
    bool deleteSecret(const QString& key);

    bool keptInMemory() const;

private:
    void switchToMemory(const QString& reason);

    // Recursive so that a notice handler may use the store.
    mutable std::recursive_mutex m_mutex;
    bool m_keyringUsable = true;
    QHash<QString, QString> m_memory;
    NoticeHandler m_noticeHandler;
};

} // namespace platform::secrets
