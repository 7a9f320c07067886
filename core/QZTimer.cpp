#include "core/QZTimer.h"

#include "core/QZErrorHandler.h"
#include "core/QZHooks.h"

#include <QTimer>

TQZTimer::TQZTimer() : FTimer(std::make_unique<QTimer>())
{
    QObject::connect(FTimer.get(), &QTimer::timeout, [this] {
        // A failing handler must not end the timer or reach the event loop; it is reported
        // as an error, so that a timer that keeps failing is seen.
        try {
            Timer();
        } catch (const std::exception& error) {
            TQZErrorHandler record;
            record.ApplyFrom(error);
            DoLogMessage(this, QZKindError,
                         QStringLiteral("A timer event failed: %1").arg(record.ExceptionText), 0, 0);
        } catch (...) {
            DoLogMessage(this, QZKindError, QStringLiteral("A timer event failed."), 0, 0);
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
