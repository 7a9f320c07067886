#include "platform/namedpipe/NamedPipe.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using platform::namedpipe::callNamedPipe;
using platform::namedpipe::PipeResult;
using platform::namedpipe::pipeSocketPath;

namespace {

// One connection served: the request read to its end, then the reply, or nothing at all
// until the server is destroyed.
class OneShotPipeServer
{
public:
    // Binds and listens before the thread starts, so a client that connects right after
    // construction finds the socket; with answer false the connection is held open, without a
    // reply, until the stop pipe closes or 5 s pass.
    OneShotPipeServer(const QString& path, const QByteArray& reply, bool answer)
        : m_listenFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        struct sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // The zeroed address supplies the null that ends the copied name.
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        EXPECT_EQ(::bind(m_listenFd, reinterpret_cast<const struct sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(::listen(m_listenFd, 1), 0);
        ::pipe2(m_stopPipe, O_CLOEXEC);
        m_thread = std::thread([this, reply, answer] {
            // Waits at most 5 s; if the stop pipe wakes first or nothing comes, the thread ends
            // without accepting.
            struct pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
            if (::poll(fds, 2, 5000) <= 0 || !(fds[0].revents & POLLIN))
                return;
            const int connection = ::accept(m_listenFd, nullptr, nullptr);
            char chunk[1024];
            ssize_t received = 0;
            // Reads until recv returns 0, so the client must end its sending side before any reply
            // goes out.
            while ((received = ::recv(connection, chunk, sizeof(chunk), 0)) > 0)
                m_request.append(chunk, received);
            if (answer)
                ::send(connection, reply.constData(), size_t(reply.size()), MSG_NOSIGNAL);
            else
                ::poll(&fds[1], 1, 5000);
            ::close(connection);
        });
    }
    // Closing the write end makes the stop pipe readable, which wakes either poll in the thread so
    // join need not wait out the 5 s.
    ~OneShotPipeServer()
    {
        ::close(m_stopPipe[1]);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_stopPipe[0]);
        ::close(m_listenFd);
    }
    // Joining first means the thread has finished writing m_request before it is returned.
    QByteArray request()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_request;
    }

private:
    int m_listenFd;
    int m_stopPipe[2] = {-1, -1};
    QByteArray m_request;
    std::thread m_thread;
};

class DropboxPipeTransaction : public testing::Test
{
protected:
    void SetUp() override { platform::namedpipe::setPipeFolder(m_folder.path()); }
    void TearDown() override
    {
        platform::namedpipe::setPipeFolder(QString());
        platform::namedpipe::setTrustedServerUid(std::nullopt);
    }
    QString socket(const QString& name) const { return m_folder.filePath(name); }

    QTemporaryDir m_folder;
};

} // namespace

TEST_F(DropboxPipeTransaction, ARequestGoesOutWholeAndTheReplyIsReadToItsEnd)
{
    OneShotPipeServer server(socket(QStringLiteral("Probe_7")), QByteArray(3000, 'r'), true);
    QByteArray reply;
    // The server only replies after the request's end, so this passing shows the client sent all
    // 540 bytes, signalled their end, and read all 3000 reply bytes.
    EXPECT_EQ(callNamedPipe(QStringLiteral("\\\\.\\pipe\\Probe_7"), QByteArray(540, 'q'), reply, 1000, 4000),
              PipeResult::Ok);
    EXPECT_EQ(reply, QByteArray(3000, 'r'));
    EXPECT_EQ(server.request(), QByteArray(540, 'q'));
}

TEST_F(DropboxPipeTransaction, PipeNamesMapToSocketsInThePipeFolder)
{
    EXPECT_EQ(pipeSocketPath(QStringLiteral("\\\\.\\pipe\\DropboxPipe_12")),
              socket(QStringLiteral("DropboxPipe_12")));
    // An empty name, a slash, a dot-dot name, another prefix and no prefix each map to an empty
    // path.
    for (const char* refused : {"\\\\.\\pipe\\", "\\\\.\\pipe\\a/b", "\\\\.\\pipe\\..", "C:\\pipe\\x", "x"})
        EXPECT_TRUE(pipeSocketPath(QString::fromLatin1(refused)).isEmpty()) << refused;
    // With no pipe folder the mapping falls back to XDG_RUNTIME_DIR and, with that unset too, to
    // an empty path; the variable's earlier value is put back last.
    platform::namedpipe::setPipeFolder(QString());
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", "/run/user/4242");
    EXPECT_EQ(pipeSocketPath(QStringLiteral("\\\\.\\pipe\\X")), QStringLiteral("/run/user/4242/X"));
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(pipeSocketPath(QStringLiteral("\\\\.\\pipe\\X")).isEmpty());
    qputenv("XDG_RUNTIME_DIR", runtime);
}

TEST_F(DropboxPipeTransaction, FailuresGiveTheirResultAndNoReply)
{
    // The stale content lets the test see that a failure clears reply.
    QByteArray reply = "stale";
    EXPECT_EQ(callNamedPipe(QStringLiteral("\\\\.\\pipe\\Nobody"), "q", reply, 1000, 100),
              PipeResult::NoPipe);
    EXPECT_TRUE(reply.isEmpty());
    EXPECT_EQ(callNamedPipe(QStringLiteral("\\\\.\\pipe\\a/b"), "q", reply, 1000, 100), PipeResult::BadName);
    {
        OneShotPipeServer silent(socket(QStringLiteral("Silent")), QByteArray(), false);
        EXPECT_EQ(callNamedPipe(QStringLiteral("\\\\.\\pipe\\Silent"), "q", reply, 100, 100),
                  PipeResult::TimedOut);
    }
    {
        OneShotPipeServer talkative(socket(QStringLiteral("Long")), QByteArray(101, 'r'), true);
        // Next to the first test, where 3000 bytes pass with 4000, the last argument acts as the
        // largest reply accepted: 101 bytes against 100 give ReplyTooLong and an empty reply.
        EXPECT_EQ(callNamedPipe(QStringLiteral("\\\\.\\pipe\\Long"), "q", reply, 1000, 100),
                  PipeResult::ReplyTooLong);
        EXPECT_TRUE(reply.isEmpty());
    }
}

TEST_F(DropboxPipeTransaction, AServerOfAnotherUserIsNotAsked)
{
    // geteuid() + 1 differs from the test's own uid, so the server the test runs counts as
    // foreign.
    platform::namedpipe::setTrustedServerUid(::geteuid() + 1);
    QByteArray reply;
    {
        OneShotPipeServer server(socket(QStringLiteral("Foreign")), "r", true);
        EXPECT_EQ(callNamedPipe(QStringLiteral("\\\\.\\pipe\\Foreign"), "secret", reply, 1000, 100),
                  PipeResult::ForeignServer);
        // An empty request shows nothing was sent; request() returns only after the server thread
        // has ended.
        EXPECT_TRUE(server.request().isEmpty());
    }
}
