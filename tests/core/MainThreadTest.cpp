/*
 * Tests runOnMainThread. Called from a worker, it runs the call on the application's main thread,
 * blocks until the call finishes, and lets an exception reach the worker. Called on the main
 * thread, it runs the call at once. RunBesideEventLoop supplies the worker while the main event
 * loop stays free to serve the call.
 */
#include "core/MainThread.h"

#include "core/delphi/Exceptions.h"
#include "tests/support/RunBesideEventLoop.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

TEST(MainThread, WorkerCallRunsOnTheMainThreadAndWaits)
{
    QThread* ranOn = nullptr;
    bool finishedBeforeReturn = false;
    RunBesideEventLoop([&] {
        bool finished = false;
        runOnMainThread([&] {
            ranOn = QThread::currentThread();
            finished = true;
        });
        // Read right after the call returns. Being true proves the worker waited for the
        // main-thread call to finish.
        finishedBeforeReturn = finished;
    });
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
    EXPECT_TRUE(finishedBeforeReturn);
}

TEST(MainThread, ExceptionReachesTheCallingWorker)
{
    QString message;
    RunBesideEventLoop([&] {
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
    // No event loop is spun here, so a count of 1 straight away shows the call ran directly.
    runOnMainThread([&] { ++calls; });
    EXPECT_EQ(calls, 1);
}
