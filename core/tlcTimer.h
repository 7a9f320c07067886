#pragma once

#include "core/delphi/Exceptions.h"

#include <QObject>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// A timer with a first delay and a period whose expirations a worker thread
// counts; each one is delivered to OnTimer on the main thread with its number.
class TtlTimer
{
public:
    using TNotifyEvent = std::function<void(TtlTimer* Sender)>;
    using TtlTimerExceptionEvent = std::function<void(TtlTimer* Sender, const EQZException& E)>;

    TtlTimer();
    virtual ~TtlTimer();
    TtlTimer(const TtlTimer&) = delete;
    TtlTimer& operator=(const TtlTimer&) = delete;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    // Both change only while the timer is disabled.
    quint32 DueTime() const { return FDueTime; }
    void SetDueTime(quint32 Value);
    quint32 Period() const { return FPeriod; }
    void SetPeriod(quint32 Value);
    // The expiration number of the event being delivered, from 1 after each enabling.
    quint32 Count() const { return FCount; }
    void SetOnTimer(TNotifyEvent Value) { FOnTimer = std::move(Value); }
    void SetOnTimerException(TtlTimerExceptionEvent Value) { FOnTimerException = std::move(Value); }

protected:
    virtual void DoTimer();

private:
    void StartWorker();
    void StopWorker();
    void Deliver(quint32 ACount);

    quint32 FDueTime = 0;
    quint32 FPeriod = 1000;
    quint32 FCount = 0;
    bool FEnabled = false;
    TNotifyEvent FOnTimer;
    TtlTimerExceptionEvent FOnTimerException;
    // Posted expirations are queued on this object; they die with it.
    std::unique_ptr<QObject> FReceiver;
    std::thread FWorker;
    std::mutex FMutex;
    std::condition_variable FWake;
    bool FStopRequested = false;
};
