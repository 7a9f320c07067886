#pragma once

#include <QLocalServer>
#include <functional>

class QLocalSocket;

namespace platform::instance {

// The socket on which a registered copy answers the others: liveness at once, a handed-over
// command line through the handler. Connections from other users are dropped unheard.
class InstanceServer : public QObject
{
    Q_OBJECT

public:
    // Answers whether the copy took the command line of the sender's process.
    using HandOverHandler = std::function<bool(qint64 senderPid, const QString& commandLine)>;

    InstanceServer(HandOverHandler handler, QObject* parent = nullptr);

    // Replaces a socket file a dead copy left behind; the caller holds the slot.
    bool listen(const QString& socketPath, QString& error);

private:
    void acceptConnections();
    void readRequest(QLocalSocket* socket);
    void answer(QLocalSocket* socket, qint32 reply);

    QLocalServer m_server;
    HandOverHandler m_handler;
};

} // namespace platform::instance
