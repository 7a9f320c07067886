/*
 * Imitates the Dropbox local socket: a Unix stream socket in the given folder, named after the
 * session id and served by one thread. Each connection's bytes are read until the peer shuts down
 * its sending side. They are then recorded and answered with the reply last given to setReply. An
 * eventfd wakes the thread out of poll so that stop, also called by the destructor, can join it.
 */
#include "tests/support/FakeDropbox.h"

#include <QFile>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

FakeDropbox::FakeDropbox(const QString& folder)
    : m_socketPath(folder + QStringLiteral("/DropboxPipe_%1").arg(::getsid(0)))
{}

FakeDropbox::~FakeDropbox()
{
    stop();
}

bool FakeDropbox::start()
{
    struct sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(m_socketPath);
    // sun_path must also hold the terminating zero, so a path filling the whole array is refused;
    // the zeroed address supplies the terminator.
    if (path.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ::unlink(path.constData());
    m_listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC);
    if (m_listenFd < 0 || m_wakeFd < 0 ||
        ::bind(m_listenFd, reinterpret_cast<const struct sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(m_listenFd, 8) != 0) {
        // stop closes whichever descriptors were opened, and no thread exists yet to join.
        stop();
        return false;
    }
    m_thread = std::thread(&FakeDropbox::serve, this);
    return true;
}

void FakeDropbox::stop()
{
    if (m_wakeFd >= 0) {
        const uint64_t one = 1;
        // Writing to the eventfd makes it readable, which waitReadable treats as the signal to
        // quit.
        [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof(one));
    }
    if (m_thread.joinable())
        m_thread.join();
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        ::unlink(QFile::encodeName(m_socketPath).constData());
    }
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
    // Resetting both descriptors to -1 makes a second stop, such as the destructor's after an
    // explicit stop, do nothing.
    m_listenFd = -1;
    m_wakeFd = -1;
}

void FakeDropbox::setReply(const QByteArray& reply)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_reply = reply;
}

std::vector<QByteArray> FakeDropbox::requests() const
{
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_requests;
}

bool FakeDropbox::waitReadable(int fd)
{
    struct pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {fd, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0)
        return false;
    // Returns false on a poll error or whenever the wake fd is readable, even if fd is ready as
    // well. The eventfd is never read, so once woken, every later wait also returns false.
    return !(fds[0].revents & POLLIN);
}

bool FakeDropbox::readRequest(int connection, QByteArray& request)
{
    char chunk[1024];
    for (;;) {
        if (!waitReadable(connection))
            return false;
        const ssize_t received = ::recv(connection, chunk, sizeof(chunk), 0);
        // A result of 0 means the peer closed its sending side, so the request is complete; a
        // receive error returns false and keeps what arrived so far.
        if (received <= 0)
            return received == 0;
        request.append(chunk, received);
    }
}

void FakeDropbox::serve()
{
    while (waitReadable(m_listenFd)) {
        const int connection = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        QByteArray request;
        // The whole request is read before any reply, so a client must shut down its writing side
        // before it waits for the answer.
        const bool complete = readRequest(connection, request);
        QByteArray reply;
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            // A caller that hangs up without a byte asked nothing.
            if (!request.isEmpty())
                m_requests.push_back(request);
            reply = m_reply;
        }
        // No reply is sent when reading was cut short by stop or an error. MSG_NOSIGNAL keeps a
        // peer that has hung up from raising SIGPIPE.
        if (complete) {
            [[maybe_unused]] const ssize_t sent =
                ::send(connection, reply.constData(), size_t(reply.size()), MSG_NOSIGNAL);
        }
        ::close(connection);
    }
}
