/*
 * Collects picture data from hex text or binary blocks into FPicture and, when the picture ends,
 * turns it into a graphic item. PNG and JPEG bytes are kept as they are. A device-independent
 * bitmap gets a BMP file header, and a device bitmap also gets an info header and a grey palette.
 * Exceeding the byte limit sets rvrtfPictureTooLarge, while unfit bitmap data only drops the
 * picture. The item is sized from the goal size and scale, then added to the open paragraph like
 * any other item.
 */
#include "richtext/model/RVRTFParser.h"

#include "richtext/model/RVRTFScanner.h"
#include "richtext/model/RVRectItem.h"

#include <QtEndian>
#include <climits>
#include <cstring>

namespace rv {
namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr quint32 BitFields = 3;

// Writes the 14-byte file header, little-endian: the signature, the total size at byte 2 and the
// offset of the pixel bits at byte 10. The other bytes stay zero.
QByteArray FileHeader(quint32 fileSize, quint32 bitsOffset)
{
    QByteArray header(FileHeaderSize, '\0');
    header[0] = 'B';
    header[1] = 'M';
    qToLittleEndian(fileSize, header.data() + 2);
    qToLittleEndian(bitsOffset, header.data() + 10);
    return header;
}

// A BMP file of a device-independent bitmap: its header and colours lead its bits.
QByteArray BitmapFile(const QByteArray& dib)
{
    if (dib.size() < InfoHeaderSize)
        return QByteArray();
    const auto* data = reinterpret_cast<const uchar*>(dib.constData());
    const quint32 headerSize = qFromLittleEndian<quint32>(data);
    const quint16 bitCount = qFromLittleEndian<quint16>(data + 14);
    const quint32 compression = qFromLittleEndian<quint32>(data + 16);
    const quint32 used = qFromLittleEndian<quint32>(data + 32);
    if (headerSize < InfoHeaderSize || headerSize > quint32(dib.size()))
        return QByteArray();
    // The bits start after the file header, the info header and the colour table. Without a
    // used-colours count, 8 bits or fewer mean 2^bits entries of 4 bytes, so an 8-bit bitmap with
    // a 40-byte header gives an offset of 14+40+1024 = 1078.
    quint64 colours = used != 0 ? used : bitCount <= 8 ? (quint64(1) << bitCount) : 0;
    quint64 offset = FileHeaderSize + headerSize + colours * 4;
    // Three 4-byte bit-field masks follow a 40-byte header.
    if (compression == BitFields && headerSize == InfoHeaderSize)
        offset += 12;
    // An offset past the end of the file means the header and colours don't fit the data, so no
    // file is made.
    if (offset > quint64(FileHeaderSize) + quint64(dib.size()))
        return QByteArray();
    return FileHeader(quint32(FileHeaderSize + dib.size()), quint32(offset)) + dib;
}

// A BMP file of a device-dependent bitmap's rows (top row first, rows of widthBytes).
QByteArray DeviceBitmapFile(const QByteArray& bits, int width, int height, int bitsPerPixel, int widthBytes)
{
    if (width <= 0 || height <= 0 ||
        (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 &&
         bitsPerPixel != 32))
        return QByteArray();
    // Rows hold rowBytes of pixels. Source rows are widthBytes apart, or padded to 2 bytes when
    // that is not given, and BMP rows are padded to 4 bytes. Width 10 at 1 bit gives rowBytes 2,
    // source stride 2 and BMP stride 4.
    const qint64 rowBytes = (qint64(width) * bitsPerPixel + 7) / 8;
    const qint64 sourceStride = widthBytes > 0 ? widthBytes : (qint64(width) * bitsPerPixel + 15) / 16 * 2;
    const qint64 stride = (qint64(width) * bitsPerPixel + 31) / 32 * 4;
    // Short data, or a built bitmap over RTFMaxPictureBytes, gives no file.
    if (sourceStride < rowBytes || sourceStride * height > bits.size() ||
        stride * height > RTFMaxPictureBytes)
        return QByteArray();
    const int colours = bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0;
    QByteArray info(InfoHeaderSize + colours * 4, '\0');
    auto* header = reinterpret_cast<uchar*>(info.data());
    qToLittleEndian<quint32>(InfoHeaderSize, header);
    qToLittleEndian<qint32>(width, header + 4);
    // Negative: the rows run from the top.
    qToLittleEndian<qint32>(-height, header + 8);
    qToLittleEndian<quint16>(1, header + 12);
    qToLittleEndian<quint16>(quint16(bitsPerPixel), header + 14);
    // Without a palette of their own, the colours of a device bitmap are grey steps.
    for (int index = 0; index < colours; ++index) {
        // One bit per pixel gives entries 0 and 255, and four bits give steps of 17.
        const uchar grey = uchar(colours > 1 ? index * 255 / (colours - 1) : 0);
        uchar* entry = header + InfoHeaderSize + index * 4;
        entry[0] = entry[1] = entry[2] = grey;
    }
    QByteArray pixels(stride * height, '\0');
    for (int row = 0; row < height; ++row)
        memcpy(pixels.data() + row * stride, bits.constData() + row * sourceStride, std::size_t(rowBytes));
    const quint32 offset = quint32(FileHeaderSize + info.size());
    return FileHeader(quint32(offset + pixels.size()), offset) + info + pixels;
}

} // namespace

// Hex digits pair into bytes, and other characters are skipped. An odd digit left at the end of
// one call waits in FPicture.Nibble for the next call. Room for every pair plus one byte is
// reserved before decoding, and the array is then cut back to the bytes written.
bool TRVRTFParser::AddPictureData(QByteArrayView hex)
{
    QByteArray& data = FPicture.Data;
    const qsizetype before = data.size();
    // The limit is checked against the reserve, before memory grows.
    if (before + hex.size() / 2 + 1 > RTFMaxPictureBytes) {
        FResult = rvrtfPictureTooLarge;
        return false;
    }
    data.resize(before + hex.size() / 2 + 1);
    char* out = data.data() + before;
    int nibble = FPicture.Nibble;
    for (const char c : hex) {
        const int value = RTFHexValue(c);
        if (value < 0)
            continue;
        if (nibble < 0) {
            nibble = value;
        } else {
            *out++ = char(nibble << 4 | value);
            nibble = -1;
        }
    }
    FPicture.Nibble = nibble;
    data.resize(out - data.constData());
    return true;
}

bool TRVRTFParser::Binary(qint64 count)
{
    // Raw bytes are taken from the scanner in any destination but kept only in a picture. Returns
    // false when the picture would exceed the limit or fewer bytes than announced remain, which
    // marks the stream malformed.
    const bool picture = Group().Destination == dPicture;
    if (picture && (count > RTFMaxPictureBytes || FPicture.Data.size() + count > RTFMaxPictureBytes)) {
        FResult = rvrtfPictureTooLarge;
        return false;
    }
    const QByteArrayView bytes = FScanner.TakeBinary(count);
    if (bytes.size() < count) {
        FResult = rvrtfMalformed;
        return false;
    }
    if (picture)
        FPicture.Data.append(bytes.data(), bytes.size());
    return true;
}

void TRVRTFParser::AddPicture()
{
    // The picture is taken out of FPicture first, so the next one starts from defaults even when
    // this one is dropped.
    const TPicture picture = std::exchange(FPicture, TPicture());
    if (FGroups.empty() || picture.Data.isEmpty())
        return;
    const TDestination where = Group().Destination;
    // Only pictures in body text, a field result or a shape become items.
    if (where != dBody && where != dFieldResult && where != dShape)
        return;
    auto item = std::make_unique<TRVGraphicItemInfo>();
    switch (picture.Kind) {
    case 1:
        item->ImageClass = QStringLiteral("TPNGObject");
        item->ImageData = picture.Data;
        break;
    case 2:
        item->ImageClass = QStringLiteral("TJPEGImage");
        item->ImageData = picture.Data;
        break;
    case 3:
        item->ImageClass = QStringLiteral("TBitmap");
        item->ImageData = BitmapFile(picture.Data);
        break;
    case 4:
        item->ImageClass = QStringLiteral("TBitmap");
        item->ImageData = DeviceBitmapFile(picture.Data, picture.Width, picture.Height, picture.BitsPerPixel,
                                           picture.WidthBytes);
        break;
    default:
        return;
    }
    if (item->ImageData.isEmpty())
        return;
    // The goal size is scaled by percent, with the scale clamped to 1..1000, and capped at
    // INT_MAX. Goal 1440 at scale 50 gives 720 twips before conversion.
    if (picture.GoalWidth > 0 && picture.GoalHeight > 0) {
        const auto scaled = [](int goal, int scale) {
            return int(std::min<qint64>(qint64(goal) * std::clamp(scale, 1, 1000) / 100, INT_MAX));
        };
        item->ImageWidth = Units(scaled(picture.GoalWidth, picture.ScaleX));
        item->ImageHeight = Units(scaled(picture.GoalHeight, picture.ScaleY));
    }
    // The run is flushed so that the picture follows the text before it.
    FlushRun();
    if (!FParaOpen)
        OpenParagraph();
    AddItem(std::move(item));
}

} // namespace rv
