#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

// What copies of the program say to each other over their local sockets. A request is one
// byte: 'A' asks whether the copy is alive, 'H' hands over a command line and is followed by
// its UTF-8 length (4 bytes, little-endian) and the UTF-8 bytes. The answer is a 4-byte
// little-endian number: 1 for alive, 99 for a hand-over the copy took, 0 for one it did not.
namespace platform::instance {

constexpr char kAliveRequest = 'A';
constexpr char kHandOverRequest = 'H';
constexpr qint32 kAliveReply = 1;
constexpr qint32 kHandOverTaken = 99;
constexpr qint32 kHandOverRefused = 0;
// A longer command line is refused unread.
constexpr quint32 kMaxHandOverBytes = 1024 * 1024;

QByteArray aliveRequest();
QByteArray handOverRequest(const QString& commandLine);
QByteArray encodeNumber(quint32 value);
quint32 decodeNumber(const QByteArray& bytes);

// The user id of the process at the other end of a connected local socket.
std::optional<uid_t> peerUid(int socketFd);
// The process id at the other end, 0 when it cannot be told.
qint64 peerPid(int socketFd);

} // namespace platform::instance
