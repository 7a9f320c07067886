/*
 * Decodes a PCX picture held in memory into a QImage. ReadPCXImage reads and checks the 128-byte
 * header, then picks a palette. UnpackPCX expands the pixel data into one buffer holding every
 * scan line's planes, and PCXToImage converts those rows into a Mono, indexed or RGB32 image. Any
 * failed check yields a null image.
 */
#include "formats/PCXImage.h"

#include "formats/QZPictureLimits.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

constexpr int PCXHeaderSize = 128;
constexpr quint8 PCXMaker = 10;
constexpr int PCXHeaderPalette = 16;
// An 8-bit picture's palette follows the pixels: a marker byte and 256 colours.
constexpr int PCXTrailingPaletteSize = 1 + 256 * 3;
constexpr quint8 PCXTrailingPaletteMarker = 12;

struct TPCXHeader
{
    int Encoding = 0;
    int BitsPerPixel = 0;
    int Planes = 0;
    qint64 Width = 0;
    qint64 Height = 0;
    qint64 BytesPerLine = 0;
};

// Reads a little-endian 16-bit field; callers read only inside the header, whose presence
// IsPCXData guarantees.
quint16 PCXWord(const QByteArray& data, int offset)
{
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

// Reads count RGB triples from offset. Both callers stay in bounds: the header palette ends at
// byte 64, and the trailing one ends at the data's end.
QList<QRgb> PCXPaletteAt(const QByteArray& data, qint64 offset, int count)
{
    QList<QRgb> colours;
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData()) + offset;
    for (int index = 0; index < count; ++index)
        colours.append(qRgb(bytes[index * 3], bytes[index * 3 + 1], bytes[index * 3 + 2]));
    return colours;
}

// Run-length data may run from one scan line into the next; a run past the last pixel is cut.
bool UnpackPCX(const QByteArray& data, qint64 end, const TPCXHeader& header, QByteArray& pixels)
{
    const auto* in = reinterpret_cast<const uchar*>(data.constData());
    auto* out = reinterpret_cast<uchar*>(pixels.data());
    const qint64 total = pixels.size();
    qint64 from = PCXHeaderSize;
    if (header.Encoding == 0) {
        if (end - from < total)
            return false;
        std::memcpy(out, in + from, size_t(total));
        return true;
    }
    qint64 to = 0;
    while (to < total) {
        // Fails when the data runs out before every pixel is filled; end already excludes any
        // trailing palette.
        if (from >= end)
            return false;
        const uchar code = in[from++];
        // A byte with both top bits set starts a run: its low six bits count copies of the next
        // byte. So 0xC5 0x20 writes five 0x20 bytes, and 0xC0 writes none. Any other byte is one
        // literal pixel byte.
        if ((code & 0xC0) != 0xC0) {
            out[to++] = code;
            continue;
        }
        if (from >= end)
            return false;
        const qint64 count = std::min<qint64>(code & 0x3F, total - to);
        std::memset(out + to, in[from++], size_t(count));
        to += count;
    }
    return true;
}

QImage PCXToImage(const TPCXHeader& header, const QByteArray& pixels, const QList<QRgb>& palette)
{
    const int width = int(header.Width);
    const int height = int(header.Height);
    const qint64 lineBytes = header.BytesPerLine * header.Planes;
    const auto* rows = reinterpret_cast<const uchar*>(pixels.constData());
    const int depth = header.BitsPerPixel * header.Planes;
    QImage image(width, height,
                 depth == 1    ? QImage::Format_Mono
                 : depth == 24 ? QImage::Format_RGB32
                               : QImage::Format_Indexed8);
    if (image.isNull())
        return QImage();
    if (depth == 1)
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    else if (depth != 24)
        image.setColorTable(palette);
    for (int y = 0; y < height; ++y) {
        const uchar* row = rows + y * lineBytes;
        uchar* line = image.scanLine(y);
        // One-bit rows and 8-bit single-plane rows already match the image layout and are copied
        // as is. The copy stops at the shorter of the two line lengths, since QImage pads its
        // lines.
        if (depth == 1 || (depth == 8 && header.Planes == 1)) {
            std::memcpy(line, row, size_t(std::min<qint64>(image.bytesPerLine(), header.BytesPerLine)));
            continue;
        }
        for (int x = 0; x < width; ++x) {
            if (depth == 24) {
                // Each row holds three whole planes: red, then green, then blue.
                const qint64 plane = header.BytesPerLine;
                reinterpret_cast<QRgb*>(line)[x] = qRgb(row[x], row[plane + x], row[2 * plane + x]);
            } else if (header.Planes == 1) {
                // Two pixels per byte, high nibble first: the byte 0x3A gives 3 and then 10.
                line[x] = (x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
            } else {
                uchar index = 0;
                for (int plane = 0; plane < 4; ++plane)
                    index |= ((row[plane * header.BytesPerLine + x / 8] >> (7 - x % 8)) & 1) << plane;
                line[x] = index;
            }
        }
    }
    return image;
}

} // namespace

bool IsPCXData(const QByteArray& AData)
{
    // Byte 2 is the encoding: 0 for plain data, 1 for run-length data.
    return AData.size() >= PCXHeaderSize && quint8(AData[0]) == PCXMaker && quint8(AData[2]) <= 1;
}

QImage ReadPCXImage(const QByteArray& AData)
{
    if (!IsPCXData(AData))
        return QImage();
    TPCXHeader header;
    header.Encoding = quint8(AData[2]);
    header.BitsPerPixel = quint8(AData[3]);
    header.Planes = quint8(AData[65]);
    // Width and height are max minus min plus one, so a window from 0 to 639 gives 640.
    header.Width = qint64(PCXWord(AData, 8)) - PCXWord(AData, 4) + 1;
    header.Height = qint64(PCXWord(AData, 10)) - PCXWord(AData, 6) + 1;
    header.BytesPerLine = PCXWord(AData, 66);
    const int depth = header.BitsPerPixel * header.Planes;
    const bool known = (header.BitsPerPixel == 1 && (header.Planes == 1 || header.Planes == 4)) ||
                       (header.BitsPerPixel == 4 && header.Planes == 1) ||
                       (header.BitsPerPixel == 8 && (header.Planes == 1 || header.Planes == 3));
    // Each plane's line must hold the width's bits: 100 pixels at 4 bits need at least 50 bytes.
    // This keeps every row read in PCXToImage inside the buffer.
    if (!known || !IsPictureSizeAllowed(header.Width, header.Height) ||
        header.BytesPerLine * 8 < header.Width * header.BitsPerPixel)
        return QImage();
    // For example, 80 bytes per line, 3 planes and 100 lines give 24000 bytes.
    const qint64 total = header.BytesPerLine * header.Planes * header.Height;
    if (total > QZMaxPictureBytes)
        return QImage();

    qint64 end = AData.size();
    QList<QRgb> palette;
    if (depth == 8) {
        // Without the trailing palette the picture is read as grey levels.
        const qint64 mark = end - PCXTrailingPaletteSize;
        if (mark >= PCXHeaderSize && quint8(AData[mark]) == PCXTrailingPaletteMarker) {
            palette = PCXPaletteAt(AData, mark + 1, 256);
            end = mark;
        } else {
            for (int level = 0; level < 256; ++level)
                palette.append(qRgb(level, level, level));
        }
    } else if (depth == 4) {
        // Both 4-bit forms, packed and four 1-bit planes, take their 16 colours from the header.
        palette = PCXPaletteAt(AData, PCXHeaderPalette, 16);
    }
    QByteArray pixels(total, '\0');
    if (!UnpackPCX(AData, end, header, pixels))
        return QImage();
    return PCXToImage(header, pixels, palette);
}
