/*
 * Tests TDIBData, which reads and writes device-independent bitmaps with one extra storage-flag
 * byte before the pixels. The helpers build such files by hand. StoredDIB writes the 14-byte file
 * header, a 40-byte info header, then palette, flag and pixel bytes. Deflated produces zlib data
 * for the compressed flag, and Pixels turns a picture into comparable text rows. Read goes through
 * ReadDIB, which throws EReadError for refused input; the tests compare decoded pixels, round
 * trips and the limits on size and run data.
 */
#include "formats/PIDIBData.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

void PutUInt32(QByteArray& ABytes, quint32 AValue)
{
    char little[4];
    qToLittleEndian(AValue, little);
    ABytes.append(little, 4);
}

void PutUInt16(QByteArray& ABytes, quint16 AValue)
{
    char little[2];
    qToLittleEndian(AValue, little);
    ABytes.append(little, 2);
}

// A stored picture with a 40-byte header: palette, then the flag (when AFlag >= 0) and data.
QByteArray StoredDIB(int AWidth, int AHeight, int ABits, quint32 ACompression, const QByteArray& APalette,
                     int AFlag, const QByteArray& AData, quint32 AImageSize)
{
    QByteArray value("BM");
    // The pixel offset counts the 54 header bytes and the palette but not the flag byte, so the
    // flag sits at that offset and the pixels follow it. The file size field also leaves the flag
    // out.
    const quint32 pixelStart = 54 + quint32(APalette.size());
    PutUInt32(value, pixelStart + AImageSize);
    PutUInt32(value, 0);
    PutUInt32(value, pixelStart);
    // The info header holds size 40, width, height, one plane, bit count, compression and image
    // size, then four zero fields.
    PutUInt32(value, 40);
    PutUInt32(value, quint32(AWidth));
    PutUInt32(value, quint32(AHeight));
    PutUInt16(value, 1);
    PutUInt16(value, quint16(ABits));
    PutUInt32(value, ACompression);
    PutUInt32(value, AImageSize);
    for (int i = 0; i < 4; ++i)
        PutUInt32(value, 0);
    value += APalette;
    // A negative AFlag writes no flag byte; the run-length cases below rely on this.
    if (AFlag >= 0)
        value.append(char(AFlag));
    return value + AData;
}

QByteArray Deflated(const QByteArray& ABytes)
{
    // compressBound leaves room for the worst case. compress2 at level 1 then reports the real
    // size, which is used to trim the buffer.
    uLongf size = compressBound(uLong(ABytes.size()));
    QByteArray packed(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
              reinterpret_cast<const Bytef*>(ABytes.constData()), uLong(ABytes.size()), 1);
    packed.resize(qsizetype(size));
    return packed;
}

// Top-down rows of a picture as "#aarrggbb" texts.
std::vector<std::string> Pixels(const QImage& APicture)
{
    std::vector<std::string> rows;
    for (int y = 0; y < APicture.height(); ++y) {
        std::string row;
        for (int x = 0; x < APicture.width(); ++x)
            row += QString::asprintf("%08x ", APicture.pixel(x, y)).toStdString();
        rows.push_back(row);
    }
    return rows;
}

std::unique_ptr<TDIBData> Read(const QByteArray& AValue)
{
    // ReadDIB may throw, so the tests wrap Read in EXPECT_THROW where refusal is expected.
    auto data = std::make_unique<TDIBData>();
    data->ReadDIB(AValue);
    return data;
}

// Palette of three colours: blue, green, red (stored blue, green, red, reserved).
const QByteArray ThreeColours("\xff\x00\x00\x00\x00\xff\x00\x00\x00\x00\xff\x00", 12);

} // namespace

TEST(DIBDataTest, WritesRawPixelsBottomUpAndReadsThemBack)
{
    TDIBData data;
    // At 32 bits a 2 x 2 picture has 16 pixel bytes, which follow the 54 header bytes and the
    // flag.
    data.SetSize(2, 2);
    data.DIB().setPixel(0, 0, 0x80112233);
    data.DIB().setPixel(1, 1, 0x00445566);
    const QByteArray value = data.WriteDIB();
    ASSERT_EQ(value.size(), 54 + 1 + 16);
    EXPECT_EQ(value.left(2), "BM");
    // The size field is 54 + 16 and leaves out the flag byte.
    EXPECT_EQ(qFromLittleEndian<quint32>(value.constData() + 2), 54u + 16u);
    EXPECT_EQ(value.at(54), '\0') << "the storage flag";
    // Rows are stored bottom-up, so bytes 8 to 11 of the pixel data hold pixel (0, 0) in blue,
    // green, red, alpha order: 0x80112233 becomes 33 22 11 80.
    EXPECT_EQ(value.mid(55 + 8, 4), QByteArray("\x33\x22\x11\x80", 4)) << "top row stored last";
    EXPECT_EQ(Pixels(Read(value)->DIB()), Pixels(data.DIB()));
    // Reading and writing again reproduces the bytes exactly.
    EXPECT_EQ(Read(value)->WriteDIB(), value);

    const QByteArray empty = TDIBData().WriteDIB();
    // An empty picture still writes both headers and the flag, 54 + 1 bytes.
    EXPECT_EQ(empty.size(), 55);
    EXPECT_TRUE(Read(empty)->IsEmpty());
}

TEST(DIBDataTest, ReadsEveryStoredForm)
{
    // 2 x 2: bottom row blue, green; top row red, blue.
    const std::vector<std::string> expected = {"00ff0000 000000ff ", "000000ff 0000ff00 "};
    // The bottom row comes first, each pixel as blue, green, red, reserved: blue, green, then red,
    // blue.
    const QByteArray raw32("\xff\x00\x00\x00\x00\xff\x00\x00"
                           "\x00\x00\xff\x00\xff\x00\x00\x00",
                           16);
    // The RLE8 pairs are: a run of 1 of index 0, a run of 1 of index 1, end of line, runs of index
    // 2 and 0, end of picture.
    const QByteArray rle8("\x01\x00\x01\x01\x00\x00\x01\x02\x01\x00\x00\x01", 12);
    // In RLE4 a run of 2 alternates the nibbles 0 and 1 (blue, green), then end of line, then 2
    // and 0 (red, blue), then end of picture.
    const QByteArray rle4("\x02\x01\x00\x00\x02\x20\x00\x01", 8);
    // A 12-byte core header with 16-bit width, height, planes and bit count, followed by
    // three-byte palette entries.
    const QByteArray core = [] {
        QByteArray value("BM");
        PutUInt32(value, 14 + 12 + 9 + 8);
        PutUInt32(value, 0);
        // The pixel offset counts nine palette bytes; the flag byte then precedes the two padded
        // 1-bit rows.
        PutUInt32(value, 14 + 12 + 9);
        PutUInt32(value, 12);
        PutUInt16(value, 2);
        PutUInt16(value, 2);
        PutUInt16(value, 1);
        PutUInt16(value, 1);
        value += QByteArray("\xff\x00\x00\x00\x00\xff", 6) + QByteArray(3, '\0');
        // One bit per pixel: 1 selects the second entry (red).
        value.append(char(0));
        // Each row is padded to four bytes. The bottom row 0x40 sets the second pixel (blue, red)
        // and the top row 0x80 sets the first (red, blue).
        value += QByteArray("\x40\x00\x00\x00\x80\x00\x00\x00", 8);
        return value;
    }();
    // Every stored form decodes to the same picture. The top-down case reverses the row order
    // under a negative height, and the run-length cases carry no flag byte. An unknown flag value
    // of 7 leaves every pixel zero.
    const struct
    {
        const char* name;
        QByteArray value;
        std::vector<std::string> pixels;
    } cases[] = {
        {"raw", StoredDIB(2, 2, 32, 0, {}, 0, raw32, 16), expected},
        {"zlib", StoredDIB(2, 2, 32, 0, {}, 1, Deflated(raw32), 16), expected},
        {"top-down", StoredDIB(2, -2, 32, 0, {}, 0, raw32.mid(8) + raw32.left(8), 16), expected},
        {"8-bit palette",
         StoredDIB(2, 2, 8, 0, ThreeColours, 0, QByteArray("\x00\x01\x00\x00\x02\x00\x00\x00", 8), 8),
         expected},
        {"RLE8", StoredDIB(2, 2, 8, 1, ThreeColours, -1, rle8, quint32(rle8.size())), expected},
        {"RLE4", StoredDIB(2, 2, 4, 2, ThreeColours, -1, rle4, quint32(rle4.size())), expected},
        {"core header", core, {"00ff0000 000000ff ", "000000ff 00ff0000 "}},
        {"unknown flag",
         StoredDIB(2, 2, 32, 0, {}, 7, raw32, 16),
         {"00000000 00000000 ", "00000000 00000000 "}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pixels(Read(c.value)->DIB()), c.pixels) << c.name;
}

TEST(DIBDataTest, HostilePicturesAreRefusedOrBounded)
{
    // Pictures 16385 wide, 16385 tall top-down, and 16384 x 16384 (1 GiB at four bytes) are all
    // refused with EReadError.
    for (const auto& [width, height] : {std::pair{16385, 1}, std::pair{1, -16385}, std::pair{16384, 16384}})
        EXPECT_THROW(Read(StoredDIB(width, height, 32, 0, {}, 0, {}, 0)), EReadError)
            << width << "x" << height;
    EXPECT_THROW(Read(StoredDIB(2, 2, 7, 0, {}, 0, {}, 0)), EReadError) << "no such bit count";
    EXPECT_THROW(Read(QByteArray("BM\x00\x00", 4)), EReadError) << "cut inside the header";

    // Runs and deltas beyond the picture, and a stream that inflates past the pixels.
    const QByteArray wildRle("\xff\x01\x00\x02\xff\xff\x05\x02\x00\x09\x01\x02\x03", 13);
    // A run of 255 green, a delta of 255 x 255, a run of 5 red, and an absolute block that claims
    // nine pixels with only three bytes left all stay bounded by the 2 x 2 picture.
    EXPECT_EQ(Read(StoredDIB(2, 2, 8, 1, ThreeColours, -1, wildRle, 13))->DIB().size(), QSize(2, 2));
    // One MiB of 0x7f inflates far beyond the 16 pixel bytes. Decoding stops at the picture, and
    // every byte of pixel (1, 1) is 0x7f.
    const QByteArray big = Deflated(QByteArray(1 << 20, '\x7f'));
    const auto inflated = Read(StoredDIB(2, 2, 32, 0, {}, 1, big, 1 << 20));
    EXPECT_EQ(inflated->DIB().pixel(1, 1), 0x7f7f7f7fu);
}
