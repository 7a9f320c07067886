#pragma once

#include <QString>

namespace platform::fs {

// lstat on a path as given (no case resolution): a dangling symlink still counts as an entry.
bool entryExists(const QString& path);

// New content may go to the resolved path: neither the owner write bit nor the fault seam
// refuses it (Write, and Create for a file that does not exist yet).
bool mayWrite(const QString& resolved);

} // namespace platform::fs
