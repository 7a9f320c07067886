/*
 * Carries one request and reply over a UNIX stream socket named by a "\\.\pipe\" name.
 * pipeSocketPath places the name in the pipe folder. callNamedPipe then connects, checks the
 * server's user, writes, half-closes and reads to the end, with every wait in PipeConnect,
 * PipeWriteAll and PipeReadToEnd going through PipePollUntil against one shared deadline. The
 * folder and the trusted user sit in one mutex-guarded settings object that the setters may change
 * at any time.
 */
#include "platform/namedpipe/NamedPipe.h"

#include <QFile>
#include <QMutex>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::namedpipe {

namespace {

constexpr QLatin1StringView kPipePrefix("\\\\.\\pipe\\");

struct PipeSettings
{
    QMutex lock;
    QString folder;
    std::optional<uid_t> trustedUid;
};

PipeSettings& PipeSettingsInstance()
{
    static PipeSettings settings;
    return settings;
}

class PipeSocket
{
public:
    // Non-blocking, so connect, send and recv never block and PipePollUntil governs every wait;
    // close-on-exec keeps the socket out of spawned children. A failed socket leaves m_fd at -1.
    PipeSocket() : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
    ~PipeSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    PipeSocket(const PipeSocket&) = delete;
    PipeSocket& operator=(const PipeSocket&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

using PipeClock = std::chrono::steady_clock;

// Waits for the events until the deadline; false when it passed or the wait failed.
bool PipePollUntil(int fd, short events, PipeClock::time_point deadline)
{
    for (;;) {
        // The time left rounds down to whole milliseconds, so less than 1 ms left counts as
        // passed.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - PipeClock::now());
        if (left.count() <= 0)
            return false;
        struct pollfd entry = {fd, events, 0};
        const int ready = ::poll(&entry, 1, int(left.count()));
        // An interrupted poll retries with the time recomputed, so signals never stretch the
        // deadline.
        if (ready < 0 && errno == EINTR)
            continue;
        return ready > 0;
    }
}

uid_t PipeTrustedUid()
{
    PipeSettings& settings = PipeSettingsInstance();
    QMutexLocker locker(&settings.lock);
    // Without an override the effective user of this process is trusted, read anew on each call.
    return settings.trustedUid.value_or(::geteuid());
}

PipeResult PipeConnect(int fd, const QString& socketPath, PipeClock::time_point deadline)
{
    struct sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    // sun_path needs one byte for the terminator, which the zeroed address already supplies.
    if (path.size() >= qsizetype(sizeof(address.sun_path)))
        return PipeResult::BadName;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    if (::connect(fd, reinterpret_cast<const struct sockaddr*>(&address), sizeof(address)) == 0)
        return PipeResult::Ok;
    if (errno == ENOENT || errno == ECONNREFUSED || errno == ENOTDIR)
        return PipeResult::NoPipe;
    // A non-blocking connect may still be in progress; once the socket turns writable, SO_ERROR
    // gives its outcome.
    if (errno != EINPROGRESS && errno != EAGAIN)
        return PipeResult::IoError;
    if (!PipePollUntil(fd, POLLOUT, deadline))
        return PipeResult::TimedOut;
    int failure = 0;
    socklen_t length = sizeof(failure);
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &length) != 0 || failure != 0)
        return PipeResult::NoPipe;
    return PipeResult::Ok;
}

PipeResult PipeWriteAll(int fd, const QByteArray& request, PipeClock::time_point deadline)
{
    qsizetype sent = 0;
    while (sent < request.size()) {
        // MSG_NOSIGNAL turns a closed peer into EPIPE, reported as IoError, instead of SIGPIPE.
        const ssize_t written =
            ::send(fd, request.constData() + sent, size_t(request.size() - sent), MSG_NOSIGNAL);
        if (written > 0) {
            sent += written;
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno != EAGAIN)
            return PipeResult::IoError;
        // Polls only when the socket buffer is full, then sends the rest.
        if (!PipePollUntil(fd, POLLOUT, deadline))
            return PipeResult::TimedOut;
    }
    // The server reads the request to its end.
    ::shutdown(fd, SHUT_WR);
    return PipeResult::Ok;
}

PipeResult PipeReadToEnd(int fd, QByteArray& reply, qsizetype maxReplyBytes, PipeClock::time_point deadline)
{
    char chunk[4096];
    for (;;) {
        const ssize_t received = ::recv(fd, chunk, sizeof(chunk), 0);
        // Zero bytes means the server closed its side, so the reply is complete.
        if (received == 0)
            return PipeResult::Ok;
        if (received > 0) {
            // Checked before appending, so reply never exceeds maxReplyBytes: with a limit of 10,
            // 8 held and 4 received, the call fails.
            if (reply.size() + received > maxReplyBytes)
                return PipeResult::ReplyTooLong;
            reply.append(chunk, received);
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN)
            return PipeResult::IoError;
        if (!PipePollUntil(fd, POLLIN, deadline))
            return PipeResult::TimedOut;
    }
}

} // namespace

QString pipeSocketPath(const QString& pipeName)
{
    if (!pipeName.startsWith(kPipePrefix, Qt::CaseInsensitive))
        return QString();
    const QString name = pipeName.mid(kPipePrefix.size());
    // Separators and dot names are refused so the socket lies directly inside the pipe folder:
    // "\\.\pipe\agent" with folder "/run/me" gives "/run/me/agent".
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u"..")
        return QString();
    PipeSettings& settings = PipeSettingsInstance();
    QMutexLocker locker(&settings.lock);
    const QString folder =
        settings.folder.isEmpty() ? QFile::decodeName(qgetenv("XDG_RUNTIME_DIR")) : settings.folder;
    if (folder.isEmpty())
        return QString();
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

PipeResult callNamedPipe(const QString& pipeName, const QByteArray& request, QByteArray& reply, int timeoutMs,
                         qsizetype maxReplyBytes)
{
    // Cleared first so that every early failure returns an empty reply.
    reply.clear();
    const QString socketPath = pipeSocketPath(pipeName);
    if (socketPath.isEmpty())
        return PipeResult::BadName;
    // One deadline covers connect, write and read; a timeout of zero or less makes any step that
    // must wait report TimedOut.
    const PipeClock::time_point deadline = PipeClock::now() + std::chrono::milliseconds(timeoutMs);
    const PipeSocket socket;
    if (socket.fd() < 0)
        return PipeResult::IoError;
    if (const PipeResult connected = PipeConnect(socket.fd(), socketPath, deadline);
        connected != PipeResult::Ok)
        return connected;
    struct ucred server = {};
    socklen_t length = sizeof(server);
    // SO_PEERCRED reports the user of the process at the other end of the socket.
    if (::getsockopt(socket.fd(), SOL_SOCKET, SO_PEERCRED, &server, &length) != 0)
        return PipeResult::IoError;
    // The request names the caller and a file: it goes to no one else's server.
    if (server.uid != PipeTrustedUid())
        return PipeResult::ForeignServer;
    if (const PipeResult written = PipeWriteAll(socket.fd(), request, deadline); written != PipeResult::Ok)
        return written;
    const PipeResult read = PipeReadToEnd(socket.fd(), reply, maxReplyBytes, deadline);
    // A partial reply is dropped, so any result but Ok leaves reply empty.
    if (read != PipeResult::Ok)
        reply.clear();
    return read;
}

void setPipeFolder(const QString& folder)
{
    PipeSettings& settings = PipeSettingsInstance();
    QMutexLocker locker(&settings.lock);
    settings.folder = folder;
}

void setTrustedServerUid(std::optional<uid_t> uid)
{
    PipeSettings& settings = PipeSettingsInstance();
    QMutexLocker locker(&settings.lock);
    settings.trustedUid = uid;
}

} // namespace platform::namedpipe
