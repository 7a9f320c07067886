/*
 * Tests the crash handling around the event loop. An exception thrown in a main-thread slot goes
 * to the installed exception handler, and the loop keeps running. An exception on a worker thread
 * skips the handler and is written as a report file in the folder given to setReportFolder. A
 * death test raises SIGSEGV after installFatalSignalReport and expects exactly one fatal-*.txt
 * report. That report names the program and the signal and is unreadable to group and others. The
 * fixture installs the folder and handler before each test and clears both afterwards.
 */
#include "platform/crash/GuardedApplication.h"
#include "platform/crash/CrashReport.h"
#include "platform/crash/FatalSignals.h"

#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

using namespace platform::crash;

namespace {

class Guard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        setReportFolder(m_folder.path());
        // The handler turns each exception into its message, so tests can compare plain strings.
        setExceptionHandler([this](std::exception_ptr exception) { handled << exceptionMessage(exception); });
    }
    void TearDown() override
    {
        setExceptionHandler({});
        setReportFolder(QString());
    }

    // Returns the content of every file in the report folder, one string per file.
    QStringList reports() const
    {
        QStringList texts;
        const QDir folder(m_folder.path());
        for (const QString& name : folder.entryList(QDir::Files)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                texts << QString::fromUtf8(file.readAll());
        }
        return texts;
    }

    QStringList handled;

private:
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(Guard, AnExceptionOfAnEventHandlerReachesTheHandlerAndTheLoopGoesOn)
{
    QEventLoop loop;
    QTimer::singleShot(0, [] { throw std::runtime_error("slot failed"); });
    // The 10 ms quit runs only if the loop survived the exception thrown at 0 ms.
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();

    EXPECT_EQ(handled, QStringList{QStringLiteral("slot failed")});
    // A handled main-thread exception writes no report.
    EXPECT_TRUE(reports().isEmpty());
}

TEST_F(Guard, AWorkerExceptionShowsNothingAndLeavesAReport)
{
    QThread worker;
    QObject receiver;
    receiver.moveToThread(&worker);
    worker.start();
    QMetaObject::invokeMethod(
        &receiver, [] { throw std::runtime_error("worker failed"); }, Qt::QueuedConnection);
    // This blocking call returns only after the worker has run the earlier queued call. The
    // throwing call has therefore finished when the checks below run.
    QMetaObject::invokeMethod(
        &receiver, [] {}, Qt::BlockingQueuedConnection);
    worker.quit();
    worker.wait();

    EXPECT_TRUE(handled.isEmpty());
    ASSERT_EQ(reports().size(), 1);
    EXPECT_TRUE(reports().front().contains(QStringLiteral("worker thread")));
    EXPECT_TRUE(reports().front().contains(QStringLiteral("worker failed")));
}

TEST(FatalSignals, ASegmentationFaultLeavesAReport)
{
    // The dying copy runs this test again from the start; the variable hands it the folder.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* variable = "LINGROVE_TEST_CRASH_FOLDER";
    QString folder = qEnvironmentVariable(variable);
    // The parent process owns the temporary folder here. The re-run child finds the variable set
    // and uses the same folder without creating or deleting its own.
    std::optional<QTemporaryDir> made;
    if (folder.isEmpty()) {
        made.emplace();
        folder = made->path();
        qputenv(variable, QFile::encodeName(folder));
    }

    EXPECT_EXIT(
        {
            setReportFolder(folder);
            installFatalSignalReport(QStringLiteral("crashtest"));
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");

    // Clears the variable so that later death tests in this run create a fresh folder.
    qunsetenv(variable);
    const QDir reports(folder);
    const QStringList names = reports.entryList({QStringLiteral("fatal-*.txt")}, QDir::Files);
    ASSERT_EQ(names.size(), 1);
    QFile report(reports.filePath(names.front()));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    // The report begins with the name passed to installFatalSignalReport and the signal name.
    EXPECT_TRUE(report.readAll().startsWith("crashtest: ended by SIGSEGV (11), process "));
    // Neither group nor other users may read the report.
    EXPECT_EQ(report.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}
