/*
 * Starts real copies of the program as child processes that share one set of XDG runtime, config
 * and state folders inside a temporary folder, all using the offscreen platform. It counts the
 * slots held in the program's instance folder to check that two copies run side by side. It also
 * checks that the slot of a killed copy does not count against a new copy. SetUp makes the
 * folders, startCopy launches and keeps each process, and TearDown kills any copies that are still
 * running.
 */
#include "platform/instance/InstanceFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

using platform::instance::InstanceFolder;

namespace {

// Copies of the program, each with the desktop of a test: its own runtime, settings and
// state folders, no screen.
class ProgramCopies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        for (const char* folder : {"runtime", "config", "state"})
            ASSERT_TRUE(QDir(m_home.path()).mkdir(QLatin1String(folder)));
        // The runtime folder is limited to its owner, as XDG runtime folders are meant to be
        // private.
        QFile::setPermissions(m_home.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    void TearDown() override
    {
        for (const auto& copy : m_copies) {
            // Every copy is killed and waited for up to five seconds, so no process outlives the
            // test; killing a copy that has already ended has no effect.
            copy->kill();
            copy->waitForFinished(5000);
        }
    }

    QProcess& startCopy()
    {
        auto copy = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets each copy start without a screen.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_STATE_HOME"), m_home.filePath(QStringLiteral("state")));
        copy->setProcessEnvironment(environment);
        copy->start(QStringLiteral(LINGROVE_PROGRAM), {});
        EXPECT_TRUE(copy->waitForStarted(5000));
        // m_copies owns the processes through unique_ptr, so the returned reference stays valid
        // while the vector grows, until TearDown.
        m_copies.push_back(std::move(copy));
        return *m_copies.back();
    }

    // Waits until that many copies hold a slot; false when they do not within ten seconds.
    bool waitForRegisteredCopies(int count) const
    {
        // The folder name ends in the program file's size cut to its lower 32 bits, so a size of
        // 5000000 gives "5000000".
        const QString size = QString::number(QFileInfo(QStringLiteral(LINGROVE_PROGRAM)).size() & 0xFFFFFFFF);
        const InstanceFolder folder(m_home.filePath(QStringLiteral("runtime/TtlSingleInstance::")) + size);
        // 200 attempts with 50 ms pauses make up the ten seconds given above.
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (folder.heldSlots().size() == count)
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    // A copy counts as running when it has not finished within one second.
    static bool stillRunning(QProcess& copy) { return !copy.waitForFinished(1000); }

private:
    QTemporaryDir m_home;
    std::vector<std::unique_ptr<QProcess>> m_copies;
};

} // namespace

TEST_F(ProgramCopies, TwoCopiesRunAtOnceAndACopyKilledBeforeLeavesNoStaleRegistration)
{
    QProcess& first = startCopy();
    ASSERT_TRUE(waitForRegisteredCopies(1));
    QProcess& second = startCopy();
    ASSERT_TRUE(waitForRegisteredCopies(2));
    EXPECT_TRUE(stillRunning(first));
    EXPECT_TRUE(stillRunning(second));

    // Once the first copy is killed its slot must no longer count: after a third copy starts, the
    // held slots are back to two rather than three.
    first.kill();
    first.waitForFinished(5000);
    QProcess& third = startCopy();
    ASSERT_TRUE(waitForRegisteredCopies(2));
    EXPECT_TRUE(stillRunning(third));
    EXPECT_TRUE(stillRunning(second));
}
