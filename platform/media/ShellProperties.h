#pragma once

#include <QString>
#include <QStringList>

namespace platform::media {

// The properties the desktop shell shows for a file, one "name=value" line each:
// "System.ItemNameDisplay", "System.Size" (bytes) and, for MP4 and WebM videos,
// "System.Video.FrameWidth" and "System.Video.FrameHeight". False when the file cannot
// be read.
bool ReadFileShellProperties(const QString& FileName, QStringList& List);

} // namespace platform::media
