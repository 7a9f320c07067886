#pragma once

#include <QString>
#include <optional>

namespace platform::user {

// The login name of the user running the process; empty when it cannot be found.
QString userName();

// Replaces the answer of userName() (tests); an empty optional restores the real one.
void setUserNameOverride(const std::optional<QString>& name);

} // namespace platform::user
