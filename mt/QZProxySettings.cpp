/*
 * Reads the REST client's proxy from the Proxy section of proxy.ini and turns it into the
 * transport's proxy. ReadProxySettings looks for the file in ProxyIniFolder, whose override is a
 * process-wide static value set through SetProxyIniFolder. It prefers a password already kept in
 * the session secret store under "proxy:<host>" over the file's enciphered one. The enciphered
 * form is Base32 of ciphered UTF-16LE text, deciphered with GetCryptKey.
 */
#include "mt/QZProxySettings.h"

#include "core/QZCoders.h"
#include "core/QZPasswordCipher.h"
#include "core/delphi/Exceptions.h"
#include "core/tlcLogSystem.h"
#include "platform/codepage/Windows1252.h"
#include "platform/secrets/SecretStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

namespace {

QString& proxyIniFolderOverride()
{
    static QString folder;
    return folder;
}

// The keys of one section of an INI file, names without letter case.
QHash<QString, QString> ReadProxyIniSection(const QString& AFileName, const QString& ASection)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    QString text;
    // A UTF-8 byte-order mark decides the encoding outright; without one, bytes that are not valid
    // UTF-8 are read as Windows-1252.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.mid(3));
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8(bytes);
        if (utf8.hasError())
            text = platform::codepage::windows1252::decode(bytes);
    }
    QHash<QString, QString> values;
    bool inSection = false;
    // Lines are trimmed, and section headers match without regard to letter case. Lines that start
    // with ";" and lines with no key before "=" are skipped.
    for (QString line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        line = line.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            inSection = line.mid(1, line.size() - 2).trimmed().compare(ASection, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inSection || line.startsWith(u';') || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed().toLower();
        // Keys are lower-cased, so "Host" and "HOST" are the same key; the first value of a
        // repeated key wins.
        if (!values.contains(key))
            values.insert(key, line.mid(equals + 1).trimmed());
    }
    return values;
}

QString DecipherProxyPassword(const QString& ABase32)
{
    try {
        // An exception from decoding or deciphering yields an empty password.
        const QByteArray bytes = CryptBytes(DecodeBase32(ABase32.toLatin1()), GetCryptKey(), false);
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        // A trailing odd byte is dropped so that only whole UTF-16 units are decoded; invalid
        // UTF-16 also yields an empty password.
        QString password = utf16(bytes.left(bytes.size() & ~qsizetype(1)));
        return utf16.hasError() ? QString() : password;
    } catch (const EQZException&) {
        return {};
    }
}

} // namespace

platform::http::Proxy TQZProxySettings::TransportProxy() const
{
    if (Host.isEmpty())
        return {};
    const QUrl address(Host.contains(QLatin1String("://")) ? Host : QStringLiteral("http://") + Host);
    QString host = address.host();
    // QUrl returns an IPv6 host without its brackets, so they are put back.
    if (host.contains(u':'))
        host = u'[' + host + u']';
    // A proxy named without a port listens on the HTTP port.
    return {host, address.port(80), UserName, Password};
}

QString ProxyIniFolder()
{
    const QString& folder = proxyIniFolderOverride();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void SetProxyIniFolder(const QString& AFolder)
{
    proxyIniFolderOverride() = AFolder;
}

TQZProxySettings ReadProxySettings()
{
    TQZProxySettings settings;
    const QString fileName = QDir(ProxyIniFolder()).filePath(QStringLiteral("proxy.ini"));
    if (!QFile::exists(fileName))
        return settings;
    TtlLOG* log = TtlLOG::NamedLog(QStringLiteral("REST"));
    log->Log(QStringLiteral("  >> Proxy-Settings: \"%s\""), {fileName});
    const QHash<QString, QString> values = ReadProxyIniSection(fileName, QStringLiteral("Proxy"));
    // Without a host key the file counts as no proxy, even when other keys are set.
    if (!values.contains(QStringLiteral("host")))
        return settings;
    settings.Host = values.value(QStringLiteral("host"));
    settings.UserName = values.value(QStringLiteral("username"));
    log->Log(QStringLiteral("  >> Proxy-Host: \"%s\""), {settings.Host});

    auto& secrets = platform::secrets::SecretStore::session();
    const QString secretKey = QStringLiteral("proxy:") + settings.Host;
    // A stored secret wins, so the file's password is not deciphered again once it has been
    // stored.
    if (const std::optional<QString> stored = secrets.secret(secretKey)) {
        settings.Password = *stored;
        return settings;
    }
    const QString enciphered = values.value(QStringLiteral("password"));
    if (enciphered.isEmpty())
        return settings;
    settings.Password = DecipherProxyPassword(enciphered);
    // Only a non-empty deciphered password is stored, so a password that failed to decipher is
    // tried again on the next read.
    if (!settings.Password.isEmpty())
        secrets.setSecret(secretKey, settings.Password);
    return settings;
}
