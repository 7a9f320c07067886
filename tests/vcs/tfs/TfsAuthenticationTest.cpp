#include "core/QZPasswordCipher.h"
#include "platform/registry/Registry.h"
#include "platform/secrets/SecretStore.h"
#include "tests/support/FakeTfs.h"
#include "tests/support/FakeTlsPort.h"
#include "vcs/tfs/QZTFSConnector.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::secrets::SecretStore;

namespace {

// A connector of the fake's collection whose prompt counts its calls and answers with
// the given credentials, or refuses when none are given.
struct PromptedConnector
{
    // The prompt lambda captures this, so the struct must stay where it was built: a copy's
    // connector would still report to the original's counters.
    explicit PromptedConnector(const FakeTfs& AFake)
    {
        Connector.SetURI(QString::fromUtf8(AFake.collectionUrl()));
        // Each call records the realm and hands back User and Password; an empty User makes the
        // prompt return false, which the tests below see as the cancelled code.
        Connector.OnLoginPromptProc = [this](const QString& ARealm, QString& AUser, QString& APassword, bool&,
                                             TLoginPromptOptions) {
            ++Prompts;
            Realm = ARealm;
            AUser = User;
            APassword = Password;
            return !User.isEmpty();
        };
    }

    TQZTFSConnector Connector;
    int Prompts = 0;
    QString Realm;
    QString User;
    QString Password;
};

// The code of the failed download; its text must not show the password "wrong".
qint32 FailureCode(TQZTFSConnector& AConnector)
{
    // Expects the download to throw EQZTFSHttpError; if nothing is thrown it returns 0, so any
    // test expecting a nonzero code fails.
    try {
        AConnector.GetItemContent(QStringLiteral("item=raw"));
    } catch (const EQZTFSHttpError& error) {
        EXPECT_FALSE(error.Message().contains(QStringLiteral("wrong")));
        return error.Code();
    }
    return 0;
}

class TfsAuthentication : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_registry.isValid());
        // Registry reads and writes in these tests land in the temporary folder, and TearDown
        // points the registry back to an empty folder.
        platform::registry::setRegistryFolder(m_registry.path());
        ASSERT_TRUE(m_fake.start());
    }
    void TearDown() override
    {
        // The first test stores its credentials under this key, so it is removed after every test.
        SecretStore::session().deleteSecret(QStringLiteral("tfs:127.0.0.1"));
        platform::registry::setRegistryFolder(QString());
    }

    QTemporaryDir m_registry;
    FakeTfs m_fake;
};

} // namespace

TEST_F(TfsAuthentication, AChallengeIsAnsweredOnceFromTheSecretStore)
{
    // Spaces at both ends, a non-ASCII letter, a colon and a backspace check that the password
    // reaches the server unchanged; the backspace also separates user and password in stored data,
    // as the registry test shows.
    const QString password = QStringLiteral(" p\u00e4ss:word\b ");
    ASSERT_TRUE(WriteTFSUserData(QStringLiteral("127.0.0.1"), QString(), QStringLiteral(" anna"), password));
    m_fake.requireCredentials(" anna", password.toUtf8());
    PromptedConnector prompted(m_fake);

    EXPECT_EQ(prompted.Connector.GetItemContent(QStringLiteral("item=raw")), QByteArray("raw bytes"));
    EXPECT_EQ(prompted.Prompts, 0);
    // The first request goes out without credentials and is challenged; the retry carries the
    // stored ones, so exactly two requests and no prompt.
    const std::vector<FakeHttpServer::Request> log = m_fake.server().log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].header("Authorization").isEmpty());
    EXPECT_FALSE(log[1].header("Authorization").isEmpty());
}

TEST_F(TfsAuthentication, RefusedCredentialsEndAfterFivePromptsAndNoPromptCancels)
{
    m_fake.requireCredentials("anna", "right");
    PromptedConnector prompted(m_fake);
    prompted.User = QStringLiteral("anna");
    prompted.Password = QStringLiteral("wrong");
    // The fake keeps refusing "wrong", so the connector prompts QZTFSMaxLoginPrompts times and
    // then fails with 401.
    EXPECT_EQ(FailureCode(prompted.Connector), 401);
    EXPECT_EQ(prompted.Prompts, QZTFSMaxLoginPrompts);
    // The prompt sees where it logs in to, never a password.
    EXPECT_TRUE(prompted.Realm.contains(QStringLiteral("Server Name=127.0.0.1")));
    EXPECT_FALSE(prompted.Realm.contains(QStringLiteral("wrong")));

    // User stays empty, so the first prompt refuses and the download ends with the cancelled code
    // after one call.
    PromptedConnector cancelled(m_fake);
    EXPECT_EQ(FailureCode(cancelled.Connector), QZTFSCancelledCode);
    EXPECT_EQ(cancelled.Prompts, 1);

    // With no prompt set at all, a challenge also ends as cancelled.
    TQZTFSConnector unprompted;
    unprompted.SetURI(QString::fromUtf8(m_fake.collectionUrl()));
    EXPECT_EQ(FailureCode(unprompted), QZTFSCancelledCode);
}

TEST_F(TfsAuthentication, ASelfSignedCertificateFailsVerification)
{
    // The fake TLS port serves a self-signed certificate.
    FakeTlsPort tls;
    ASSERT_TRUE(tls.start()) << tls.failure().toStdString();
    TQZTFSConnector connector;
    connector.SetURI(QString::fromUtf8(tls.baseUrl()) + QStringLiteral("/tfs/DefaultCollection"));
    try {
        connector.GetItemContent(QStringLiteral("item=raw"));
        ADD_FAILURE() << "the certificate was accepted";
    } catch (const EQZTFSHttpError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("certificate"), Qt::CaseInsensitive))
            << error.Message().toStdString();
    }
}

TEST_F(TfsAuthentication, OldRegistryCredentialsMoveIntoTheSecretStore)
{
    // The old layout keeps a key per configuration name holding a tab followed by the enciphered
    // "user\bpassword" text as UserData, plus a URI string.
    const QString key = kTFSRegistryKey + QStringLiteral("\\legacy-srv");
    platform::registry::TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(key, true));
    const QString enciphered = CryptString(QStringLiteral("anna\bpw"), GetCryptKey(), true);
    ASSERT_TRUE(registry.WriteBinaryData(QStringLiteral("UserData"), "\t" + enciphered.toUtf8()));
    ASSERT_TRUE(
        registry.WriteString(QStringLiteral("URI"), QStringLiteral("https://legacy.example/tfs/Coll")));
    // Under "Broken" the text has nothing before the backspace, so it holds no user name.
    ASSERT_TRUE(registry.OpenKey(key + QStringLiteral("\\Broken"), true));
    ASSERT_TRUE(
        registry.WriteBinaryData(QStringLiteral("UserData"),
                                 "\t" + CryptString(QStringLiteral("\bpw"), GetCryptKey(), true).toUtf8()));

    QString user;
    QString password;
    // Reading splits at the backspace and stores the plain "user\bpassword" text in the session
    // secret store under "tfs:" plus the configuration name.
    ASSERT_TRUE(ReadTFSUserData(QStringLiteral("legacy-srv"), QString(), user, password));
    EXPECT_EQ(user, QStringLiteral("anna"));
    EXPECT_EQ(password, QStringLiteral("pw"));
    EXPECT_EQ(SecretStore::session().secret(QStringLiteral("tfs:legacy-srv")), QStringLiteral("anna\bpw"));
    // The empty user name under "Broken" and the absent "Other" key both make the read fail.
    EXPECT_FALSE(ReadTFSUserData(QStringLiteral("legacy-srv"), QStringLiteral("Broken"), user, password));
    EXPECT_FALSE(ReadTFSUserData(QStringLiteral("legacy-srv"), QStringLiteral("Other"), user, password));

    TQZTFSConnector connector;
    // Loading by name reads the stored URI, splits off the collection and takes the user name from
    // the stored credentials.
    connector.SetConfigName(QStringLiteral("legacy-srv"));
    EXPECT_EQ(connector.URI(), QStringLiteral("https://legacy.example/tfs"));
    EXPECT_EQ(connector.CollectionName(), QStringLiteral("Coll"));
    EXPECT_EQ(connector.Username(), QStringLiteral("anna"));
    SecretStore::session().deleteSecret(QStringLiteral("tfs:legacy-srv"));
}
