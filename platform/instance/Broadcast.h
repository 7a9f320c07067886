#pragma once

#include <QString>

// A message posted to every listener of a name. A listener keeps a local socket of its own
// in the name's private folder of the runtime folder; the message is eight bytes, two
// little-endian 32-bit numbers (the word and the long parameter). The sender only waits
// until each listener has the bytes.
namespace platform::instance {

QString broadcastFolder(const QString& name);

// Answers how many listeners took the message.
int postBroadcast(const QString& name, quint32 wordParameter, qint32 longParameter);

} // namespace platform::instance
