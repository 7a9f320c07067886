/*
 * Splits a BMP stream into the header block (the bytes between the 14-byte file header and the
 * pixel offset, so the info header plus any colour table) and the pixel block, checking sizes
 * before each read. layoutOf derives width, height and the pixel block's length from a core or
 * info header. LoadDIBFromStream reads the file header, that header block and then the pixel bytes
 * in that order, setting its outputs only after all three succeed. GraphicToDIB feeds it a BMP
 * that Qt writes in memory.
 */
#include "gfx/DeviceIndependentBitmap.h"

#include "core/delphi/MemoryStream.h"

#include <QBuffer>
#include <QtEndian>
#include <cstdlib>

namespace {

constexpr qint64 kFileHeaderSize = 14;
constexpr qint64 kCoreHeaderSize = 12;
constexpr qint64 kInfoHeaderSize = 40;
constexpr qint64 kSmallestPixelBlock = 32;

// Little-endian reads at a byte offset; the callers check the block's length first.
quint16 uint16At(const QByteArray& data, qint64 offset)
{
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

qint32 int32At(const QByteArray& data, qint64 offset)
{
    return qFromLittleEndian<qint32>(data.constData() + offset);
}

quint32 uint32At(const QByteArray& data, qint64 offset)
{
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

// Rows are padded to whole 32-bit words: width 10 at 24 bits is 240 bits, rounded up to 256, so 32
// bytes.
qint64 rowBytes(qint64 width, qint64 bitCount)
{
    return (width * bitCount + 31) / 32 * 4;
}

struct DIBLayout
{
    qint64 width = 0;
    qint64 height = 0;
    qint64 pixelBytes = 0;
};

// A size with pixels and no more of them than the cap; the row bytes of such a size cannot overflow.
bool takenSize(const DIBLayout& layout)
{
    return layout.width > 0 && layout.height > 0 && layout.width * layout.height <= kMaxDIBPixels;
}

// The picture's size and the bytes of its pixel block, or nothing for a header we do not take.
bool layoutOf(const QByteArray& header, DIBLayout& layout)
{
    if (header.size() < 4)
        return false;
    const quint32 headerSize = uint32At(header, 0);
    // Core header: 16-bit unsigned width and height at 4 and 6, bit count at 10; the pixel block
    // is exactly the padded rows.
    if (headerSize == kCoreHeaderSize && header.size() >= kCoreHeaderSize) {
        layout.width = uint16At(header, 4);
        layout.height = uint16At(header, 6);
        if (!takenSize(layout))
            return false;
        layout.pixelBytes = layout.height * rowBytes(layout.width, uint16At(header, 10));
        return true;
    }
    if (headerSize != kInfoHeaderSize || header.size() < kInfoHeaderSize)
        return false;
    // Info header: a signed 32-bit width, so a negative width fails takenSize; the height's sign
    // is dropped and only its size counts.
    layout.width = int32At(header, 4);
    layout.height = std::abs(qint64(int32At(header, 8)));
    if (!takenSize(layout))
        return false;
    const qint64 rows = layout.height * rowBytes(layout.width, uint16At(header, 14));
    // The stated image size at 20 may be 0, meaning the rows alone; a stated size below the rows
    // is refused, a larger one is kept and read whole.
    const qint64 stated = uint32At(header, 20);
    layout.pixelBytes = stated == 0 ? rows : stated;
    return layout.pixelBytes >= rows;
}

// The block is resized first, so even a short read leaves it count bytes long; only the return
// value tells.
bool readExactly(delphi::TStream& stream, QByteArray& block, qint64 count)
{
    block.resize(count);
    return stream.Read(block.data(), count) == count;
}

} // namespace

bool LoadDIBFromStream(delphi::TStream* AStream, QByteArray& AHeader, QByteArray& ABits, int& AWidth,
                       int& AHeight)
{
    AHeader.clear();
    ABits.clear();
    AWidth = 0;
    AHeight = 0;
    if (!AStream)
        return false;
    // Counted before the file header is read, so rest - offset is what follows the pixel offset.
    const qint64 rest = AStream->Size() - AStream->Position();
    QByteArray fileHeader;
    if (!readExactly(*AStream, fileHeader, kFileHeaderSize) || uint16At(fileHeader, 0) != 0x4D42)
        return false;
    const qint64 offset = uint32At(fileHeader, 10);
    // An offset of 14 or less leaves no header block, and an offset at or past the end leaves no
    // pixels; both fail here.
    if (offset - kFileHeaderSize < 1 || rest - offset < 1)
        return false;

    QByteArray header;
    QByteArray bits;
    DIBLayout layout;
    if (!readExactly(*AStream, header, offset - kFileHeaderSize) || !layoutOf(header, layout))
        return false;
    // A pixel block under 32 bytes or longer than the stream's remainder is refused before any
    // read.
    if (layout.pixelBytes < kSmallestPixelBlock || layout.pixelBytes > rest - offset)
        return false;
    if (!readExactly(*AStream, bits, layout.pixelBytes))
        return false;
    // Outputs are set only now, so each earlier return leaves them cleared as at the start.
    AHeader = header;
    ABits = bits;
    AWidth = int(layout.width);
    AHeight = int(layout.height);
    return true;
}

bool GraphicToDIB(const QImage& AGraphic, QByteArray& AHeader, QByteArray& ABits, int& AWidth, int& AHeight)
{
    QByteArray written;
    QBuffer buffer(&written);
    // A null graphic or a buffer that will not open leaves written empty for the load below.
    if (!AGraphic.isNull() && buffer.open(QIODevice::WriteOnly))
        AGraphic.save(&buffer, "BMP");
    delphi::TMemoryStream stream(written);
    return LoadDIBFromStream(&stream, AHeader, ABits, AWidth, AHeight);
}
