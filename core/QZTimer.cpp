#include "core/QZTimer.h"

#include <QTimer>

TQZTimer::TQZTimer() : FTimer(std::make_unique<QTimer>())
{
    QObject::connect(FTimer.get(), &QTimer::timeout, [this] {
        // A failing handler must not end the timer or reach the event loop.
        try {
            Timer();
        } catch (...) {
        }
    });
}

TQZTimer::~TQZTimer()
{
    FEnabled = false;
    FTimer->stop();
}

void TQZTimer::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    UpdateTimer();
}

void TQZTimer::SetInterval(quint32 Value)
{
    if (Value == FInterval)
        return;
    FInterval = Value;
    UpdateTimer();
}

void TQZTimer::SetOnTimer(TNotifyEvent Value)
{
    FOnTimer = std::move(Value);
    UpdateTimer();
}

void TQZTimer::Timer()
{
    if (FOnTimer)
        FOnTimer(this);
}

void TQZTimer::UpdateTimer()
{
    FTimer->stop();
    if (FInterval != 0 && FEnabled && FOnTimer)
        FTimer->start(int(FInterval));
}
