/*
 * Exercises two timers driven by the Qt event loop. TQZTimer fires its handler only with a
 * non-zero interval, enabled state and handler, and routes handler exceptions to the log hook.
 * TtlTimer waits a due time before its first tick, counts ticks per enabling and passes exceptions
 * to its own handler. pumpEvents is needed because neither timer fires unless events are
 * processed.
 */
#include "core/QZHooks.h"
#include "core/QZTimer.h"
#include "core/tlcTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Runs the event loop for about AMilliseconds.
void pumpEvents(int AMilliseconds)
{
    // Wall time is measured rather than loop passes, and each processEvents call returns after at
    // most 5 ms, so the loop ends a little past the requested time.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < AMilliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

TEST(QZTimerTest, FiresOnlyWithIntervalEnabledAndHandler)
{
    int fired = 0;
    TQZTimer timer;
    // With a zero interval the handler never runs, even though it is set.
    timer.SetInterval(0);
    timer.SetOnTimer([&](TQZTimer*) { ++fired; });
    pumpEvents(40);
    EXPECT_EQ(fired, 0);

    // A timer with no handler is toggled and pumped only to show that its ticks pass without
    // raising.
    TQZTimer withoutHandler;
    withoutHandler.SetInterval(10);
    withoutHandler.SetEnabled(false);
    withoutHandler.SetEnabled(true);
    pumpEvents(40);

    timer.SetInterval(10);
    pumpEvents(60);
    EXPECT_GT(fired, 0);
    timer.SetEnabled(false);
    const int afterDisable = fired;
    pumpEvents(40);
    EXPECT_EQ(fired, afterDisable);
}

TEST(QZTimerTest, RestartingPostponesTheEventAndHandlerExceptionsAreReported)
{
    QStringList logged;
    // The hook collects kind and text so the exception report can be compared exactly.
    QZLogMessageHook = [&](void*, int kind, const QString& text, quint8, quint8) {
        logged << QString::number(kind) + u' ' + text;
    };
    int fired = 0;
    TQZTimer timer;
    timer.SetInterval(200);
    timer.SetOnTimer([&](TQZTimer* Sender) {
        ++fired;
        Sender->SetEnabled(false);
        throw EQZException(QStringLiteral("handler failed"));
    });
    // Re-arming inside the interval keeps pushing the event back.
    for (int round = 0; round < 4; ++round) {
        // Each 60 ms pause is well under the 200 ms interval, and disabling then enabling restarts
        // the wait, so no event arrives during the four rounds.
        pumpEvents(60);
        timer.SetEnabled(false);
        timer.SetEnabled(true);
    }
    EXPECT_EQ(fired, 0);
    // Left alone for 400 ms, the timer fires once. The handler disables it before throwing, which
    // prevents a second event, and the exception is logged with kind 3000 instead of escaping the
    // loop.
    pumpEvents(400);
    EXPECT_EQ(fired, 1);
    QZLogMessageHook = nullptr;
    EXPECT_EQ(logged, QStringList{"3000 A timer event failed: handler failed"});
}

TEST(TtlTimerTest, CountsExpirationsFromOneAfterEachEnabling)
{
    std::vector<quint32> counts;
    TtlTimer timer;
    timer.SetDueTime(0);
    timer.SetPeriod(20);
    timer.SetOnTimer([&](TtlTimer* Sender) { counts.push_back(Sender->Count()); });
    timer.SetEnabled(true);
    pumpEvents(110);
    timer.SetEnabled(false);
    ASSERT_GE(counts.size(), 2u);
    // Counts start at 1 after enabling and rise by one per tick.
    for (size_t index = 0; index < counts.size(); ++index)
        EXPECT_EQ(counts[index], index + 1);

    timer.SetPeriod(1000);
    EXPECT_EQ(timer.Period(), 1000u);
    counts.clear();
    timer.SetPeriod(20);
    timer.SetEnabled(true);
    timer.SetPeriod(5000); // ignored while enabled
    EXPECT_EQ(timer.Period(), 20u);
    pumpEvents(60);
    timer.SetEnabled(false);
    ASSERT_FALSE(counts.empty());
    // After re-enabling, the count starts over at 1.
    EXPECT_EQ(counts.front(), 1u);
}

TEST(TtlTimerTest, FirstDelayIsTheDueTimeAndExceptionsGoToTheHandler)
{
    int fired = 0;
    int reported = 0;
    TtlTimer timer;
    timer.SetDueTime(150);
    timer.SetPeriod(10);
    timer.SetOnTimer([&](TtlTimer*) {
        ++fired;
        throw EQZException(QStringLiteral("tick failed"));
    });
    timer.SetOnTimerException([&](TtlTimer*, const EQZException&) { ++reported; });
    timer.SetEnabled(true);
    // 80 ms is inside the 150 ms due time, so there is no tick yet. After 230 ms in total the 10
    // ms period has fired several times, and each thrown exception reaches the exception handler
    // once.
    pumpEvents(80);
    EXPECT_EQ(fired, 0);
    pumpEvents(150);
    timer.SetEnabled(false);
    EXPECT_GT(fired, 1);
    EXPECT_EQ(reported, fired);
}
