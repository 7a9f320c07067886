#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform::instance {

// Sends the request to every socket at once and waits at most timeoutMs in all for the
// answers. An entry stays empty for a socket that does not answer in time, cannot be
// reached or belongs to another user.
std::vector<std::optional<qint32>> exchangeWithAll(const QStringList& socketPaths, const QByteArray& request,
                                                   int timeoutMs);

} // namespace platform::instance
