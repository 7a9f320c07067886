/*
 * now() returns the process-wide override moment while one is set, otherwise the current local
 * time; setNowOverride replaces or clears it.
 */
#include "platform/clock/Clock.h"

namespace platform::clock {
namespace {
std::optional<QDateTime>& overrideMoment()
{
    static std::optional<QDateTime> moment;
    return moment;
}
} // namespace

QDateTime now()
{
    if (overrideMoment())
        return *overrideMoment();
    return QDateTime::currentDateTime();
}

void setNowOverride(const std::optional<QDateTime>& moment)
{
    overrideMoment() = moment;
}

} // namespace platform::clock
