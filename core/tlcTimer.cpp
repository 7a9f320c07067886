/*
 * Runs a periodic timer whose expirations a worker thread counts and posts, each with its number,
 * as queued calls on FReceiver. Deliver then stores the number in FCount and raises DoTimer on the
 * receiver's thread. SetEnabled starts and stops the worker. FMutex, FWake and FStopRequested are
 * the state the two threads share.
 */
#include "core/tlcTimer.h"

#include <QMetaObject>
#include <chrono>

TtlTimer::TtlTimer() : FReceiver(std::make_unique<QObject>()) {}

TtlTimer::~TtlTimer()
{
    // Joins the worker before FReceiver is destroyed with the other members, so the worker never
    // posts to a receiver that is gone.
    StopWorker();
}

void TtlTimer::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    if (Value) {
        // Each enabling numbers its expirations from 1 again.
        FCount = 0;
        StartWorker();
        FEnabled = true;
    } else {
        StopWorker();
        FEnabled = false;
    }
}

void TtlTimer::SetDueTime(quint32 Value)
{
    if (!FEnabled)
        FDueTime = Value;
}

void TtlTimer::SetPeriod(quint32 Value)
{
    if (!FEnabled)
        FPeriod = Value;
}

void TtlTimer::DoTimer()
{
    if (FOnTimer)
        FOnTimer(this);
}

void TtlTimer::StartWorker()
{
    FStopRequested = false;
    // A due time of 0 makes the first expiration wait one period: with DueTime 0 and Period 1000
    // the first event comes after 1000 ms.
    const auto firstDelay = std::chrono::milliseconds(FDueTime != 0 ? FDueTime : FPeriod);
    const auto period = std::chrono::milliseconds(FPeriod);
    // The worker is joined before the receiver goes, so the raw pointer stays valid.
    QObject* receiver = FReceiver.get();
    FWorker = std::thread([this, firstDelay, period, receiver] {
        quint32 threadCount = 0;
        auto due = std::chrono::steady_clock::now() + firstDelay;
        std::unique_lock lock(FMutex);
        // wait_until returns true only once a stop is requested; a timeout returns false and
        // fires. Advancing due by the period, not from now, keeps later expirations from drifting
        // by the delivery time.
        while (!FWake.wait_until(lock, due, [this] { return FStopRequested; })) {
            const quint32 count = ++threadCount;
            QMetaObject::invokeMethod(
                receiver, [this, count] { Deliver(count); }, Qt::QueuedConnection);
            if (period.count() == 0)
                return; // a period of 0 fires once
            due += period;
        }
    });
}

void TtlTimer::StopWorker()
{
    if (!FWorker.joinable())
        return;
    {
        std::lock_guard lock(FMutex);
        FStopRequested = true;
    }
    FWake.notify_all();
    FWorker.join();
}

void TtlTimer::Deliver(quint32 ACount)
{
    FCount = ACount;
    try {
        DoTimer();
    } catch (const EQZException& e) {
        if (FOnTimerException)
            FOnTimerException(this, e);
    }
}
