/*
 * Serves the socket of a registered copy. Each new connection from this user gets a capped read
 * buffer, and readRequest parses its request each time bytes arrive. Once answer has written the
 * four-byte reply, it stops listening for more bytes and closes. A socket deletes itself once it
 * has disconnected.
 */
#include "platform/instance/InstanceServer.h"

#include "platform/instance/InstanceProtocol.h"

#include <QLocalSocket>
#include <exception>
#include <unistd.h>

namespace platform::instance {

InstanceServer::InstanceServer(HandOverHandler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &InstanceServer::acceptConnections);
}

bool InstanceServer::listen(const QString& socketPath, QString& error)
{
    // Listening fails while a socket file is in the way, so any leftover file is removed first.
    QLocalServer::removeServer(socketPath);
    if (m_server.listen(socketPath))
        return true;
    error = m_server.errorString();
    return false;
}

void InstanceServer::acceptConnections()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A peer id that cannot be read yields an empty optional, which does not match, so such a
        // connection is aborted as well.
        if (peerUid(int(socket->socketDescriptor())) != ::geteuid()) {
            socket->abort();
            continue;
        }
        // The header of a hand-over and at most the largest command line we take.
        socket->setReadBufferSize(qint64(5 + kMaxHandOverBytes));
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        // Bytes that came with the connection are handled now, since they may have arrived before
        // readyRead was connected.
        readRequest(socket);
    }
}

void InstanceServer::readRequest(QLocalSocket* socket)
{
    char kind = 0;
    if (socket->peek(&kind, 1) != 1)
        return;
    if (kind == kAliveRequest) {
        socket->skip(1);
        answer(socket, kAliveReply);
        return;
    }
    if (kind != kHandOverRequest) {
        socket->abort();
        return;
    }
    // A partial request returns and waits for the next readyRead; peeking leaves the bytes in
    // place for that call.
    if (socket->bytesAvailable() < 5)
        return;
    const quint32 length = decodeNumber(socket->peek(5).mid(1));
    // A refusal is sent without reading the command line, and the client still takes it as an
    // answer.
    if (length > kMaxHandOverBytes) {
        answer(socket, kHandOverRefused);
        return;
    }
    if (socket->bytesAvailable() < qint64(5 + length))
        return;
    socket->skip(5);
    const QString commandLine = QString::fromUtf8(socket->read(length));
    bool taken = false;
    try {
        // Without a handler the hand-over is refused. A throwing handler is logged and also
        // answered as refused, so the sender always gets its reply.
        taken = m_handler && m_handler(peerPid(int(socket->socketDescriptor())), commandLine);
    } catch (const std::exception& e) {
        qWarning("The hand-over handler failed: %s", e.what());
    }
    answer(socket, taken ? kHandOverTaken : kHandOverRefused);
}

void InstanceServer::answer(QLocalSocket* socket, qint32 reply)
{
    // Bytes after the first request are then ignored, and disconnectFromServer sends the queued
    // reply before closing.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    socket->write(encodeNumber(quint32(reply)));
    socket->disconnectFromServer();
}

} // namespace platform::instance
