/*
 * Checks the async helper, which runs an init step and an await step on the main thread around
 * work on a worker thread while a progress frame covers the owner widget. The frame can appear at
 * once or after a delay, disables the owner while shown, and is removed afterwards together with
 * the wait cursor. The tests also check that exceptions thrown by the work are kept, that a second
 * call waits for the first, and that losing the owner during the work is survived. When the last
 * argument is false the call returns before the work ends, so those tests pump events until their
 * await step sets a flag.
 */
#include "core/ui/QZAsyncUtils.h"

#include "core/MainThread.h"
#include "core/QZScreenCursor.h"
#include "core/delphi/Exceptions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The owner is held by pointer so that one test can destroy it while work is running.
class AsyncAwait : public ::testing::Test
{
protected:
    AsyncAwait() : m_owner(std::make_unique<QWidget>()) { m_owner->resize(600, 400); }

    TProgressFrame* frame() const { return m_owner->findChild<TProgressFrame*>(); }

    // Processes events until done, noting when, by the clock, a shown box was first seen.
    qint64 firstShownAfter(const QElapsedTimer& clock, const std::atomic<bool>& done) const
    {
        qint64 shownAt = -1;
        while (!done) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            if (shownAt < 0 && frame() && !frame()->isHidden())
                shownAt = clock.elapsed();
        }
        return shownAt;
    }

    std::unique_ptr<QWidget> m_owner;
};

} // namespace

TEST_F(AsyncAwait, WithoutAFrameKindIsSmallAndTheLabelEmpty)
{
    TQZAsyncAwaitHelper helper(m_owner.get());
    EXPECT_EQ(helper.ParentControl(), m_owner.get());
    EXPECT_EQ(helper.ProgressKind(), pkSmall);
    EXPECT_EQ(helper.ActiveProgressLabel(), QString());
    TQZAsyncAwaitHelper orphan;
    // A helper with no parent control throws an assertion instead of starting any work.
    EXPECT_THROW(orphan.AsyncAwait(
                     nullptr, [] {}, nullptr, 0, false, true),
                 EQZAssertion);
}

TEST_F(AsyncAwait, WorkRunsOnAWorkerAndReportsThroughTheMainThread)
{
    const auto helper = TQZAsyncAwaitHelper::CreateHelper(m_owner.get());
    QThread* workThread = nullptr;
    QStringList order;
    QString labelSeen;
    // Status text, label and result are set from the worker, while init and await run in order
    // around the work on the main thread.
    helper->AsyncAwait([&] { order << QStringLiteral("init"); },
                       [&] {
                           workThread = QThread::currentThread();
                           helper->SetProgressKind(pkExtended);
                           helper->AddStatusText(QStringLiteral("first step"));
                           helper->SetActiveProgressLabel(QStringLiteral("Connecting"));
                           labelSeen = helper->ActiveProgressLabel();
                           helper->SetResultValue(42);
                       },
                       [&] {
                           order << QStringLiteral("await");
                           // During the await step the frame still exists with the kind chosen by
                           // the work, and the owner is still disabled.
                           EXPECT_EQ(frame()->Kind(), pkExtended);
                           EXPECT_FALSE(m_owner->isEnabled());
                       },
                       0, true, true);
    EXPECT_NE(workThread, QThread::currentThread());
    EXPECT_EQ(order, QStringList({QStringLiteral("init"), QStringLiteral("await")}));
    EXPECT_EQ(labelSeen, QStringLiteral("Connecting"));
    EXPECT_EQ(helper->ResultValue().toInt(), 42);
    // After the call returns, the frame is gone, the owner is enabled again and the cursor is back
    // to default.
    EXPECT_EQ(frame(), nullptr);
    EXPECT_TRUE(m_owner->isEnabled());
    EXPECT_EQ(GetScreenCursor(), crDefault);
}

TEST_F(AsyncAwait, DelayedFrameShowsOnlyForWorkThatOutlastsIt)
{
    const struct
    {
        int workMs;
        bool shown;
    } cases[] = {{50, false}, {900, true}};
    for (const auto& c : cases) {
        TQZAsyncAwaitHelper helper(m_owner.get());
        std::atomic<bool> done = false;
        QElapsedTimer clock;
        clock.start();
        helper.AsyncAwait(
            nullptr, [&] { QThread::msleep(c.workMs); }, [&] { done = true; }, 300, false, false);
        const qint64 shownAt = firstShownAfter(clock, done);
        EXPECT_EQ(shownAt >= 0, c.shown) << c.workMs;
        if (c.shown) {
            EXPECT_GE(shownAt, 300);
        }
        EXPECT_TRUE(m_owner->isEnabled());
    }
}

TEST_F(AsyncAwait, ThrowingWorkEndsTheFrameAndLeavesItsException)
{
    TQZAsyncAwaitHelper helper(m_owner.get());
    bool awaited = false;
    // The await step still runs after the work throws, and the frame, owner and cursor are
    // restored as after a normal run.
    helper.AsyncAwait(
        nullptr, [] { throw EQZException(QStringLiteral("server gone")); }, [&] { awaited = true; }, 0, true,
        true);
    EXPECT_TRUE(awaited);
    EXPECT_EQ(frame(), nullptr);
    EXPECT_TRUE(m_owner->isEnabled());
    EXPECT_EQ(GetScreenCursor(), crDefault);
    ASSERT_TRUE(helper.LastException());
    try {
        std::rethrow_exception(helper.LastException());
    } catch (const EQZException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("server gone"));
    }

    helper.AsyncAwait(
        nullptr, [] {}, nullptr, 0, false, true);
    // A later call that succeeds clears the stored exception.
    EXPECT_FALSE(helper.LastException());
}

TEST_F(AsyncAwait, SecondCallWaitsForTheFirstFrameWithoutBlockingEvents)
{
    TQZAsyncAwaitHelper helper(m_owner.get());
    QStringList order;
    helper.AsyncAwait(
        nullptr, [] { QThread::msleep(200); }, [&] { order << QStringLiteral("first"); }, 0, false, false);
    // This call must first wait for the 200 ms work started above, so "first" comes before
    // "second".
    helper.AsyncAwait(
        nullptr, [] {}, [&] { order << QStringLiteral("second"); }, 0, false, true);
    EXPECT_EQ(order, QStringList({QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(frame(), nullptr);
}

TEST_F(AsyncAwait, OwnerDestroyedDuringTheWorkCrashesNothing)
{
    const auto helper = TQZAsyncAwaitHelper::CreateHelper(m_owner.get());
    std::atomic<bool> release = false;
    std::atomic<bool> done = false;
    helper->AsyncAwait(
        nullptr,
        [&] {
            while (!release)
                QThread::msleep(5);
            helper->AddStatusText(QStringLiteral("after the owner"));
        },
        [&] { done = true; }, 0, false, false);
    // The owner is destroyed while the worker waits, and the worker then adds status text with no
    // frame left to show it.
    m_owner.reset();
    release = true;
    while (!done)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    // The helper loses its parent once the owner is gone, so a new call fails just as for a helper
    // that never had one.
    EXPECT_EQ(helper->ParentControl(), nullptr);
    EXPECT_THROW(helper->AsyncAwait(
                     nullptr, [] {}, nullptr, 0, false, true),
                 EQZAssertion);
}

TEST_F(AsyncAwait, SimpleFormWaitsUnderTheHourglass)
{
    TQZAsyncAwaitHelper helper;
    TCursor cursorDuringWork = crDefault;
    helper.AsyncAwaitSimple([&] {
        // The cursor is read on the main thread, where it is set while the simple form waits.
        runOnMainThread([&] { cursorDuringWork = GetScreenCursor(); });
        helper.SetResultValue(QStringLiteral("done"));
    });
    EXPECT_EQ(cursorDuringWork, crHourGlass);
    EXPECT_EQ(GetScreenCursor(), crDefault);
    EXPECT_EQ(helper.ResultValue().toString(), QStringLiteral("done"));
    // The helper is idle again after the simple form returns.
    EXPECT_EQ(helper.State(), asIdle);
}
