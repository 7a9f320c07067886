#pragma once

#include <QString>

namespace platform::fs {

// lstat on a path as given (no case resolution): a dangling symlink still counts as an entry.
bool entryExists(const QString& path);

} // namespace platform::fs
