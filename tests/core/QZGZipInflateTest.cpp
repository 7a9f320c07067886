/*
 * Checks InflateGZip against gzip data made by zlib in this file. A whole member inflates to its
 * text while the result fits the size cap. Anything that is not one whole, intact gzip stream, or
 * that would inflate past the cap, gives std::nullopt.
 */
#include "core/QZGZipInflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Deflates with the given window bits: 31 writes the gzip wrapper, 15 the zlib one.
QByteArray Deflate(const QByteArray& data, int windowBits = 31)
{
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives the largest output one deflate call can need, so a single Z_FINISH call
    // ends the stream; the buffer is then trimmed to total_out.
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

TEST(QZGZipInflate, InflatesAGzipMemberUpToTheCap)
{
    const QByteArray text = QByteArray("<svg/>").repeated(50000);
    const QByteArray gzip = Deflate(text);
    EXPECT_EQ(InflateGZip(gzip), text);
    EXPECT_EQ(InflateGZip(gzip, text.size()), text);
    // The cap is inclusive: the 300000 bytes of text (6 × 50000) fit a cap of 300000 but not one
    // of 299999.
    EXPECT_EQ(InflateGZip(gzip, text.size() - 1), std::nullopt);
}

TEST(QZGZipInflate, RefusesWhatIsNoWholeGzipStream)
{
    const QByteArray text("picture bytes picture bytes");
    const QByteArray gzip = Deflate(text);
    QByteArray damaged = gzip;
    damaged[12] = char(damaged[12] ^ 0xFF);
    // The cases are empty input, plain text, a zlib wrapper instead of gzip, a stream cut short by
    // its 8-byte trailer plus one byte, and a stream with every bit of one byte past the 10-byte
    // header flipped.
    const QByteArray cases[] = {QByteArray(), text, Deflate(text, 15), gzip.left(gzip.size() - 9), damaged};
    for (const QByteArray& data : cases)
        EXPECT_EQ(InflateGZip(data), std::nullopt) << data.toHex().constData();
}

TEST(QZGZipInflate, AStreamOfZerosStopsAtTheDefaultCap)
{
    // The zeros compress to well under 100 KiB yet inflate to one byte more than the default cap.
    const QByteArray bomb = Deflate(QByteArray(QZMaxGZipInflatedSize + 1, '\0'));
    EXPECT_LT(bomb.size(), 100 * 1024);
    EXPECT_EQ(InflateGZip(bomb), std::nullopt);
}

} // namespace
