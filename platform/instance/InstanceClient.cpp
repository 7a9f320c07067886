/*
 * Talks to many local sockets at once. Each socket gets an Exchange, which connects without
 * blocking, and exchangeWithAll polls every still-open one in rounds until each has finished or
 * the shared deadline passes. An Exchange first checks that the peer runs as this user, then sends
 * the whole request while polling for POLLOUT, then switches to POLLIN and collects exactly four
 * reply bytes. Closing its socket is how an Exchange marks itself finished, which drops it from
 * the next poll round. Only a full four-byte reply leaves an answer behind.
 */
#include "platform/instance/InstanceClient.h"

#include "platform/instance/InstanceProtocol.h"

#include <QDeadlineTimer>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::instance {
namespace {

// One conversation: connect, check the peer, send the request, read the 4-byte answer.
class Exchange
{
public:
    Exchange(const QString& socketPath, const QByteArray& request) : m_request(request)
    {
        const QByteArray path = QFile::encodeName(socketPath);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        // A path that does not fit sun_path with its terminating zero leaves the socket unopened,
        // so the exchange is never pending and its answer stays empty.
        if (size_t(path.size()) >= sizeof(address.sun_path))
            return;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            return;
        // A local connect either succeeds at once or fails for good.
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            finish();
    }
    ~Exchange() { finish(); }
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    bool pending() const { return m_fd >= 0; }
    std::optional<qint32> answer() const { return m_answer; }

    // The request goes out first; only once every byte is sent does the exchange wait for reply
    // bytes.
    short events() const { return m_sent < m_request.size() ? POLLOUT : POLLIN; }
    int fd() const { return m_fd; }

    // Moves the conversation on after poll reported the socket ready.
    void advance(short revents)
    {
        // The peer is checked on the first readiness, before any byte is sent. A peer id that
        // cannot be read gives an empty optional, which never equals the euid, so that case ends
        // the exchange too.
        if (!m_peerChecked) {
            if (peerUid(m_fd) != ::geteuid())
                return finish();
            m_peerChecked = true;
        }
        if (m_sent < m_request.size()) {
            // On EAGAIN send returns -1, and the qMax below counts that as no progress.
            const ssize_t sent =
                ::send(m_fd, m_request.constData() + m_sent, size_t(m_request.size() - m_sent), MSG_NOSIGNAL);
            // A copy that refuses a request early answers and closes; its answer still counts.
            if (sent < 0 && errno != EAGAIN)
                m_sent = m_request.size();
            else
                m_sent += qMax<ssize_t>(sent, 0);
            return;
        }
        char buffer[4];
        // Asking only for the bytes still missing keeps the read from taking anything past the
        // 4-byte answer; after 3 bytes it asks for 1.
        const ssize_t received = ::recv(m_fd, buffer, size_t(4 - m_reply.size()), 0);
        if (received > 0)
            m_reply.append(buffer, received);
        if (m_reply.size() == 4) {
            m_answer = qint32(decodeNumber(m_reply));
            return finish();
        }
        // A closed, failed or hung-up socket without a full answer ends the exchange with no
        // answer.
        if (received == 0 || (received < 0 && errno != EAGAIN) || (revents & (POLLHUP | POLLERR)))
            finish();
    }

private:
    void finish()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    QByteArray m_request;
    qsizetype m_sent = 0;
    QByteArray m_reply;
    bool m_peerChecked = false;
    int m_fd = -1;
    std::optional<qint32> m_answer;
};

} // namespace

std::vector<std::optional<qint32>> exchangeWithAll(const QStringList& socketPaths, const QByteArray& request,
                                                   int timeoutMs)
{
    std::vector<std::unique_ptr<Exchange>> exchanges;
    for (const QString& path : socketPaths)
        exchanges.push_back(std::make_unique<Exchange>(path, request));
    // One deadline covers the whole batch, and each poll waits only for what is left of it,
    // however many rounds there are.
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // The poll set is rebuilt each round from the exchanges still open, with owners kept
        // parallel to it so that the revents at index i belong to owners[i].
        std::vector<pollfd> waiting;
        std::vector<Exchange*> owners;
        for (const auto& exchange : exchanges) {
            if (exchange->pending()) {
                waiting.push_back({exchange->fd(), exchange->events(), 0});
                owners.push_back(exchange.get());
            }
        }
        if (waiting.empty() || deadline.hasExpired())
            break;
        const int ready = ::poll(waiting.data(), nfds_t(waiting.size()), int(deadline.remainingTime()));
        // An interrupted poll simply starts another round; any other failure abandons the
        // exchanges still open.
        if (ready < 0 && errno != EINTR)
            break;
        for (size_t index = 0; index < waiting.size(); ++index) {
            if (waiting[index].revents != 0)
                owners[index]->advance(waiting[index].revents);
        }
    }
    // Answers come out in the order of socketPaths; the Exchange destructors close any socket
    // still open when the vector goes.
    std::vector<std::optional<qint32>> answers;
    for (const auto& exchange : exchanges)
        answers.push_back(exchange->answer());
    return answers;
}

} // namespace platform::instance
