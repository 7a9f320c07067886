/*
 * Tests ReadProxySettings, which reads proxy.ini from a folder and splits the host address into
 * host and port. It deciphers a stored password and moves it into the secret store under
 * ProxySecretKey of the host. A password already in the store wins over the file, a password that
 * cannot be deciphered reads as empty, and the file itself is left unchanged. A file without a
 * host names no proxy. The fixture gives each test an unreachable session bus and an empty
 * registry folder.
 */
#include "core/QZProxySettings.h"

#include "core/QZCoders.h"
#include "core/QZPasswordCipher.h"
#include "platform/registry/Registry.h"
#include "platform/secrets/SecretStore.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::secrets::SecretStore;

namespace {

// In the fixture folders, the root has no proxy.ini, "host-only" names a host without a password,
// and "password" adds one that deciphers to kFixturePassword.
const QString kProxyData = QStringLiteral(LINGROVE_TEST_DATA "/mt/proxy/");
const QString kFixturePassword = QStringLiteral("s3cr\u00e9t pass");

// Without a session bus the secret store keeps its secrets in memory, and the built-in key
// table applies without a registry setting.
class ProxySettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // With the bus path missing, the store holds secrets in memory for the whole process,
        // which is why TearDown deletes what the tests put there.
        qputenv("DBUS_SESSION_BUS_ADDRESS",
                ("unix:path=" + m_folder.filePath(QStringLiteral("no-bus"))).toUtf8());
        SecretStore::session().setNoticeHandler([](const QString&) {});
        platform::registry::setRegistryFolder(m_folder.path());
    }
    void TearDown() override
    {
        // These are the hosts the tests read; deleting their keys stops a secret moved by one test
        // from winning in another.
        for (const char* host : {"proxy.example.test", "127.0.0.1", "written.test"})
            SecretStore::session().deleteSecret(ProxySecretKey(QString::fromLatin1(host)));
        platform::registry::setRegistryFolder(QString());
    }

    // Writes proxy.ini under a "program" subfolder and returns that folder; the QFile is flushed
    // and closed as it goes out of scope.
    QString writeIni(const QByteArray& content)
    {
        const QString folder = m_folder.filePath(QStringLiteral("program"));
        QDir().mkpath(folder);
        QFile file(QDir(folder).filePath(QStringLiteral("proxy.ini")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return folder;
    }

    // Builds the password form the reader expects: the UTF-16LE bytes of the text, enciphered with
    // the built-in key, then Base32-encoded.
    static QByteArray storedForm(const QString& password)
    {
        QStringEncoder utf16(QStringConverter::Utf16LE);
        return EncodeBase32(CryptBytes(utf16.encode(password), GetCryptKey(), true));
    }

private:
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(ProxySettings, FixturesGiveNothingAHostOrAHostWithItsPassword)
{
    const TQZProxySettings none = ReadProxySettings(kProxyData);
    EXPECT_TRUE(none.FileName.isEmpty());
    EXPECT_FALSE(none.HasProxy());

    const TQZProxySettings hostOnly = ReadProxySettings(kProxyData + "host-only");
    EXPECT_EQ(hostOnly.FileName, kProxyData + "host-only/proxy.ini");
    EXPECT_EQ(hostOnly.Address, QStringLiteral("127.0.0.1:3128"));
    EXPECT_EQ(hostOnly.Host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(hostOnly.Port, 3128);
    EXPECT_EQ(hostOnly.UserName, QStringLiteral("ann"));
    EXPECT_TRUE(hostOnly.Password.isEmpty());
    // Without a password, nothing is stored for the host.
    EXPECT_EQ(SecretStore::session().secret(ProxySecretKey(QStringLiteral("127.0.0.1"))), std::nullopt);

    // Reads the fixture before the call so it can be compared byte for byte afterwards.
    const QByteArray before = [] {
        QFile file(kProxyData + "password/proxy.ini");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const TQZProxySettings withPassword = ReadProxySettings(kProxyData + "password");
    EXPECT_EQ(withPassword.Host, QStringLiteral("proxy.example.test"));
    EXPECT_EQ(withPassword.Password, kFixturePassword);
    // The secret's key is "proxy:" followed by the host.
    EXPECT_EQ(SecretStore::session().secret(QStringLiteral("proxy:proxy.example.test")), kFixturePassword);
    QFile after(kProxyData + "password/proxy.ini");
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST_F(ProxySettings, TheStoredSecretWinsOverTheFile)
{
    SecretStore::session().setSecret(ProxySecretKey(QStringLiteral("proxy.example.test")),
                                     QStringLiteral("kept"));
    // The stored value is returned, and the file's password does not overwrite it.
    EXPECT_EQ(ReadProxySettings(kProxyData + "password").Password, QStringLiteral("kept"));
    EXPECT_EQ(SecretStore::session().secret(ProxySecretKey(QStringLiteral("proxy.example.test"))),
              QStringLiteral("kept"));
}

TEST_F(ProxySettings, APasswordThatDoesNotDecipherIsEmpty)
{
    const QByteArray valid = storedForm(QStringLiteral("pw"));
    // The values are empty, lowercased, with a trailing '*', a short padded value, and non-ASCII
    // bytes. None gives a password or leaves a secret behind for the next round.
    const QByteArray passwords[] = {"", valid.toLower(), valid + "*", "MY======", "\xC3\xA4"};
    for (const QByteArray& password : passwords) {
        const QString folder = writeIni("[Proxy]\nHost=written.test\nPassword=" + password + "\n");
        const TQZProxySettings settings = ReadProxySettings(folder);
        EXPECT_EQ(settings.Host, QStringLiteral("written.test")) << password.constData();
        EXPECT_TRUE(settings.Password.isEmpty()) << password.constData();
        EXPECT_EQ(SecretStore::session().secret(ProxySecretKey(QStringLiteral("written.test"))),
                  std::nullopt);
    }
    // The same line with the valid form gives "pw", so the rejections above come from the password
    // values alone.
    EXPECT_EQ(ReadProxySettings(writeIni("[Proxy]\nHost=written.test\nPassword=" + valid + "\n")).Password,
              QStringLiteral("pw"));
}

TEST_F(ProxySettings, AFileWithoutAHostNamesNoProxy)
{
    const QString folder =
        writeIni("[Proxy]\nUserName=ann\nPassword=" + storedForm(QStringLiteral("pw")) + "\n");
    const TQZProxySettings settings = ReadProxySettings(folder);
    EXPECT_FALSE(settings.FileName.isEmpty());
    // Without a host no proxy is named, and the user name and password stay empty though the file
    // holds both; FileName still records the file found.
    EXPECT_FALSE(settings.HasProxy());
    EXPECT_TRUE(settings.UserName.isEmpty());
    EXPECT_TRUE(settings.Password.isEmpty());
}
