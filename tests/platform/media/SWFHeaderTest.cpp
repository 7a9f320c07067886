/*
 * Checks ReadSWFHeader on movies built in memory: plain FWS files, zlib-compressed CWS files,
 * inputs it must refuse, and a CWS body that inflates to 10 MiB of zeros. frameHeader supplies the
 * bytes after the 8-byte prefix, and swf adds signature, version and length. compressed wraps a
 * body with zlib, and read hands a byte array to the device overload.
 */
#include "platform/media/SWFHeader.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

using platform::media::ReadSWFHeader;
using platform::media::TSWFHeader;

namespace {

// The 25 bytes after the first 8: a rectangle of 15-bit fields (5 + 60 bits, so byte 8 is
// its last), then the frame rate fraction at 9, its integer part at 10, the count at 11-12.
QByteArray frameHeader()
{
    QByteArray body(25, '\0');
    const quint64 fields[] = {0, 11000, 0, 8000};
    // Bits are laid out as text, most significant first: the field width 15 as 01111, then each
    // value in 15 binary digits. A value above 32767 would get more digits and shift every later
    // bit.
    QString bits = QStringLiteral("%1").arg(15, 5, 2, QLatin1Char('0'));
    for (const quint64 field : fields)
        bits += QStringLiteral("%1").arg(field, 15, 2, QLatin1Char('0'));
    // Each 1 sets its bit, filling every byte from its high bit down.
    for (int i = 0; i < bits.size(); ++i) {
        if (bits[i] == QLatin1Char('1'))
            body[i / 8] = char(quint8(body[i / 8]) | (0x80 >> (i % 8)));
    }
    body[9] = 0x40;
    body[10] = 24;
    qToLittleEndian<quint16>(300, body.data() + 11);
    return body;
}

QByteArray compressed(const QByteArray& data)
{
    // compress writes at most compressBound bytes and stores the real length in size, which then
    // trims the buffer.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(int(size), '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
             uLong(data.size()));
    out.resize(int(size));
    return out;
}

QByteArray swf(const char* signature, int version, const QByteArray& body)
{
    QByteArray file(signature, 3);
    file.append(char(version));
    QByteArray length(4, '\0');
    // The length counts the 8-byte prefix plus the body as passed, so for a CWS file it is the
    // compressed size.
    qToLittleEndian<quint32>(quint32(8 + body.size()), length.data());
    return file + length + body;
}

bool read(const QByteArray& data, TSWFHeader& header)
{
    // QBuffer needs a mutable byte array, hence the copy of the const input.
    QByteArray copy = data;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    return ReadSWFHeader(device, header);
}

} // namespace

TEST(SWFHeader, UncompressedHeaderDecodesTheRectangleRateAndCount)
{
    TSWFHeader header;
    ASSERT_TRUE(read(swf("FWS", 8, frameHeader() + QByteArray(20, '\0')), header));
    EXPECT_EQ(header.Signature, QByteArray("FWS"));
    EXPECT_EQ(header.Version, 8);
    EXPECT_EQ(header.XMax, 11000);
    EXPECT_EQ(header.YMax, 8000);
    EXPECT_EQ(header.FrameRateFraction, 0x40);
    EXPECT_EQ(header.FrameRate, 24);
    EXPECT_EQ(header.FrameCount, 300);
}

TEST(SWFHeader, CompressedFromVersionSixInflatesTheHeader)
{
    TSWFHeader header;
    ASSERT_TRUE(read(swf("CWS", 6, compressed(frameHeader() + QByteArray(50, 'x'))), header));
    EXPECT_EQ(header.XMax, 11000);
    EXPECT_EQ(header.FrameCount, 300);
}

TEST(SWFHeader, RefusesWhatIsNoFlashHeader)
{
    const struct
    {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"CWS below version 6", swf("CWS", 5, compressed(frameHeader()))},
        {"CWS whose body inflates to 5 bytes", swf("CWS", 6, compressed("short") + QByteArray(20, '\0'))},
        {"other signature", swf("GIF", 8, frameHeader())},
        {"22 bytes", swf("FWS", 8, QByteArray(14, '\0'))},
    };
    for (const auto& c : cases) {
        TSWFHeader header;
        EXPECT_FALSE(read(c.data, header)) << c.name;
    }
    TSWFHeader header;
    EXPECT_FALSE(ReadSWFHeader(QStringLiteral("/no/such/movie.swf"), header));
}

TEST(SWFHeader, ZeroBombInflatesOnlyTheHeader)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bomb.swf"));
    // The 10 MiB of zeros compresses below 64 KiB, as asserted below, and the reader must still
    // find the header.
    QByteArray body = frameHeader() + QByteArray(10 * 1024 * 1024, '\0');
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(swf("CWS", 10, compressed(body)));
    file.close();
    // Frees the uncompressed buffer before the read.
    body.clear();
    body.squeeze();
    ASSERT_LT(QFile(path).size(), 64 * 1024);
    TSWFHeader header;
    EXPECT_TRUE(ReadSWFHeader(path, header));
    EXPECT_EQ(header.FrameCount, 300);
}
