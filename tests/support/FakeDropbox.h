#pragma once

#include <QByteArray>
#include <QString>
#include <mutex>
#include <thread>
#include <vector>

// The Dropbox client's pipe for tests: the UNIX socket "<folder>/DropboxPipe_<session id>",
// served on a thread of its own. Each request is read to its end and logged (a connection
// closed without a byte is no request), then answered with the scripted reply and closed.
class FakeDropbox
{
public:
    explicit FakeDropbox(const QString& folder);
    ~FakeDropbox();
    FakeDropbox(const FakeDropbox&) = delete;
    FakeDropbox& operator=(const FakeDropbox&) = delete;

    // False when the socket could not be made.
    bool start();
    void stop();

    void setReply(const QByteArray& reply);
    std::vector<QByteArray> requests() const;
    QString socketPath() const { return m_socketPath; }

private:
    void serve();
    bool readRequest(int connection, QByteArray& request);
    bool waitReadable(int fd);

    QString m_socketPath;
    int m_listenFd = -1;
    int m_wakeFd = -1;
    std::thread m_thread;
    mutable std::mutex m_lock;
    QByteArray m_reply;
    std::vector<QByteArray> m_requests;
};
