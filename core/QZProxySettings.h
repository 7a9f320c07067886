#pragma once

// The proxy that web requests go through, from "proxy.ini" beside the program. The file is
// only read: a "Password" found there moves into the secret store, and what the store holds
// for the proxy wins over the file from then on.

#include <QString>

struct TQZProxySettings
{
    // The settings file when it exists; empty when there is none and the transport's own
    // proxy settings apply.
    QString FileName;
    // "Host" of the section "Proxy" as written, maybe with a port; empty when there is no
    // proxy to use.
    QString Address;
    // The address split into host name and port; port 0 when the address names none.
    QString Host;
    int Port = 0;
    QString UserName;
    QString Password;

    bool HasProxy() const { return !Address.isEmpty(); }
};

// The secret store's key of a proxy's password: "proxy:" and the host name.
QString ProxySecretKey(const QString& AHost);

// Reads "proxy.ini" in AFolder. A "Password" value is Base32 text of the password's UTF-16LE
// bytes enciphered with CryptBytes under GetCryptKey; text that does not decipher gives an
// empty password.
TQZProxySettings ReadProxySettings(const QString& AFolder);
