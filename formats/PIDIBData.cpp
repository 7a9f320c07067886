/*
 * Converts between a stored bitmap file and a 32-bit in-memory QImage. ReadDIB parses the header
 * through ReadLayout into a TDIBLayout and checks it with CheckLayout, then takes one of two
 * paths. Run-length data goes through DecodeRLE to palette indexes and then PictureFromIndexes.
 * Other data is copied or inflated into a padded row buffer that PictureFromRows expands pixel by
 * pixel through StoredPixel. WriteDIB produces the reverse form, with bottom-up 32-bit rows after
 * a zero flag byte. Every header read goes through bounds-checked little-endian helpers that raise
 * EReadError on short data.
 */
#include "formats/PIDIBData.h"

#include "core/QZHooks.h"

#include <QtEndian>
#include <cstring>
#include <zlib.h>

namespace {

// Byte sizes of the file header and the two information header forms; the information header
// starts right after the 14-byte file header, so its size field sits at offset 14.
constexpr int DIBFileHeaderSize = 14;
constexpr int DIBInfoHeaderSize = 40;
constexpr int DIBCoreHeaderSize = 12;

[[noreturn]] void ThrowBadDIB()
{
    throw EReadError(QStringLiteral("Invalid bitmap in image file"));
}

// Reads a little-endian value and raises EReadError instead of reading past either end: offset 46
// in a 48-byte array passes for 16 bits (46 + 2 = 48) but fails here (46 + 4 > 48).
quint32 DIBUInt32(const QByteArray& ABytes, qint64 AOffset)
{
    if (AOffset < 0 || AOffset + 4 > ABytes.size())
        ThrowBadDIB();
    return qFromLittleEndian<quint32>(ABytes.constData() + AOffset);
}

quint16 DIBUInt16(const QByteArray& ABytes, qint64 AOffset)
{
    if (AOffset < 0 || AOffset + 2 > ABytes.size())
        ThrowBadDIB();
    return qFromLittleEndian<quint16>(ABytes.constData() + AOffset);
}

// Writes little-endian bytes whatever the host byte order.
void AppendUInt32(QByteArray& ABytes, quint32 AValue)
{
    char little[4];
    qToLittleEndian(AValue, little);
    ABytes.append(little, 4);
}

void AppendUInt16(QByteArray& ABytes, quint16 AValue)
{
    char little[2];
    qToLittleEndian(AValue, little);
    ABytes.append(little, 2);
}

// The header fields a stored picture is decoded with.
struct TDIBLayout
{
    int width = 0;
    int height = 0; // negative: rows top-down
    int bitCount = 0;
    quint32 compression = 0;
    quint32 imageSize = 0;
    qint32 xPelsPerMeter = 0;
    qint32 yPelsPerMeter = 0;
    QList<quint32> palette; // BGRA entries as stored
    // Red, green and blue masks in that order, defaulting to the 8-8-8 layout; they are replaced
    // only when compression is 3.
    quint32 masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};

    // Bytes per stored row, padded to a multiple of four and computed in 64 bits: width 5 at 24
    // bits gives (120 + 31) / 32 * 4 = 16 bytes.
    qint64 Stride() const { return ((qint64(width) * bitCount + 31) / 32) * 4; }
    int Rows() const { return height < 0 ? -height : height; }
};

// Appends exactly ACount entries, each assembled little-endian, so a 3-byte core entry fills the
// low three bytes and leaves a zero top byte; an entry that would run past the data is appended as
// 0.
void ReadPalette(const QByteArray& AValue, qint64 AStart, int ACount, int AEntrySize, TDIBLayout& ALayout)
{
    for (int i = 0; i < ACount; ++i) {
        const qint64 at = AStart + qint64(i) * AEntrySize;
        quint32 entry = 0;
        if (at + AEntrySize <= AValue.size()) {
            for (int b = 0; b < AEntrySize; ++b)
                entry |= quint32(uchar(AValue.at(at + b))) << (8 * b);
        }
        ALayout.palette.append(entry);
    }
}

// Chooses the header form by the size field: exactly 12 means the core header with 16-bit fields
// and 3-byte palette entries, 40 or more the information header, and anything else is rejected.
// Palette or masks start right after the header, whatever its length.
TDIBLayout ReadLayout(const QByteArray& AValue)
{
    TDIBLayout layout;
    const quint32 headerSize = DIBUInt32(AValue, DIBFileHeaderSize);
    const qint64 paletteStart = DIBFileHeaderSize + qint64(headerSize);
    if (headerSize == DIBCoreHeaderSize) {
        layout.width = DIBUInt16(AValue, 18);
        layout.height = DIBUInt16(AValue, 20);
        layout.bitCount = DIBUInt16(AValue, 24);
        if (layout.bitCount <= 8)
            ReadPalette(AValue, paletteStart, 1 << layout.bitCount, 3, layout);
        // The core header carries no image size, so it is derived from stride times rows.
        layout.imageSize = quint32(layout.Stride() * layout.Rows());
        return layout;
    }
    if (headerSize < DIBInfoHeaderSize)
        ThrowBadDIB();
    layout.width = qint32(DIBUInt32(AValue, 18));
    layout.height = qint32(DIBUInt32(AValue, 22));
    layout.bitCount = DIBUInt16(AValue, 28);
    layout.compression = DIBUInt32(AValue, 30);
    layout.imageSize = DIBUInt32(AValue, 34);
    layout.xPelsPerMeter = qint32(DIBUInt32(AValue, 38));
    layout.yPelsPerMeter = qint32(DIBUInt32(AValue, 42));
    const quint32 colorsUsed = DIBUInt32(AValue, 46);
    // With compression 3, the three words after the header are the masks; a mask lying beyond the
    // data becomes 0, which MaskedChannel turns into a zero channel.
    if (layout.compression == 3) {
        for (int i = 0; i < 3; ++i)
            layout.masks[i] =
                paletteStart + 4 * (i + 1) <= AValue.size() ? DIBUInt32(AValue, paletteStart + 4 * i) : 0;
    } else if (layout.bitCount <= 8) {
        // A nonzero colors-used field is capped at 256 entries; zero means the full 2^bits, e.g.
        // 16 entries for 4 bits.
        const int entries = colorsUsed != 0 ? int(qMin<quint32>(colorsUsed, 256)) : 1 << layout.bitCount;
        ReadPalette(AValue, paletteStart, entries, 4, layout);
    }
    return layout;
}

void CheckLayout(const TDIBLayout& ALayout)
{
    // The INT32_MIN test comes before Rows() because negating that value overflows.
    if (ALayout.width < 0 || ALayout.height == INT32_MIN ||
        !PIPictureSizeAllowed(ALayout.width, ALayout.Rows()))
        ThrowBadDIB();
    const int bits = ALayout.bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        ThrowBadDIB();
    const quint32 compression = ALayout.compression;
    // Compression 1 needs 8 bits, 2 needs 4 bits and 3 needs 16 or 32; run-length pictures may not
    // be top-down.
    if (compression > 3 || (compression == 1 && bits != 8) || (compression == 2 && bits != 4) ||
        (compression == 3 && bits != 16 && bits != 32) ||
        ((compression == 1 || compression == 2) && ALayout.height < 0))
        ThrowBadDIB();
}

// Decodes run-length data into one palette index per pixel, bottom row first; runs that
// leave the picture are dropped.
QByteArray DecodeRLE(const QByteArray& AData, const TDIBLayout& ALayout)
{
    const int width = ALayout.width;
    const int rows = ALayout.Rows();
    const bool fourBits = ALayout.compression == 2;
    // Starts all zero, so pixels that no run reaches keep palette index 0.
    QByteArray indexes(qint64(width) * rows, '\0');
    // All writes pass this check, so runs and deltas that overshoot a row are dropped rather than
    // wrapping into the next row.
    const auto put = [&](qint64 x, qint64 y, uchar index) {
        if (x >= 0 && x < width && y >= 0 && y < rows)
            indexes[y * width + x] = char(index);
    };
    qint64 x = 0;
    qint64 y = 0;
    qsizetype i = 0;
    // Reads byte pairs. A nonzero first byte repeats the second byte that many times. A zero first
    // byte makes the second an escape: 0 ends the row, 1 ends the picture, 2 is a delta, and 3 or
    // more starts that many literal pixels.
    while (i + 1 < AData.size() && y < rows) {
        const uchar count = uchar(AData.at(i));
        const uchar value = uchar(AData.at(i + 1));
        i += 2;
        if (count > 0) {
            for (int n = 0; n < count; ++n, ++x)
                put(x, y, fourBits ? ((n % 2) ? value & 0x0F : value >> 4) : value);
            continue;
        }
        if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            // A delta whose two offset bytes are missing ends decoding.
            if (i + 1 >= AData.size())
                break;
            x += uchar(AData.at(i));
            y += uchar(AData.at(i + 1));
            i += 2;
        } else {
            // Literal runs are padded to an even byte count: 5 four-bit pixels take 3 bytes plus
            // one pad byte, so i advances by 4.
            const qsizetype byteCount = fourBits ? (value + 1) / 2 : value;
            for (int n = 0; n < value; ++n, ++x) {
                const qsizetype at = i + (fourBits ? n / 2 : n);
                if (at >= AData.size())
                    break;
                const uchar byte = uchar(AData.at(at));
                put(x, y, fourBits ? ((n % 2) ? byte & 0x0F : byte >> 4) : byte);
            }
            i += byteCount + (byteCount % 2);
        }
    }
    return indexes;
}

// Inflates at most ACapacity bytes; a broken stream leaves what it gave.
QByteArray InflateDIBPixels(const char* AData, qint64 ASize, qint64 ACapacity)
{
    // Sized and zero-filled up front, so bytes the stream never produced stay 0.
    QByteArray pixels(ACapacity, '\0');
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return pixels;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(AData));
    // avail_in is a uInt, so the input length is clamped to UINT32_MAX.
    stream.avail_in = uInt(qMin<qint64>(ASize, UINT32_MAX));
    stream.next_out = reinterpret_cast<Bytef*>(pixels.data());
    stream.avail_out = uInt(ACapacity);
    // Stops when the output is full or inflate returns anything but Z_OK, including stream end or
    // a data error.
    while (stream.avail_out > 0) {
        const int status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK)
            break;
    }
    inflateEnd(&stream);
    return pixels;
}

// Counts trailing zero bits: 0x03E0 gives 5, and a zero mask gives 0.
int MaskShift(quint32 AMask)
{
    int shift = 0;
    while (AMask && !(AMask & 1)) {
        AMask >>= 1;
        ++shift;
    }
    return shift;
}

// Scales the field to 0..255 by the mask's width: for mask 0x7C00 the maximum is 31, so a field
// value of 16 becomes 16 * 255 / 31 = 131. A zero mask returns before the division.
uchar MaskedChannel(quint32 APixel, quint32 AMask)
{
    if (!AMask)
        return 0;
    const quint32 value = (APixel & AMask) >> MaskShift(AMask);
    const quint32 maximum = AMask >> MaskShift(AMask);
    return uchar(value * 255 / maximum);
}

// One stored pixel as the four bytes of a 32-bit picture (blue, green, red, reserved).
quint32 StoredPixel(const TDIBLayout& ALayout, const uchar* ARow, int AX)
{
    switch (ALayout.bitCount) {
    case 32:
        // Only masked 32-bit data whose masks differ from the default is rescaled; otherwise the
        // stored word is returned as is, top byte included.
        if (ALayout.compression == 3 && (ALayout.masks[0] != 0x00FF0000 || ALayout.masks[1] != 0x0000FF00 ||
                                         ALayout.masks[2] != 0x000000FF)) {
            const quint32 pixel = qFromLittleEndian<quint32>(ARow + 4 * AX);
            return quint32(MaskedChannel(pixel, ALayout.masks[2])) |
                   quint32(MaskedChannel(pixel, ALayout.masks[1])) << 8 |
                   quint32(MaskedChannel(pixel, ALayout.masks[0])) << 16;
        }
        return qFromLittleEndian<quint32>(ARow + 4 * AX);
    case 24:
        return quint32(ARow[3 * AX]) | quint32(ARow[3 * AX + 1]) << 8 | quint32(ARow[3 * AX + 2]) << 16;
    case 16: {
        const quint32 pixel = qFromLittleEndian<quint16>(ARow + 2 * AX);
        // Uncompressed 16-bit pixels use the 5-5-5 layout, and compression 3 substitutes the
        // header masks.
        const quint32 red = ALayout.compression == 3 ? ALayout.masks[0] : 0x7C00;
        const quint32 green = ALayout.compression == 3 ? ALayout.masks[1] : 0x03E0;
        const quint32 blue = ALayout.compression == 3 ? ALayout.masks[2] : 0x001F;
        return quint32(MaskedChannel(pixel, blue)) | quint32(MaskedChannel(pixel, green)) << 8 |
               quint32(MaskedChannel(pixel, red)) << 16;
    }
    default: {
        const int bits = ALayout.bitCount;
        // Indexed pixels are packed from the most significant bit: at 4 bits pixel 3 starts at bit
        // 12, in byte 1, and shifts right by 8 - 4 - 4 = 0 to take the low nibble.
        const qint64 bit = qint64(AX) * bits;
        const uchar byte = ARow[bit / 8];
        const int index = (byte >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
        // An index beyond the palette gives 0.
        return index < ALayout.palette.size() ? ALayout.palette.at(index) : 0;
    }
    }
}

// Index row 0 is the bottom row, so it goes to the last scanline; each palette word is written
// straight into an ARGB32 pixel, which puts its fourth byte in the alpha position.
QImage PictureFromIndexes(const QByteArray& AIndexes, const TDIBLayout& ALayout)
{
    QImage picture(ALayout.width, ALayout.Rows(), QImage::Format_ARGB32);
    for (int row = 0; row < ALayout.Rows(); ++row) {
        auto* line = reinterpret_cast<quint32*>(picture.scanLine(ALayout.Rows() - 1 - row));
        for (int x = 0; x < ALayout.width; ++x) {
            const int index = uchar(AIndexes.at(qint64(row) * ALayout.width + x));
            line[x] = index < ALayout.palette.size() ? ALayout.palette.at(index) : 0;
        }
    }
    return picture;
}

// A positive height stores the bottom row first, so stored row 0 goes to the last scanline; a
// negative height keeps the order. ARaw must hold Stride() * Rows() bytes.
QImage PictureFromRows(const QByteArray& ARaw, const TDIBLayout& ALayout)
{
    QImage picture(ALayout.width, ALayout.Rows(), QImage::Format_ARGB32);
    const qint64 stride = ALayout.Stride();
    for (int row = 0; row < ALayout.Rows(); ++row) {
        const int target = ALayout.height < 0 ? row : ALayout.Rows() - 1 - row;
        auto* line = reinterpret_cast<quint32*>(picture.scanLine(target));
        const auto* stored = reinterpret_cast<const uchar*>(ARaw.constData()) + qint64(row) * stride;
        for (int x = 0; x < ALayout.width; ++x)
            line[x] = StoredPixel(ALayout, stored, x);
    }
    return picture;
}

} // namespace

// Sides are checked first and the arguments are 64-bit, so the product stays in range: 16384 x
// 16384 passes the side test but needs 1 GiB and fails.
bool PIPictureSizeAllowed(qint64 AWidth, qint64 AHeight)
{
    return AWidth >= 0 && AHeight >= 0 && AWidth <= PIMaxPictureSide && AHeight <= PIMaxPictureSide &&
           AWidth * AHeight * 4 <= PIMaxPictureBytes;
}

// Built once: a single unpublished binary property "DIB" that streams through WriteDIB and
// ReadDIB.
const TStreamProperties& TDIBData::StreamProperties() const
{
    static const TStreamProperties properties = [] {
        TStreamProperty dib = StreamProperty<TDIBData, QByteArray>(
            "DIB", TStreamPropertyKind::Binary, [](const TDIBData& AData) { return AData.WriteDIB(); },
            [](TDIBData& AData, QByteArray AValue) { AData.ReadDIB(AValue); });
        dib.Published = false;
        return TStreamProperties{dib};
    }();
    return properties;
}

void TDIBData::SetDIB(const QImage& APicture)
{
    FDIB = APicture.isNull() || APicture.format() == QImage::Format_ARGB32
               ? APicture
               : APicture.convertToFormat(QImage::Format_ARGB32);
}

// Any nonpositive side gives a null picture, which IsEmpty reports.
void TDIBData::SetSize(int AWidth, int AHeight)
{
    if (AWidth <= 0 || AHeight <= 0) {
        FDIB = QImage();
        return;
    }
    FDIB = QImage(AWidth, AHeight, QImage::Format_ARGB32);
    FDIB.fill(0);
}

void TDIBData::Assign(const TDIBData& ASource)
{
    // copy() detaches the pixel data, so later edits of either picture leave the other unchanged.
    FDIB = ASource.FDIB.copy();
    FXPelsPerMeter = ASource.FXPelsPerMeter;
    FYPelsPerMeter = ASource.FYPelsPerMeter;
}

QByteArray TDIBData::WriteDIB() const
{
    const quint32 width = quint32(FDIB.width());
    const quint32 height = quint32(FDIB.height());
    const quint32 imageSize = width * height * 4;
    QByteArray value;
    try {
        value.reserve(DIBFileHeaderSize + DIBInfoHeaderSize + 1 + qsizetype(imageSize));
        value.append("BM", 2);
        // The file size counts headers and pixels but not the flag byte; the pixel offset, 54,
        // points at the flag, which ReadDIB expects before the pixels.
        AppendUInt32(value, imageSize + DIBFileHeaderSize + DIBInfoHeaderSize);
        AppendUInt32(value, 0);
        AppendUInt32(value, DIBFileHeaderSize + DIBInfoHeaderSize);
        AppendUInt32(value, DIBInfoHeaderSize);
        AppendUInt32(value, width);
        // A positive height marks bottom-up rows, matching the reversed row loop below.
        AppendUInt32(value, height);
        AppendUInt16(value, 1);
        AppendUInt16(value, 32);
        AppendUInt32(value, 0);
        AppendUInt32(value, imageSize);
        AppendUInt32(value, quint32(FXPelsPerMeter));
        AppendUInt32(value, quint32(FYPelsPerMeter));
        // Colors used and important are 0, and no palette is written.
        AppendUInt32(value, 0);
        AppendUInt32(value, 0);
        // Files of format version 1 always hold raw pixels.
        value.append('\0');
        // Each row is width * 4 bytes, already a multiple of four, so no padding is needed.
        for (int row = int(height) - 1; row >= 0; --row)
            value.append(reinterpret_cast<const char*>(FDIB.constScanLine(row)), qsizetype(width) * 4);
    } catch (const std::exception&) {
        // The record goes on with the value as far as it came.
        DoShowMessage(nullptr, QZKindError, QStringLiteral("error in dib write"));
    }
    return value;
}

void TDIBData::ReadDIB(const QByteArray& AValue)
{
    TDIBLayout layout = ReadLayout(AValue);
    CheckLayout(layout);
    // The resolution is kept even when the picture turns out empty.
    FXPelsPerMeter = layout.xPelsPerMeter;
    FYPelsPerMeter = layout.yPelsPerMeter;
    if (layout.width == 0 || layout.height == 0) {
        FDIB = QImage();
        return;
    }
    // An offset past the end is rejected; an offset exactly at the end leaves every pixel 0.
    const qint64 pixelStart = DIBUInt32(AValue, 10);
    if (pixelStart > AValue.size())
        ThrowBadDIB();
    if (layout.compression == 1 || layout.compression == 2) {
        // Run-length data ends at the stored file size or at the real end, whichever comes first.
        const qint64 end = qMin<qint64>(DIBUInt32(AValue, 2), AValue.size());
        FDIB = PictureFromIndexes(
            DecodeRLE(AValue.mid(pixelStart, qMax<qint64>(0, end - pixelStart)), layout), layout);
        return;
    }
    // Capacity covers the full padded area that PictureFromRows reads.
    const qint64 capacity = layout.Stride() * layout.Rows();
    QByteArray raw(capacity, '\0');
    if (pixelStart < AValue.size()) {
        // The byte at the pixel offset is the storage flag: 0 means raw and 1 means zlib; any
        // other flag leaves all pixels zero.
        const uchar flag = uchar(AValue.at(pixelStart));
        const qint64 bytesLeft = AValue.size() - pixelStart - 1;
        // Copies the smallest of image size, bytes after the flag, and capacity: an image size of
        // 1000 with 600 bytes left copies 600, and the rest stays zero.
        const qint64 count = qMin<qint64>(qMin<qint64>(layout.imageSize, bytesLeft), capacity);
        if (flag == 0)
            std::memcpy(raw.data(), AValue.constData() + pixelStart + 1, size_t(count));
        else if (flag == 1)
            raw = InflateDIBPixels(AValue.constData() + pixelStart + 1, bytesLeft,
                                   qMin<qint64>(layout.imageSize, capacity));
        // Inflation returns only image-size bytes when that is smaller, so the buffer is padded
        // back to capacity.
        raw.resize(capacity, '\0');
    }
    FDIB = PictureFromRows(raw, layout);
}
