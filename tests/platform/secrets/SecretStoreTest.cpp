/*
 * Checks SecretStore in two cases: on a session bus with nothing behind it, where secrets fall
 * back to memory, and on a PrivateSecretService, where secret-tool must find what the store wrote.
 */
#include "platform/secrets/SecretStore.h"

#include "PrivateSecretService.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::secrets::SecretStorage;
using platform::secrets::SecretStore;

namespace {

// Non-ASCII letters and a space check that the secret comes back unchanged.
const QString kSecret = QStringLiteral("p\u00e4ssw\u00f6rd 1");

// Looks a secret up by the attributes application=lingrove and key. An empty string means none was
// found or the lookup failed.
QString secretToolLookup(const PrivateSecretService& service, const QString& key)
{
    QProcess lookup;
    lookup.setProcessEnvironment(service.environment());
    lookup.start(QStringLiteral("secret-tool"), {QStringLiteral("lookup"), QStringLiteral("application"),
                                                 QStringLiteral("lingrove"), QStringLiteral("key"), key});
    lookup.waitForFinished(10000);
    return QString::fromUtf8(lookup.readAllStandardOutput());
}

} // namespace

// The process keeps its first working bus connection, so this test comes before the one
// that starts a bus.
TEST(SecretStore, WithoutASecretServiceSecretsStayInMemoryWithOneNotice)
{
    QTemporaryDir folder;
    // A socket path in an empty folder, so no bus can be reached.
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + folder.filePath(QStringLiteral("no-bus"))).toUtf8());
    SecretStore store;
    QStringList notices;
    store.setNoticeHandler([&](const QString& notice) { notices << notice; });

    EXPECT_EQ(store.setSecret(QStringLiteral("proxy"), kSecret), SecretStorage::Memory);
    EXPECT_EQ(store.setSecret(QStringLiteral("deepl"), QStringLiteral("other")), SecretStorage::Memory);
    EXPECT_EQ(store.secret(QStringLiteral("proxy")), kSecret);
    EXPECT_TRUE(store.keptInMemory());
    // Two secrets kept in memory give a single notice, and that notice does not quote the secret.
    ASSERT_EQ(notices.size(), 1);
    EXPECT_FALSE(notices[0].contains(kSecret));

    EXPECT_TRUE(store.deleteSecret(QStringLiteral("proxy")));
    // A second delete finds nothing.
    EXPECT_FALSE(store.deleteSecret(QStringLiteral("proxy")));
    EXPECT_EQ(store.secret(QStringLiteral("proxy")), std::nullopt);
    EXPECT_EQ(notices.size(), 1);
}

TEST(SecretStore, SecretServiceKeepsSecretsWhereSecretToolFindsThem)
{
    const PrivateSecretService service;
    if (!service.failure().isEmpty())
        GTEST_SKIP() << "no private Secret Service: " << service.failure().toStdString();
    // Set before either store is made, so both use the private bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", service.busAddress().toUtf8());
    SecretStore store;
    QStringList notices;
    store.setNoticeHandler([&](const QString& notice) { notices << notice; });

    EXPECT_EQ(store.secret(QStringLiteral("proxy")), std::nullopt);
    ASSERT_EQ(store.setSecret(QStringLiteral("proxy"), kSecret), SecretStorage::Keyring);
    EXPECT_EQ(secretToolLookup(service, QStringLiteral("proxy")), kSecret);
    // A fresh store finds the secret, so it lies in the keyring and not in the first store's
    // memory.
    EXPECT_EQ(SecretStore().secret(QStringLiteral("proxy")), kSecret);

    EXPECT_TRUE(store.deleteSecret(QStringLiteral("proxy")));
    EXPECT_EQ(secretToolLookup(service, QStringLiteral("proxy")), QString());
    EXPECT_FALSE(store.keptInMemory());
    EXPECT_TRUE(notices.isEmpty());
}
