#pragma once

#include <QDateTime>
#include <optional>

namespace platform::clock {

// Local time now, or the override a test set.
QDateTime now();

// An empty optional restores the real clock.
void setNowOverride(const std::optional<QDateTime>& moment);

} // namespace platform::clock
