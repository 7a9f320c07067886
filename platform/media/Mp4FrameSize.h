#pragma once

#include <QSize>
#include <optional>

class QIODevice;

namespace platform::media {

// The frame size of the first track with a picture in an MP4 (ISO media) file: the width
// and height of its track header. Nothing when the data is no such file.
std::optional<QSize> ReadMp4FrameSize(QIODevice& Device);

} // namespace platform::media
