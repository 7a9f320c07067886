/*
 * Reads a bound folder's ".tfs/.config" INI file into a TQZTFSConfig without a connector.
 * TFSConfigFileName builds the path, TFSConfigNamesServer tells whether the file names a server,
 * and LoadTFSConfig fills the record. To do so it splits the stored address through ApplyURI and
 * collects only the known variables. A load resets the record and the error first, so nothing from
 * a previous call survives it.
 */
#include "vcs/tfs/QZTFSConfigFile.h"

#include "core/QZIniFile.h"
#include "core/QZStrUtils.h"

#include <QFileInfo>
#include <QUrl>

namespace {

const QString kConfigServerSection = QStringLiteral("Team Foundation Server");
const QString kConfigVariablesSection = QStringLiteral("TFS Variables");
// The variables the client keeps; the reader has no listing of a whole section.
const char* const kVariableNames[] = {"WorkspaceExtension", "LocalPath", "UniqueCode", "WorkspaceBaseName"};

// The address splits into host, server path and collection; the address kept is the server's,
// without the collection.
void ApplyURI(const QString& AValue, TQZTFSConfig& AConfig)
{
    // StrictMode rejects malformed addresses. An address that fails or has no host leaves the
    // config unchanged, so ServerName keeps the configuration name set before the call.
    const QUrl url(AValue, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return;
    // Example: the path segments "tfs" and "Coll" give ServerPath "tfs" and Collection "Coll".
    // value() returns an empty string for a missing segment, so a single segment leaves Collection
    // empty.
    const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    AConfig.ServerName = url.host();
    AConfig.ServerPath = segments.value(0);
    AConfig.Collection = segments.value(1);
    QUrl server = url;
    server.setPath(AConfig.ServerPath.isEmpty() ? QString() : QLatin1Char('/') + AConfig.ServerPath);
    server.setQuery(QString());
    server.setFragment(QString());
    AConfig.URI = server.toString();
}

} // namespace

QString TFSConfigFileName(const QString& ADirectory)
{
    return IncludeTrailingSlash(ADirectory) + QStringLiteral(".tfs/.config");
}

bool TFSConfigNamesServer(const QString& ADirectory)
{
    const QString fileName = TFSConfigFileName(ADirectory);
    return QFileInfo(fileName).isFile() &&
           !TQZIniFile(fileName)
                .ReadString(kConfigServerSection, QStringLiteral("ServerName"), QString())
                .isEmpty();
}

bool LoadTFSConfig(const QString& ADirectory, TQZTFSConfig& AConfig, TQZErrorHandler& AError)
{
    AError.Clear();
    AConfig = TQZTFSConfig();
    const QString fileName = TFSConfigFileName(ADirectory);
    if (!QFileInfo(fileName).isFile())
        return AError.False(QStringLiteral("The configuration file \"%s\" does not exist"), {fileName}, 0);
    const TQZIniFile ini(fileName);
    AConfig.ConfigName = ini.ReadString(kConfigServerSection, QStringLiteral("ServerName"), QString());
    // ServerName starts as the configuration name and is replaced by the host only when ServerURI
    // parses with a host.
    AConfig.ServerName = AConfig.ConfigName;
    ApplyURI(ini.ReadString(kConfigServerSection, QStringLiteral("ServerURI"), QString()), AConfig);
    // The Collection key replaces the collection ApplyURI took from the address, even when the key
    // is absent and reads as empty.
    AConfig.Collection = ini.ReadString(kConfigServerSection, QStringLiteral("Collection"), QString());
    AConfig.ProjectName = ini.ReadString(kConfigServerSection, QStringLiteral("ProjectName"), QString());
    // Only the listed names are looked up, and a line is added only for a name present in the
    // file, so a missing variable yields no "Name=" line.
    for (const char* name : kVariableNames) {
        const QString key = QString::fromLatin1(name);
        if (ini.ValueExists(kConfigVariablesSection, key))
            AConfig.Variables << key + QLatin1Char('=') + ini.ReadString(kConfigVariablesSection, key, QString());
    }
    // URI stays empty when ServerURI is absent or has no host, so such a file fails here even
    // though it names a server.
    if (AConfig.ServerName.isEmpty() || AConfig.URI.isEmpty() || AConfig.Collection.isEmpty() ||
        AConfig.ProjectName.isEmpty())
        return AError.False(QStringLiteral("Missing parameters in config file."));
    return true;
}
