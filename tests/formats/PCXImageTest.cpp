/*
 * Runs ReadPCXImage on fixture files and on pictures built in memory, and compares the decoded
 * pixels or checks for a null image. The fixtures cover palette, planar, nibble and monochrome
 * forms as well as damaged inputs. ZeroPcx builds headers at and past the size limits without
 * needing files. A null QImage is the only failure signal checked, so refused input must come back
 * null.
 */
#include "formats/PCXImage.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>
#include <vector>

namespace {

QByteArray PcxFixture(const char* name)
{
    // A fixture that cannot be opened yields an empty array instead of failing here.
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/formats/pictures/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An 8-bit, one-plane, run-length encoded picture of zeros, AWidth x AHeight.
QByteArray ZeroPcx(int AWidth, int AHeight, int ABytesPerLine)
{
    // These are the 128-byte PCX header's first four bytes: manufacturer 10, version 5, run-length
    // encoding 1 and 8 bits per pixel.
    QByteArray header(128, '\0');
    header[0] = 10;
    header[1] = 5;
    header[2] = 1;
    header[3] = 8;
    // The window maxima are inclusive, hence side minus one, and are stored little-endian at
    // offsets 8 and 10. Offset 65 holds the plane count and 66 the bytes per line.
    qToLittleEndian<quint16>(quint16(AWidth - 1), header.data() + 8);
    qToLittleEndian<quint16>(quint16(AHeight - 1), header.data() + 10);
    header[65] = 1;
    qToLittleEndian<quint16>(quint16(ABytesPerLine), header.data() + 66);
    QByteArray runs;
    // This reserves two bytes per run. For 16384 bytes that is 16384 / 63 * 2 + 2 = 522, exactly
    // the 261 runs the loop writes.
    runs.reserve(qsizetype(qint64(ABytesPerLine) * AHeight / 63 * 2 + 2));
    // Each pair is a run byte, with the top two bits set and a count of 63, followed by the value
    // 0. The last run may overshoot: 261 runs give 16443 bytes for 16384.
    for (qint64 left = qint64(ABytesPerLine) * AHeight; left > 0; left -= 63)
        runs += QByteArray("\xFF\x00", 2);
    return header + runs;
}

TEST(PCXImage, PalettePicturesGiveTheirColours)
{
    // The EGA palette of the fixtures: index i is (16 i, 0, 255 - 16 i).
    const auto ega = [](int i) {
        return qRgb(16 * i, 0, 255 - 16 * i);
    };
    // These are the expected colours of the rle8 fixture, by index.
    const auto ramp = [](int i) {
        return qRgb(i, 255 - i, i / 2);
    };
    const struct
    {
        const char* name;
        std::vector<std::vector<QRgb>> rows;
    } cases[] = {
        {"rle8.pcx",
         {{ramp(0), ramp(0), ramp(0), ramp(200)},
          {ramp(1), ramp(2), ramp(3), ramp(4)},
          {ramp(255), ramp(255), ramp(255), ramp(255)}}},
        {"planes4.pcx", {{ega(1), ega(2), ega(15)}, {ega(8), ega(4), ega(0)}}},
        {"nibbles.pcx", {{ega(1), ega(2), ega(15)}, {ega(8), ega(4), ega(0)}}},
        {"mono.pcx",
         {{0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF,
           0xFF000000, 0xFFFFFFFF},
          {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000,
           0xFFFFFFFF, 0xFF000000}}},
    };
    for (const auto& c : cases) {
        const QImage image = ReadPCXImage(PcxFixture(c.name));
        // The expected grid sets the size, so a wrong size stops this case before the pixel loop
        // could read outside it.
        ASSERT_EQ(image.size(), QSize(int(c.rows[0].size()), int(c.rows.size()))) << c.name;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                EXPECT_EQ(image.pixel(x, y), c.rows[size_t(y)][size_t(x)]) << c.name << " " << x << "," << y;
    }
}

TEST(PCXImage, SidesUpToTheLimitLoadAndBeyondItAreRefused)
{
    // Both sides may reach 16384. A picture one pixel wide still uses two bytes per line, the even
    // count PCX lines carry.
    EXPECT_EQ(ReadPCXImage(ZeroPcx(16384, 1, 16384)).size(), QSize(16384, 1));
    EXPECT_EQ(ReadPCXImage(ZeroPcx(1, 16384, 2)).size(), QSize(1, 16384));
    // Each of these is refused. The first two are one pixel past a side limit. The third has 16384
    // x 4097 pixels, which at four bytes exceed 256 MiB (16384 x 4096 x 4 is exactly 256 MiB). The
    // last gives four bytes per line for eight 8-bit pixels.
    const QByteArray refused[] = {ZeroPcx(16385, 1, 16386), ZeroPcx(1, 16385, 2),
                                  // Above 256 MiB of 32-bit pixels, though each side is allowed.
                                  ZeroPcx(16384, 4097, 16384),
                                  // A line shorter than its pixels.
                                  ZeroPcx(8, 1, 4)};
    for (const QByteArray& data : refused)
        EXPECT_TRUE(ReadPCXImage(data).isNull());
}

TEST(PCXImage, RunsStopAtTheLastPixelAndShortDataFails)
{
    // The overrun fixture carries a run past its last pixel; decoding stops there and keeps the 2
    // x 2 picture.
    const QImage clipped = ReadPCXImage(PcxFixture("hostile/overrun.pcx"));
    ASSERT_EQ(clipped.size(), QSize(2, 2));
    EXPECT_EQ(clipped.pixel(1, 1), qRgb(5, 5, 5));
    // Truncated data, an oversized header and a file of another format all yield a null image.
    for (const char* name : {"hostile/cut.pcx", "hostile/huge.pcx", "bitmap.bmp"})
        EXPECT_TRUE(ReadPCXImage(PcxFixture(name)).isNull()) << name;
}

} // namespace
