#pragma once

#include <QUuid>
#include <functional>
#include <optional>

namespace platform::ids {

// A new random GUID; nullopt when none can be made.
std::optional<QUuid> newGuid();

// Replaces the source of newGuid() (tests); an empty function restores the real one.
void setGuidSource(std::function<std::optional<QUuid>()> source);

} // namespace platform::ids
