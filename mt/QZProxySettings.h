#pragma once

#include "platform/http/HttpTransport.h"

#include <QString>

// The proxy of the REST client from "proxy.ini" beside the program: section Proxy with
// Host, UserName and an enciphered Password. The file is only ever read.
struct TQZProxySettings
{
    QString Host;
    QString UserName;
    QString Password;

    // No host: the transport's own settings apply.
    platform::http::Proxy TransportProxy() const;
};

// The folder that holds "proxy.ini": the program's own, unless tests named another.
QString ProxyIniFolder();
// An empty folder restores the program's own.
void SetProxyIniFolder(const QString& AFolder);

// Reads the settings and writes the log lines of the REST log. A password that the file
// keeps enciphered moves into the secret store under "proxy:<host>" the first time; from
// then on the stored secret wins. A password that cannot be deciphered is empty.
TQZProxySettings ReadProxySettings();
