/*
 * Finds the folder holding proxy.ini, reads the REST client's proxy settings from it with logging,
 * and converts them into the transport's proxy form. The folder override is process-wide state:
 * SetProxyIniFolder writes it and ProxyIniFolder reads it.
 */
#include "mt/QZRestProxy.h"

#include "core/tlcLogSystem.h"

#include <QCoreApplication>

namespace {

QString& proxyIniFolderOverride()
{
    static QString folder;
    return folder;
}

constexpr int kHttpPort = 80;

} // namespace

QString ProxyIniFolder()
{
    const QString& folder = proxyIniFolderOverride();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void SetProxyIniFolder(const QString& AFolder)
{
    proxyIniFolderOverride() = AFolder;
}

TQZProxySettings ReadRestProxySettings()
{
    const TQZProxySettings settings = ReadProxySettings(ProxyIniFolder());
    // An empty file name skips both log lines.
    if (settings.FileName.isEmpty())
        return settings;
    TtlLOG* log = TtlLOG::NamedLog(QStringLiteral("REST"));
    log->Log(QStringLiteral("  >> Proxy-Settings: \"%s\""), {settings.FileName});
    if (settings.HasProxy())
        log->Log(QStringLiteral("  >> Proxy-Host: \"%s\""), {settings.Address});
    return settings;
}

platform::http::Proxy TransportProxy(const TQZProxySettings& ASettings)
{
    if (!ASettings.HasProxy())
        return {};
    // An IPv6 literal such as "::1" is bracketed as "[::1]"; host names and IPv4 addresses stay as
    // they are.
    const QString host = ASettings.Host.contains(u':') ? u'[' + ASettings.Host + u']' : ASettings.Host;
    return {host, ASettings.Port > 0 ? ASettings.Port : kHttpPort, ASettings.UserName, ASettings.Password};
}
