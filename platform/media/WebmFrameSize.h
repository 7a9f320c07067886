#pragma once

#include <QSize>
#include <optional>

class QIODevice;

namespace platform::media {

// The pixel size of the first video track of a WebM (Matroska) file. Nothing when the
// data is no such file.
std::optional<QSize> ReadWebmFrameSize(QIODevice& Device);

} // namespace platform::media
