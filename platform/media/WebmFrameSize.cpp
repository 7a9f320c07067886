/*
 * Finds the pixel size of the first video track in an EBML stream by seeking from one element
 * header to the next instead of reading whole elements. readVint decodes IDs and sizes,
 * readElement turns them into a range bounded by the parent, and forEachChild steps from each
 * sibling's end to the next. searchVideo descends Segment, Tracks, TrackEntry and Video, where
 * videoSize reads the PixelWidth and PixelHeight children. Every read seeks first, so the device
 * position a caller leaves does not matter.
 */
#include "platform/media/WebmFrameSize.h"

#include <QIODevice>
#include <climits>
#include <functional>

namespace platform::media {
namespace {

constexpr quint64 kEbmlHeader = 0x1A45DFA3;
constexpr quint64 kSegment = 0x18538067;
constexpr quint64 kTracks = 0x1654AE6B;
constexpr quint64 kTrackEntry = 0xAE;
constexpr quint64 kVideo = 0xE0;
constexpr quint64 kPixelWidth = 0xB0;
constexpr quint64 kPixelHeight = 0xBA;

// dataStart is the offset just past the size field; end is where the next sibling starts.
struct Element
{
    quint64 id = 0;
    qint64 dataStart = 0;
    qint64 end = 0;
};

// A variable-length number: the leading zero bits of the first byte give its length. IDs
// keep the length marker, sizes drop it; a size of all ones is unknown.
bool readVint(QIODevice& device, int longest, bool keepMarker, quint64& value, bool& unknown)
{
    char first = 0;
    // A zero first byte has no marker bit, so no length of 8 or less could come from it.
    if (!device.getChar(&first) || first == 0)
        return false;
    int length = 1;
    // Counts leading zeros: 0x1A (00011010) gives length 4, so an ID keeps all four bytes as
    // 0x1A45DFA3; a size byte 0x81 gives length 1 and value 1, while 0xFF leaves 0x7F, all ones,
    // so the size is unknown.
    while (!(quint8(first) & (0x80 >> (length - 1))))
        ++length;
    if (length > longest)
        return false;
    value = keepMarker ? quint8(first) : quint8(first) & (0xFF >> length);
    bool allOnes = value == quint64(0xFF >> length);
    for (int i = 1; i < length; ++i) {
        char next = 0;
        if (!device.getChar(&next))
            return false;
        value = (value << 8) | quint8(next);
        allOnes = allOnes && quint8(next) == 0xFF;
    }
    unknown = !keepMarker && allOnes;
    return true;
}

bool readElement(QIODevice& device, qint64 position, qint64 limit, Element& element)
{
    if (position >= limit || !device.seek(position))
        return false;
    quint64 id = 0;
    quint64 size = 0;
    bool unknown = false;
    if (!readVint(device, 4, true, id, unknown) || !readVint(device, 8, false, size, unknown))
        return false;
    const qint64 dataStart = device.pos();
    // Only a segment may run to the end unsized; anything else could not be skipped.
    if (unknown && id != kSegment)
        return false;
    // An unknown-sized segment is taken to run to the limit.
    if (unknown)
        size = quint64(limit - dataStart);
    // An element running past its parent's end is rejected, which also ends the sibling walk.
    if (dataStart > limit || size > quint64(limit - dataStart))
        return false;
    element = {id, dataStart, dataStart + qint64(size)};
    return true;
}

// Calls visit for each child in [start, end) until it answers false.
void forEachChild(QIODevice& device, qint64 start, qint64 end,
                  const std::function<bool(const Element&)>& visit)
{
    Element element;
    for (qint64 position = start; readElement(device, position, end, element); position = element.end) {
        if (!visit(element))
            return;
    }
}

std::optional<quint64> readUnsigned(QIODevice& device, const Element& element)
{
    const qint64 length = element.end - element.dataStart;
    if (length < 1 || length > 8 || !device.seek(element.dataStart))
        return std::nullopt;
    const QByteArray bytes = device.read(length);
    if (bytes.size() != length)
        return std::nullopt;
    quint64 value = 0;
    // Big-endian: bytes 0x07 0x80 give 1920.
    for (const char byte : bytes)
        value = (value << 8) | quint8(byte);
    return value;
}

std::optional<QSize> videoSize(QIODevice& device, const Element& video)
{
    quint64 width = 0;
    quint64 height = 0;
    forEachChild(device, video.dataStart, video.end, [&](const Element& child) {
        if (child.id == kPixelWidth)
            width = readUnsigned(device, child).value_or(0);
        else if (child.id == kPixelHeight)
            height = readUnsigned(device, child).value_or(0);
        return true;
    });
    // Zero covers a missing child and an unreadable one alike; QSize holds only int.
    if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX)
        return std::nullopt;
    return QSize(int(width), int(height));
}

// Walks down through the elements of the path and answers the first video size found.
std::optional<QSize> searchVideo(QIODevice& device, const Element& parent, const QList<quint64>& path)
{
    std::optional<QSize> found;
    forEachChild(device, parent.dataStart, parent.end, [&](const Element& child) {
        // Children with other IDs are skipped. A match whose subtree yields no size lets the walk
        // go on, so an audio TrackEntry without Video is passed over. path is never empty, since
        // recursion stops at size 1.
        if (child.id != path.first())
            return true;
        found = path.size() == 1 ? videoSize(device, child) : searchVideo(device, child, path.mid(1));
        return !found;
    });
    return found;
}

} // namespace

std::optional<QSize> ReadWebmFrameSize(QIODevice& Device)
{
    Element header;
    if (!readElement(Device, 0, Device.size(), header) || header.id != kEbmlHeader)
        return std::nullopt;
    // The whole device serves as parent, so the EBML header is visited too and skipped by its ID.
    const Element file{0, 0, Device.size()};
    return searchVideo(Device, file, {kSegment, kTracks, kTrackEntry, kVideo});
}

} // namespace platform::media
