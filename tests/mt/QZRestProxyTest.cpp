/*
 * Tests how the REST proxy settings are read from a proxy.ini file, turned into a transport proxy
 * and used for requests. Each test gets a fresh temporary folder as the ini folder, a local HTTP
 * server that plays the proxy, an emptied REST log and no stored proxy secret. Requests are aimed
 * at a port where nothing listens, so any reply the server logs came through the proxy. A
 * deciphered ini password is expected to move into the session secret store, under the host name
 * without its port, and never to appear in the log.
 */
#include "mt/QZRestProxy.h"

#include "core/QZCoders.h"
#include "core/QZPasswordCipher.h"
#include "core/tlcLogSystem.h"
#include "mt/QZRestConnector.h"
#include "platform/secrets/SecretStore.h"
#include "tests/support/FakeHttpServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::secrets::SecretStore;

namespace {

// Builds an ini Password value: each UTF-16 code unit becomes two bytes, low byte first (for
// example 'p' gives 0x70 then 0x00), and the bytes are enciphered with CryptBytes and GetCryptKey
// and then Base32-encoded.
QByteArray EncipheredProxyPassword(const QString& password)
{
    QByteArray utf16;
    for (const QChar unit : password) {
        utf16 += char(unit.unicode() & 0xFF);
        utf16 += char(unit.unicode() >> 8);
    }
    return EncodeBase32(CryptBytes(utf16, GetCryptKey(), true));
}

class MtProxySettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Points the session bus at a socket path inside the new temporary folder where no bus
        // runs, so the secret store calls made by the tests stay off the user's own session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS",
                ("unix:path=" + folder.filePath(QStringLiteral("no-bus"))).toUtf8());
        SecretStore::session().setNoticeHandler([](const QString&) {});
        SetProxyIniFolder(folder.path());
        // Clears the shared REST log so that LogLines sees only what this test wrote.
        TtlLOG::NamedLog(QStringLiteral("REST"))->Clear();
        ASSERT_TRUE(proxy.start());
        // The server listens on a port chosen at start, so the proxy host string can only be built
        // after start() succeeds.
        host = QStringLiteral("127.0.0.1:%1").arg(proxy.port());
        // Removes any password left by an earlier test before the reader can find it.
        SecretStore::session().deleteSecret(kSecretKey);
        // Answers every POST under /v2/ with a 200 and an empty translation list, so the connector
        // gets a complete reply.
        proxy.route("POST", "/v2/", [](const FakeHttpServer::Request&) {
            return FakeHttpServer::Reply::json(200, R"({"translations":[]})");
        });
    }
    void TearDown() override
    {
        SecretStore::session().deleteSecret(kSecretKey);
        // Resets the ini folder so that later code does not read from this test's temporary
        // directory after it is removed.
        SetProxyIniFolder({});
    }

    void WriteIni(const QByteArray& text)
    {
        // Opening WriteOnly truncates the file, so each call replaces the whole ini.
        QFile file(folder.filePath(QStringLiteral("proxy.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Nothing listens on port 1: a reply can only come through the proxy.
    void PostThroughTheProxy()
    {
        TQZRestConnector connector;
        connector.SetBaseURL(QStringLiteral("http://127.0.0.1:1"));
        connector.RetrieveContent(QStringLiteral("/v2/translate"), QStringLiteral("auth_key=k"));
    }

    QStringList LogLines() const { return TtlLOG::NamedLog(QStringLiteral("REST"))->LogList(); }

    // The password is kept under the host name without the port.
    const QString kSecretKey = ProxySecretKey(QStringLiteral("127.0.0.1"));
    // Declared before the proxy server; SetUp uses the folder's path both for the bus socket path
    // and for the ini folder.
    QTemporaryDir folder;
    FakeHttpServer proxy;
    QString host;
};

} // namespace

TEST_F(MtProxySettings, WithoutAFileNothingIsReadOrLogged)
{
    const TQZProxySettings settings = ReadRestProxySettings();

    EXPECT_FALSE(settings.HasProxy());
    EXPECT_TRUE(TransportProxy(settings).host.isEmpty());
    EXPECT_TRUE(LogLines().isEmpty());
}

TEST_F(MtProxySettings, AHostWithoutCredentialsIsUsedAndLogged)
{
    // Uses CRLF line ends and the section name "[Proxy]", and gives a host with no user name, so
    // no credentials are expected.
    WriteIni("[Proxy]\r\nHost=" + host.toLatin1() + "\r\n");

    PostThroughTheProxy();

    ASSERT_EQ(proxy.log().size(), 1u);
    // An absolute URL as the request target shows the server was addressed as a proxy and not as
    // the end host.
    EXPECT_EQ(proxy.log()[0].target, "http://127.0.0.1:1/v2/translate");
    EXPECT_TRUE(proxy.log()[0].header("Proxy-Authorization").isEmpty());
    const QStringList lines = LogLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("  >> Proxy-Settings: \"%1\"")
                                   .arg(QDir(folder.path()).filePath(QStringLiteral("proxy.ini")))));
    EXPECT_TRUE(lines.contains(QStringLiteral("  >> Proxy-Host: \"%1\"").arg(host)));
}

TEST_F(MtProxySettings, AnEncipheredPasswordIsSentAsBasicAndMovesIntoTheSecretStore)
{
    const QString password = QStringLiteral("p\u00e4ss w0rd");
    proxy.requireProxyCredentials("ann", password.toUtf8());
    // A lower-case section name, spaces around "=" and LF line ends are expected to be read the
    // same way, and the password has a non-ASCII letter and a space.
    WriteIni("[proxy]\nhost = " + host.toLatin1() +
             "\nUserName=ann\nPassword=" + EncipheredProxyPassword(password) + "\n");

    PostThroughTheProxy();

    ASSERT_EQ(proxy.log().size(), 1u);
    EXPECT_EQ(proxy.log()[0].header("Proxy-Authorization"),
              "Basic " + ("ann:" + password.toUtf8()).toBase64());
    EXPECT_EQ(SecretStore::session().secret(kSecretKey), password);
    EXPECT_FALSE(TtlLOG::NamedLog(QStringLiteral("REST"))->LogText().contains(password));
    EXPECT_TRUE(LogLines().contains(QStringLiteral("  >> Proxy-Host: \"%1\"").arg(host)));
}

TEST_F(MtProxySettings, TheStoredSecretWinsOverTheFile)
{
    SecretStore::session().setSecret(kSecretKey, QStringLiteral("stored"));
    WriteIni("[Proxy]\nHost=" + host.toLatin1() +
             "\nUserName=ann\nPassword=" + EncipheredProxyPassword(QStringLiteral("old")) + "\n");

    EXPECT_EQ(ReadRestProxySettings().Password, QStringLiteral("stored"));
}

TEST_F(MtProxySettings, APasswordThatCannotBeDecipheredIsEmpty)
{
    // The value is not valid Base32, so deciphering fails; the host is still read, and the
    // password stays empty and is not stored.
    WriteIni("[Proxy]\nHost=" + host.toLatin1() + "\nPassword=!!not base32\n");

    const TQZProxySettings settings = ReadRestProxySettings();

    EXPECT_EQ(settings.Address, host);
    EXPECT_TRUE(settings.Password.isEmpty());
    EXPECT_EQ(SecretStore::session().secret(kSecretKey), std::nullopt);
}

TEST_F(MtProxySettings, TheTransportProxyTakesTheHostsPortOrTheHttpPort)
{
    struct Case
    {
        const char* host;
        const char* transportHost;
        int port;
    };
    // The port comes from the host string, or is 80 without one; a scheme prefix is dropped, and
    // IPv6 brackets are kept in the host.
    const Case cases[] = {
        {"proxy.example:3128", "proxy.example", 3128},
        {"proxy.example", "proxy.example", 80},
        {"http://proxy.example:8080", "proxy.example", 8080},
        {"[::1]:3128", "[::1]", 3128},
    };
    for (const Case& c : cases) {
        WriteIni("[Proxy]\nHost=" + QByteArray(c.host) + "\n");
        const platform::http::Proxy transport = TransportProxy(ReadRestProxySettings());
        EXPECT_EQ(transport.host, QString::fromLatin1(c.transportHost)) << c.host;
        EXPECT_EQ(transport.port, c.port) << c.host;
    }
}
