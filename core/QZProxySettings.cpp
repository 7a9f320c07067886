/*
 * Loads the proxy settings from "proxy.ini" in a given folder and keeps the proxy password in the
 * session secret store, keyed by host. ReadProxySettings fills FileName, then Address from the
 * Proxy section, splits Address into Host and Port, and reads UserName. The password comes from
 * the store when it holds one for the host. Otherwise the file's Password value is deciphered and,
 * when non-empty, saved into the store under the same key. Each early return leaves the remaining
 * fields at their defaults.
 */
#include "core/QZProxySettings.h"

#include "core/QZCoders.h"
#include "core/QZIniFile.h"
#include "core/QZPasswordCipher.h"
#include "platform/secrets/SecretStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUrl>
#include <exception>

using platform::secrets::SecretStore;

namespace {

const QString kProxyIniName = QStringLiteral("proxy.ini");
const QString kProxySection = QStringLiteral("Proxy");

// Trailing '=' padding is skipped, then only upper-case letters and the digits 2 to 7 pass. For
// example "AB7===" passes with end 3, while lower-case text fails, and so do "====" and "" because
// nothing is left.
bool isBase32Text(const QByteArray& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == '=')
        --end;
    for (qsizetype index = 0; index < end; ++index) {
        const char c = text[index];
        if (!((c >= 'A' && c <= 'Z') || (c >= '2' && c <= '7')))
            return false;
    }
    return end > 0;
}

// Empty for anything that is not whole enciphered UTF-16LE text.
QString decipherProxyPassword(const QString& AStored)
{
    const QByteArray text = AStored.toLatin1();
    if (!isBase32Text(text))
        return QString();
    try {
        // A decode or decipher step that throws a standard exception lands in the catch, so the
        // result is empty instead of an error.
        const QByteArray bytes = CryptBytes(DecodeBase32(text), GetCryptKey(), false);
        // UTF-16LE takes two bytes per code unit, so an odd count cannot be whole text.
        if (bytes.size() % 2 != 0)
            return QString();
        QStringDecoder utf16(QStringConverter::Utf16LE);
        return utf16.decode(bytes);
    } catch (const std::exception&) {
        return QString();
    }
}

void splitProxyAddress(TQZProxySettings& ASettings)
{
    const QString address = ASettings.Address;
    const QUrl url(address.contains(QLatin1String("://")) ? address : QStringLiteral("http://") + address);
    ASettings.Host = url.isValid() && !url.host().isEmpty() ? url.host() : address;
    // url.port() is -1 when no port is written, and qMax turns that into 0.
    ASettings.Port = url.isValid() ? qMax(url.port(), 0) : 0;
}

} // namespace

QString ProxySecretKey(const QString& AHost)
{
    return QStringLiteral("proxy:") + AHost;
}

TQZProxySettings ReadProxySettings(const QString& AFolder)
{
    TQZProxySettings settings;
    const QString fileName = QDir(AFolder).filePath(kProxyIniName);
    if (!QFileInfo(fileName).isFile())
        return settings;
    settings.FileName = fileName;
    const TQZIniFile ini(fileName);
    settings.Address = ini.ReadString(kProxySection, QStringLiteral("Host"), QString());
    if (settings.Address.isEmpty())
        return settings;
    splitProxyAddress(settings);
    settings.UserName = ini.ReadString(kProxySection, QStringLiteral("UserName"), QString());

    SecretStore& store = SecretStore::session();
    const QString key = ProxySecretKey(settings.Host);
    // A stored password wins, and the file's Password value is then not read at all.
    if (const std::optional<QString> stored = store.secret(key)) {
        settings.Password = *stored;
        return settings;
    }
    settings.Password =
        decipherProxyPassword(ini.ReadString(kProxySection, QStringLiteral("Password"), QString()));
    // An empty result, from a missing or undecipherable value, is not stored, so the file is
    // consulted again on the next read.
    if (!settings.Password.isEmpty())
        store.setSecret(key, settings.Password);
    return settings;
}
