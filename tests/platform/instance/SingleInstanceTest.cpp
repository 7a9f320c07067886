/*
 * Tests TtlSingleInstance and InstanceFolder inside a runtime folder made for each test. The first
 * guard takes slot 0 of an owner-only folder, and its socket answers hand-over, alive and unknown
 * requests. A connection from another user goes unanswered, stale starting markers vanish when
 * counted, and a folder of another mode leaves the guard without a slot. Each test builds its
 * guard and calls PerformInstanceCheck before asking InstanceFolder for the socket of MyIndex().
 */
#include "platform/instance/InstanceClient.h"
#include "platform/instance/InstanceFolder.h"
#include "platform/instance/InstanceProtocol.h"
#include "platform/instance/tluSingleInstance.h"
#include "tests/support/RunBesideEventLoop.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform::instance;

namespace {

// Each test gets a runtime folder of its own, which the programs it starts share.
class SingleInstance : public ::testing::Test
{
protected:
    // XDG_RUNTIME_DIR points at the temporary folder before the body runs. A failed ASSERT here
    // stops the test before its body.
    void SetUp() override
    {
        ASSERT_TRUE(m_runtime.isValid());
        m_previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }
    // Puts back the value saved in SetUp, so later tests see the original runtime folder.
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", m_previousRuntime); }

    static InstanceFolder ownFolder() { return InstanceFolder(InstanceFolder::pathForRunningProgram()); }

    // Sends one request to one socket and returns its single answer, or nullopt when no reply is
    // read back. The answering guard lives in this same process, which is why the exchange runs
    // through RunBesideEventLoop. 5000 is the timeout handed to exchangeWithAll.
    static std::optional<qint32> ask(const QString& socketPath, const QByteArray& request)
    {
        std::optional<qint32> answer;
        RunBesideEventLoop([&] { answer = exchangeWithAll({socketPath}, request, 5000).front(); });
        return answer;
    }

private:
    QTemporaryDir m_runtime;
    QByteArray m_previousRuntime;
};

} // namespace

TEST_F(SingleInstance, FirstCopyRegistersInSlotZeroOfAPrivateFolder)
{
    TtlSingleInstance guard;
    // The inner catch checks the message and rethrows, so EXPECT_THROW still sees a
    // std::logic_error.
    EXPECT_THROW(
        {
            try {
                TtlSingleInstance second;
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Only one copy of TtlSingleInstance can be used on one application");
                throw;
            }
        },
        std::logic_error);
    // Before PerformInstanceCheck nothing is registered. After it, the first copy holds slot 0 and
    // the count is 1.
    EXPECT_EQ(guard.GetActiveInstanceCount(), 0);

    guard.PerformInstanceCheck(-1, simInstanceCounter);
    EXPECT_EQ(guard.MyIndex(), 0);
    // The mask keeps every read, write and execute flag for owner, user, group and other, so group
    // and other must have none.
    EXPECT_EQ(QFileInfo(InstanceFolder::pathForRunningProgram()).permissions() & 0x7777,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                  QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    EXPECT_EQ(guard.GetActiveInstanceCount(), 1);
    EXPECT_EQ(guard.MaxNewInstances(), -1);
    guard.SetMaxNewInstances(200);
    EXPECT_EQ(guard.MaxNewInstances(), 200);
}

TEST_F(SingleInstance, HandOverReachesTheHandlerUnchangedAndOversizedOnesAreRefusedUnread)
{
    TtlSingleInstance guard;
    QStringList received;
    // The requester is this very process, so its id is getpid(). Only lines holding take are
    // marked handled, which picks the taken answer over the refused one.
    guard.SetOnNewInstanceLoad([&](qint64 newInstance, const QString& commandLine, bool& handled) {
        EXPECT_EQ(newInstance, qint64(::getpid()));
        received << commandLine;
        handled = commandLine.contains(QStringLiteral("take"));
    });
    guard.PerformInstanceCheck(-1, simInstanceCounter);
    const QString socket = ownFolder().socketPath(guard.MyIndex());
    // Quotes, a space and a non-ASCII letter must reach the handler unchanged.
    const QString line = QStringLiteral("lingrove --single \"\u00e4 b\" take");

    EXPECT_EQ(ask(socket, handOverRequest(line)), kHandOverTaken);
    EXPECT_EQ(ask(socket, handOverRequest(QStringLiteral("lingrove"))), kHandOverRefused);
    EXPECT_EQ(received, QStringList({line, QStringLiteral("lingrove")}));

    // Only the header arrives: the answer comes without the body being read.
    const QByteArray oversized = kHandOverRequest + encodeNumber(kMaxHandOverBytes + 1);
    EXPECT_EQ(ask(socket, oversized), kHandOverRefused);
    // The guard still answers after the refused header, and an unknown request gets no reply at
    // all.
    EXPECT_EQ(ask(socket, aliveRequest()), kAliveReply);
    EXPECT_EQ(ask(socket, QByteArray("?")), std::nullopt);
    EXPECT_EQ(received.size(), 2);
}

TEST_F(SingleInstance, ConnectionOfAnotherUserIsDroppedUnheard)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can connect as another user";
    TtlSingleInstance guard;
    guard.PerformInstanceCheck(-1, simInstanceCounter);
    const QString folder = InstanceFolder::pathForRunningProgram();
    const QByteArray socket = QFile::encodeName(ownFolder().socketPath(guard.MyIndex()));
    // Open the way to the socket for the other user; the guard alone must turn it away.
    for (const QString& path : {QFileInfo(folder).path(), folder})
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0711), 0);
    ASSERT_EQ(::chmod(socket.constData(), 0777), 0);

    // The child reports by exit code: 3 if setuid fails, 2 if it cannot connect, 1 if answered, 0
    // if dropped. _exit keeps the forked copy from running the parent's destructors and test
    // reporting.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setuid(65534) != 0)
            ::_exit(3);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        ::strncpy(address.sun_path, socket.constData(), sizeof(address.sun_path) - 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            ::_exit(2);
        char reply[4];
        // MSG_NOSIGNAL turns a send on an already closed connection into a failure rather than
        // SIGPIPE. That failure, like a recv of 0 or -1, counts as dropped.
        const bool sent = ::send(fd, "A", 1, MSG_NOSIGNAL) == 1;
        ::_exit(sent && ::recv(fd, reply, sizeof(reply), 0) > 0 ? 1 : 0);
    }
    int status = -1;
    // The guard serving the socket runs in this process, so events keep being processed while the
    // child is polled. A blocking waitpid would leave the child's connection waiting.
    while (::waitpid(child, &status, WNOHANG) == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: could not connect, 1: was answered";
}

TEST_F(SingleInstance, StaleStartingMarkersDoNotCountAndGo)
{
    InstanceFolder folder = ownFolder();
    QString error;
    ASSERT_TRUE(folder.open(error)) << error.toStdString();
    const QString stale = InstanceFolder::pathForRunningProgram() + QStringLiteral("/starting-999999");
    QFile(stale).open(QIODevice::WriteOnly);

    // Counting skips the marker no running copy holds and deletes its file.
    EXPECT_EQ(folder.startingCount(), 0);
    EXPECT_FALSE(QFile::exists(stale));
    // A marker this process holds counts, and keeps the folder alive until unmarked.
    platform::filelock::LockHandle marker = folder.markStarting();
    EXPECT_EQ(folder.startingCount(), 1);
    EXPECT_TRUE(folder.anyCopyAlive());
    folder.unmarkStarting(marker);
    EXPECT_FALSE(folder.anyCopyAlive());
}

TEST_F(SingleInstance, FolderOfAnotherModeIsRefused)
{
    InstanceFolder folder = ownFolder();
    QString error;
    ASSERT_TRUE(folder.open(error));
    // Mode 0755 lets group and other read and enter, so reopening must fail with a message.
    ASSERT_EQ(::chmod(QFile::encodeName(InstanceFolder::pathForRunningProgram()).constData(), 0755), 0);
    EXPECT_FALSE(folder.open(error));
    EXPECT_FALSE(error.isEmpty());

    TtlSingleInstance guard;
    guard.PerformInstanceCheck(-1, simInstanceCounter);
    // A guard over that folder gets no slot.
    EXPECT_EQ(guard.MyIndex(), -1);
}
