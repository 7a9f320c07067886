#include "core/MainThread.h"

#include "core/delphi/Exceptions.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Runs work on a worker while the main thread keeps processing events.
void runOnWorker(const std::function<void()>& work)
{
    std::atomic<bool> done = false;
    std::thread worker([&] {
        work();
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
}

} // namespace

TEST(MainThread, WorkerCallRunsOnTheMainThreadAndWaits)
{
    QThread* ranOn = nullptr;
    bool finishedBeforeReturn = false;
    runOnWorker([&] {
        bool finished = false;
        runOnMainThread([&] {
            ranOn = QThread::currentThread();
            finished = true;
        });
        finishedBeforeReturn = finished;
    });
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
    EXPECT_TRUE(finishedBeforeReturn);
}

TEST(MainThread, ExceptionReachesTheCallingWorker)
{
    QString message;
    runOnWorker([&] {
        try {
            runOnMainThread([] { throw EQZException(QStringLiteral("refused")); });
        } catch (const EQZException& e) {
            message = e.Message();
        }
    });
    EXPECT_EQ(message, QStringLiteral("refused"));
}

TEST(MainThread, MainThreadCallRunsAtOnce)
{
    int calls = 0;
    runOnMainThread([&] { ++calls; });
    EXPECT_EQ(calls, 1);
}
