/*
 * Checks that MoveLegacySecret turns an enciphered or scrambled stored value back into plain text,
 * hands it to the secret store, and reports whether the store kept it beyond the session.
 */
#include "core/QZLegacySecrets.h"

#include "core/QZPasswordCipher.h"
#include "platform/secrets/SecretStore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::secrets::SecretStore;

// Without a Secret Service the store keeps the moved value for the session only, so the
// caller must keep its enciphered copy.
TEST(QZLegacySecrets, ReadValueMovesIntoTheSecretStore)
{
    QTemporaryDir folder;
    // Points the session bus at a socket path that does not exist, so no Secret Service is
    // reached.
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + folder.filePath(QStringLiteral("no-bus"))).toUtf8());
    // An empty notice handler keeps store notices out of the test output.
    SecretStore::session().setNoticeHandler([](const QString&) {});
    const QString secret = QStringLiteral("p\u00e4ssw\u00f6rd");

    const TMovedSecret moved = MoveLegacySecret(QStringLiteral("proxy"), CryptString(secret, "key", true),
                                                TLegacySecretForm::Enciphered, "key");
    // The value matches, yet Persisted is false, since nothing outlives the session.
    EXPECT_EQ(moved.Value, secret);
    EXPECT_FALSE(moved.Persisted);
    EXPECT_EQ(SecretStore::session().secret(QStringLiteral("proxy")), secret);

    const TMovedSecret scrambled =
        MoveLegacySecret(QStringLiteral("vcs"), QStringLiteral("abc"), TLegacySecretForm::Scrambled, "k");
    EXPECT_EQ(scrambled.Value, UnscrambleText(QStringLiteral("abc"), "k"));
    EXPECT_EQ(SecretStore::session().secret(QStringLiteral("vcs")), scrambled.Value);

    // An empty stored value yields empty text and stores nothing under its name.
    const TMovedSecret nothing =
        MoveLegacySecret(QStringLiteral("empty"), QString(), TLegacySecretForm::Enciphered, "key");
    EXPECT_TRUE(nothing.Value.isEmpty());
    EXPECT_EQ(SecretStore::session().secret(QStringLiteral("empty")), std::nullopt);
}
