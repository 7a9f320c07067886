#pragma once

#include <QStringList>
#include <optional>

namespace platform::fs {

// The names of the regular files in a resolved folder (a symlink counts by what it points
// to), hidden ones only when asked for, sorted; nullopt when the folder cannot be read.
// One directory read: the kernel's entry types spare a stat for all but symlinks.
std::optional<QStringList> regularFileNames(const QString& resolved, bool withHidden);

} // namespace platform::fs
