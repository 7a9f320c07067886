/*
 * Finds the frame size by walking ISO media boxes. readBox checks one box header against its
 * parent's end, and findChild steps from box to box through a range. ReadMp4FrameSize goes from
 * moov to each trak in turn and on to its tkhd. The first track header with a non-zero width and
 * height gives the result, so tracks whose header sizes are zero are passed over.
 */
#include "platform/media/Mp4FrameSize.h"

#include <QIODevice>
#include <QtEndian>

namespace platform::media {
namespace {

struct Box
{
    // contentStart lies just past the 8- or 16-byte header, and end is one past the box's last
    // byte.
    QByteArray type;
    qint64 contentStart = 0;
    qint64 end = 0;
};

// The box starting at position, which must end by limit; false for anything else.
bool readBox(QIODevice& device, qint64 position, qint64 limit, Box& box)
{
    if (limit - position < 8 || !device.seek(position))
        return false;
    const QByteArray header = device.read(8);
    if (header.size() != 8)
        return false;
    qint64 headerSize = 8;
    qint64 size = qFromBigEndian<quint32>(header.constData());
    // A size of 1 means a 64-bit size follows the type, and 0 means the box runs to the end of its
    // parent.
    if (size == 1) {
        const QByteArray large = device.read(8);
        if (large.size() != 8)
            return false;
        headerSize = 16;
        const quint64 largeSize = qFromBigEndian<quint64>(large.constData());
        if (largeSize > quint64(limit - position))
            return false;
        size = qint64(largeSize);
    } else if (size == 0) {
        size = limit - position;
    }
    // A size smaller than its own header would make the walk stand still or go back, so it is
    // rejected. A box at 100 with size 24 yields content from 108 up to 124.
    if (size < headerSize || size > limit - position)
        return false;
    box = {header.mid(4, 4), position + headerSize, position + size};
    return true;
}

// The first child box of the given type within [start, end).
std::optional<Box> findChild(QIODevice& device, qint64 start, qint64 end, const char* type, qint64 after = -1)
{
    Box box;
    // after lets a caller resume past an earlier match. A broken box ends the walk as if there
    // were no more children.
    for (qint64 position = after < 0 ? start : after; readBox(device, position, end, box);
         position = box.end) {
        if (box.type == type)
            return box;
    }
    return std::nullopt;
}

// Width and height are 16.16 fixed-point numbers after the version's time fields.
std::optional<QSize> trackHeaderSize(QIODevice& device, const Box& header)
{
    if (!device.seek(header.contentStart))
        return std::nullopt;
    const QByteArray content = device.read(std::min<qint64>(header.end - header.contentStart, 96));
    if (content.isEmpty())
        return std::nullopt;
    // The first content byte is the version. Version 1 widens the time fields to 8 bytes, which
    // moves the size from 76 to 88 bytes in, and 96 bytes cover either case.
    const qint64 sizeAt = content.at(0) == 1 ? 88 : 76;
    if (content.size() < sizeAt + 8)
        return std::nullopt;
    // Only the integer part is kept: 0x07800000 gives 1920.
    const int width = int(qFromBigEndian<quint32>(content.constData() + sizeAt) >> 16);
    const int height = int(qFromBigEndian<quint32>(content.constData() + sizeAt + 4) >> 16);
    if (width <= 0 || height <= 0)
        return std::nullopt;
    return QSize(width, height);
}

} // namespace

std::optional<QSize> ReadMp4FrameSize(QIODevice& Device)
{
    const auto movie = findChild(Device, 0, Device.size(), "moov");
    if (!movie)
        return std::nullopt;
    for (auto track = findChild(Device, movie->contentStart, movie->end, "trak"); track;
         track = findChild(Device, movie->contentStart, movie->end, "trak", track->end)) {
        const auto header = findChild(Device, track->contentStart, track->end, "tkhd");
        if (!header)
            continue;
        if (const auto size = trackHeaderSize(Device, *header))
            return size;
    }
    return std::nullopt;
}

} // namespace platform::media
