/*
 * Checks LoadDIBFromStream, which splits a bitmap file read from a stream into its info header,
 * pixel bits, width and height, and GraphicToDIB, which fills the same outputs from an image. Each
 * bad case is made by patching a good fixture at 14 plus a field offset, where 14 skips the file
 * header. Every refusal must also clear all four outputs.
 */
#include "gfx/DeviceIndependentBitmap.h"
#include "core/delphi/MemoryStream.h"

#include <QFile>
#include <QtEndian>
#include <climits>
#include <gtest/gtest.h>

namespace {

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/gfx/") + QLatin1String(name));
    // A fixture file that cannot be opened gives an empty array, which the loader then refuses
    // like the "empty" case.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct DIB
{
    // Width and height start at -1, so a refusal that leaves them alone can be told from one that
    // resets them to 0.
    bool loaded = false;
    QByteArray header;
    QByteArray bits;
    int width = -1;
    int height = -1;
};

DIB load(const QByteArray& data)
{
    DIB dib;
    delphi::TMemoryStream stream(data);
    dib.loaded = LoadDIBFromStream(&stream, dib.header, dib.bits, dib.width, dib.height);
    return dib;
}

} // namespace

TEST(DeviceIndependentBitmap, CoreAndTopDownHeadersLoad)
{
    const DIB core = load(fixture("core12.bmp"));
    ASSERT_TRUE(core.loaded);
    // The 12-byte core header is kept as it is, and 48 bytes of rows go with a width of 4.
    EXPECT_EQ(core.header.size(), 12);
    EXPECT_EQ(core.bits.size(), 48);
    EXPECT_EQ(core.width, 4);

    const DIB topDown = load(fixture("topdown.bmp"));
    ASSERT_TRUE(topDown.loaded);
    // The top-down fixture still reports a positive height of 3.
    EXPECT_EQ(topDown.height, 3);
    EXPECT_EQ(topDown.bits.size(), 48);
}

TEST(DeviceIndependentBitmap, RefusalsClearEveryOutput)
{
    QByteArray shortStated = fixture("topdown.bmp");
    shortStated[14 + 20] = 40; // the image-size field says 40 of the 48 bytes the rows need
    // 65535 × 65535 pixels of 32 bits need more bytes than 32 bits can count.
    QByteArray huge = fixture("core12.bmp");
    // In the core header, bytes 4 to 7 hold the 16-bit width and height and byte 10 the bit count.
    // A 65535-pixel row of 4-byte pixels is 262140 bytes, and 65535 such rows come to about 17.2
    // billion bytes, past 4294967295.
    huge[14 + 4] = huge[14 + 5] = huge[14 + 6] = huge[14 + 7] = char(0xFF);
    huge[14 + 10] = 32;
    // 2147483647 x 2147483647 pixels with a stated pixel block that the stream holds.
    QByteArray claimed = fixture("topdown.bmp");
    // Offsets 4 and 8 are the 32-bit width and height of the 40-byte info header, 14 its bit count
    // and 20 its image size. A stated size of 40 fits in the stream, so only the pixel count is
    // too large.
    for (const int field : {4, 8})
        qToLittleEndian<qint32>(INT_MAX, claimed.data() + 14 + field);
    claimed[14 + 14] = 32;
    qToLittleEndian<quint32>(40, claimed.data() + 14 + 20);
    const struct
    {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"size past 32 bits", huge},
        {"more pixels than the cap", claimed},
        {"version-4 header", fixture("v4header.bmp")},
        {"pixels past the stream", fixture("core12.bmp").chopped(10)},
        {"stated size short of the rows", shortStated},
        {"not a bitmap", QByteArray("PK\x03\x04 and more bytes than a header")},
        {"empty", QByteArray()},
    };
    // Each case, named in its failure message, must fail and leave both byte arrays empty and both
    // sizes at 0.
    for (const auto& c : cases) {
        const DIB dib = load(c.data);
        EXPECT_FALSE(dib.loaded) << c.name;
        EXPECT_TRUE(dib.header.isEmpty() && dib.bits.isEmpty()) << c.name;
        EXPECT_EQ(dib.width, 0) << c.name;
        EXPECT_EQ(dib.height, 0) << c.name;
    }
}

TEST(DeviceIndependentBitmap, GraphicsGoThroughTheirBitmapForm)
{
    QImage image(5, 7, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    DIB dib;
    ASSERT_TRUE(GraphicToDIB(image, dib.header, dib.bits, dib.width, dib.height));
    EXPECT_EQ(dib.width, 5);
    EXPECT_EQ(dib.height, 7);
    // A null image is refused, and the width set by the previous call is reset to 0.
    EXPECT_FALSE(GraphicToDIB(QImage(), dib.header, dib.bits, dib.width, dib.height));
    EXPECT_EQ(dib.width, 0);
}
