/*
 * Builds and parses the bytes of the instance protocol and reads the peer's credentials from a
 * connected local socket.
 */
#include "platform/instance/InstanceProtocol.h"

#include <sys/socket.h>

namespace platform::instance {

QByteArray aliveRequest()
{
    return QByteArray(1, kAliveRequest);
}

QByteArray handOverRequest(const QString& commandLine)
{
    const QByteArray text = commandLine.toUtf8();
    // The length counts UTF-8 bytes, not characters: "a b" gives 'H', 03 00 00 00 and the three
    // bytes, eight in all.
    return kHandOverRequest + encodeNumber(quint32(text.size())) + text;
}

QByteArray encodeNumber(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int index = 0; index < 4; ++index)
        bytes[index] = char((value >> (8 * index)) & 0xFF);
    return bytes;
}

quint32 decodeNumber(const QByteArray& bytes)
{
    quint32 value = 0;
    // Missing bytes leave the high bytes zero, so a two-byte input 01 02 decodes as 513.
    for (int index = 0; index < 4 && index < bytes.size(); ++index)
        value |= quint32(quint8(bytes[index])) << (8 * index);
    return value;
}

std::optional<uid_t> peerUid(int socketFd)
{
    struct ucred credentials = {};
    socklen_t length = sizeof(credentials);
    // SO_PEERCRED reports the credentials the peer had when the connection was made.
    if (::getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return std::nullopt;
    return credentials.uid;
}

qint64 peerPid(int socketFd)
{
    struct ucred credentials = {};
    socklen_t length = sizeof(credentials);
    if (::getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return 0;
    return credentials.pid;
}

} // namespace platform::instance
