#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QTimer;

// A main-thread timer with an interval. Setting Enabled or Interval to a new
// value, and setting OnTimer to anything, starts the interval again. An exception
// of the handler goes to the log hook as an error; the timer keeps running.
class TQZTimer
{
public:
    using TNotifyEvent = std::function<void(TQZTimer* Sender)>;

    TQZTimer();
    ~TQZTimer();
    TQZTimer(const TQZTimer&) = delete;
    TQZTimer& operator=(const TQZTimer&) = delete;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    quint32 Interval() const { return FInterval; }
    void SetInterval(quint32 Value);
    const TNotifyEvent& OnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent Value);

protected:
    virtual void Timer();

private:
    void UpdateTimer();

    quint32 FInterval = 1000;
    bool FEnabled = true;
    TNotifyEvent FOnTimer;
    std::unique_ptr<QTimer> FTimer;
};
