/*
 * Runs copies of the coredrv "instance" command as child processes. Each copy gets XDG_RUNTIME_DIR
 * set to a private temporary folder, so copies meet only each other. The tests read each copy's
 * output lines to check slot numbers, counting, the freeing of a killed copy's slot and the
 * handover of a --single command line to a copy that accepts it. They also check the behaviour
 * when the test process holds almost every slot itself, and that only the last copy of a family to
 * end sends one message to a listener in the close-broadcast folder.
 */
#include "platform/instance/InstanceFolder.h"
#include "platform/instance/InstanceProtocol.h"
#include "platform/instance/PrivateFolder.h"
#include "shell/QZShellNames.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using platform::instance::InstanceFolder;

namespace {

// Copies of coredrv meeting in a runtime folder of their own.
class InstancePrograms : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_runtime.isValid()); }

    std::unique_ptr<QProcess> start(const QStringList& arguments)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The runtime folder is where the copies find each other; a shared value would let copies
        // from other runs interfere.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(COREDRV), QStringList{QStringLiteral("instance")} + arguments);
        EXPECT_TRUE(process->waitForStarted(5000));
        return process;
    }

    // Runs a copy to its end; answers its output with the exit code on a last line.
    QString run(const QStringList& arguments)
    {
        const auto process = start(arguments);
        EXPECT_TRUE(process->waitForFinished(20000));
        // The exit code follows the output as a last line, so "2\n0" means the count 2 was printed
        // and the exit code was 0.
        return QString::fromUtf8(process->readAllStandardOutput()) + QString::number(process->exitCode());
    }

    static QString readLine(QProcess& process)
    {
        // Waits until a whole line is ready or 10 s pass without new data. In that case the
        // partial or empty remainder is returned.
        while (!process.canReadLine() && process.waitForReadyRead(10000)) {
        }
        return QString::fromUtf8(process.readLine()).trimmed();
    }

    // The folder coredrv copies meet in, for holding slots from this process.
    QString runtimePath() const { return m_runtime.path(); }

    QString coredrvFolder() const
    {
        // The name is built from the low 32 bits of coredrv's file size. The slots this process
        // takes below must land in this same folder for the copies to see them.
        const QString size = QString::number(QFileInfo(QStringLiteral(COREDRV)).size() & 0xFFFFFFFF);
        return m_runtime.path() + QStringLiteral("/TtlSingleInstance::") + size;
    }

private:
    QTemporaryDir m_runtime;
};

} // namespace

TEST_F(InstancePrograms, CopiesCountHandOverAndFreeTheSlotsOfDeadCopies)
{
    const auto first = start({QStringLiteral("--hold"), QStringLiteral("30")});
    // Slots are handed out from 0 upwards in start order.
    EXPECT_EQ(readLine(*first), QStringLiteral("slot 0"));
    const auto second = start({QStringLiteral("--hold"), QStringLiteral("30"), QStringLiteral("--accept")});
    EXPECT_EQ(readLine(*second), QStringLiteral("slot 1"));
    EXPECT_EQ(run({QStringLiteral("--count")}), QStringLiteral("2\n0"));

    first->kill();
    first->waitForFinished(5000);
    // Killing the first copy frees its slot 0, so the count drops to 1 and the next copy gets slot
    // 0 again.
    EXPECT_EQ(run({QStringLiteral("--count")}), QStringLiteral("1\n0"));
    EXPECT_EQ(run({QStringLiteral("--hold"), QStringLiteral("0")}), QStringLiteral("slot 0\n0"));

    // --single reports slot 0 and exits 0. The command line then shows up on the second copy,
    // which was started with --accept.
    EXPECT_EQ(run({QStringLiteral("--single"), QStringLiteral("\u00e4 b")}), QStringLiteral("slot 0\n0"));
    // Discards the line that comes before the forwarded command line.
    readLine(*second);
    // The forwarded command line quotes the argument, which contains a space and a non-ASCII
    // letter.
    EXPECT_EQ(readLine(*second), QStringLiteral(COREDRV " instance --single \"\u00e4 b\""));

    // With --max 0 the copy prints no slot, only its exit code 0.
    EXPECT_EQ(run({QStringLiteral("--max"), QStringLiteral("0")}), QStringLiteral("0"));
    EXPECT_EQ(run({QStringLiteral("--hold"), QStringLiteral("5")}), QStringLiteral("0"));
    second->kill();
    second->waitForFinished(5000);
}

TEST_F(InstancePrograms, CopyThatNobodyAnswersRegistersOnlyInCounterMode)
{
    InstanceFolder folder(coredrvFolder());
    QString error;
    ASSERT_TRUE(folder.open(error));
    // Slots held without an answering socket stand for hung copies; the last slot is as good as the others.
    std::vector<platform::filelock::LockHandle> held(InstanceFolder::kSlotCount - 1);
    for (auto& slot : held)
        folder.takeFreeSlot(slot);

    // --single prints no slot here and exits 0.
    EXPECT_EQ(run({QStringLiteral("--single")}), QStringLiteral("0"));
    // --hold still takes the one free slot, numbered 127 after the held ones.
    EXPECT_EQ(run({QStringLiteral("--hold"), QStringLiteral("0")}), QStringLiteral("slot 127\n0"));
}

TEST_F(InstancePrograms, TheLastOfTheFamilyToEndPostsOneCloseBroadcast)
{
    // The listener lives inside the close-broadcast folder under the runtime folder, where the
    // last family member posts its message.
    const QString folder = runtimePath() + u'/' + CloseBroadcastMessageName;
    QString error;
    ASSERT_TRUE(platform::instance::openPrivateFolder(folder, error));
    QLocalServer listener;
    ASSERT_TRUE(listener.listen(folder + QStringLiteral("/listener")));

    const auto first = start({QStringLiteral("--family-hold"), QStringLiteral("2")});
    const auto second = start({QStringLiteral("--family-hold"), QStringLiteral("3")});
    EXPECT_EQ(readLine(*first), QStringLiteral("member"));
    EXPECT_EQ(readLine(*second), QStringLiteral("member"));
    EXPECT_EQ(readLine(*first), QStringLiteral("others remain"));
    // The first copy to end only reports that others remain, so no connection arrives within 200
    // ms.
    EXPECT_FALSE(listener.waitForNewConnection(200));

    EXPECT_EQ(readLine(*second), QStringLiteral("broadcast to 1"));
    ASSERT_TRUE(listener.waitForNewConnection(5000));
    QLocalSocket* socket = listener.nextPendingConnection();
    // Waits until at least 8 bytes have arrived or 5 s pass, so both encoded numbers are read
    // together.
    while (socket->bytesAvailable() < 8 && socket->waitForReadyRead(5000)) {
    }
    EXPECT_EQ(socket->readAll(), platform::instance::encodeNumber(128) + platform::instance::encodeNumber(0));
    EXPECT_TRUE(first->waitForFinished(5000));
    EXPECT_TRUE(second->waitForFinished(5000));
    // Exactly one message is sent: no second connection follows the broadcast.
    EXPECT_FALSE(listener.waitForNewConnection(200));
}
