#pragma once

#include <QString>

namespace platform::fs {

// The kind of storage a path lies on, told by the file system mounted there: network file
// systems are remote, devices the kernel marks removable are removable. Unknown when the
// path is not absolute or its mount cannot be found.
enum class DriveKind
{
    Fixed,
    Removable,
    Remote,
    Unknown
};

DriveKind driveKind(const QString& path);

} // namespace platform::fs
