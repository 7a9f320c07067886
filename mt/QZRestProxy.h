#pragma once

#include "core/QZProxySettings.h"
#include "platform/http/HttpTransport.h"

// The folder that holds "proxy.ini": the program's own, unless tests named another.
QString ProxyIniFolder();
// An empty folder restores the program's own.
void SetProxyIniFolder(const QString& AFolder);

// The REST client's proxy from the "proxy.ini" of ProxyIniFolder(), with the REST log's lines
// for the file and the host; the password never reaches the log.
TQZProxySettings ReadRestProxySettings();

// The transport's form of the settings. Without a proxy the transport's own settings apply;
// a proxy named without a port listens on the HTTP port.
platform::http::Proxy TransportProxy(const TQZProxySettings& ASettings);
