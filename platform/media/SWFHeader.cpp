/*
 * Reads the fixed header of a SWF file. The eight plain bytes give signature, version and file
 * length. The next 25 bytes hold the frame rectangle, frame rate and frame count, and are inflated
 * with zlib for a "CWS" file. decodeFrameHeader reads the rectangle through BitReader and finds
 * the later fields from the rectangle's bit size.
 */
#include "platform/media/SWFHeader.h"

#include "platform/fs/FileSystem.h"

#include <QFile>
#include <QtEndian>
#include <zlib.h>

namespace platform::media {
namespace {

constexpr qint64 kShortestFile = 23;
constexpr int kFrameHeaderSize = 25;
constexpr int kInflateChunk = 4096;

// Reads numbers of any bit width, most significant bit first.
class BitReader
{
public:
    explicit BitReader(const QByteArray& data) : m_data(data) {}

    // Bits are taken most significant first across byte edges; with 0x78 as the first byte,
    // read(5) gives 01111, that is 15.
    quint32 read(int bits)
    {
        quint32 value = 0;
        for (int i = 0; i < bits; ++i, ++m_position) {
            const int byte = quint8(m_data.at(m_position / 8));
            value = (value << 1) | quint32((byte >> (7 - m_position % 8)) & 1);
        }
        return value;
    }

private:
    // This is a reference, so the data must outlive the reader.
    const QByteArray& m_data;
    int m_position = 0;
};

// Inflates no more of the body than the frame header, whatever the body would grow to.
QByteArray inflateFrameHeader(QIODevice& file)
{
    QByteArray header(kFrameHeaderSize, '\0');
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return QByteArray();
    stream.next_out = reinterpret_cast<Bytef*>(header.data());
    stream.avail_out = kFrameHeaderSize;
    QByteArray input;
    int status = Z_OK;
    // The output buffer holds only 25 bytes, so inflate stops once it is full. The end of the
    // stream, a zlib error or running out of file ends the loop early.
    while (stream.avail_out > 0 && status == Z_OK) {
        if (stream.avail_in == 0) {
            input = file.read(kInflateChunk);
            if (input.isEmpty())
                break;
            stream.next_in = reinterpret_cast<Bytef*>(input.data());
            stream.avail_in = uInt(input.size());
        }
        status = inflate(&stream, Z_NO_FLUSH);
    }
    const bool complete = stream.avail_out == 0;
    inflateEnd(&stream);
    // A body that inflates to fewer than 25 bytes yields an empty result, which the caller
    // rejects.
    return complete ? header : QByteArray();
}

// The header fields from the 25 bytes that follow the first 8.
void decodeFrameHeader(const QByteArray& Body, TSWFHeader& Header)
{
    BitReader bits(Body);
    // The first 5 bits give the width of each of the four rectangle fields.
    const int fieldBits = int(bits.read(5));
    Header.XMin = qint32(bits.read(fieldBits));
    Header.XMax = qint32(bits.read(fieldBits));
    Header.YMin = qint32(bits.read(fieldBits));
    Header.YMax = qint32(bits.read(fieldBits));
    // The rectangle takes 5 + 4 × fieldBits bits, never a whole number of bytes, so this is the
    // first byte after it: 15-bit fields take 65 bits, and the rate starts at byte 9. Even 31-bit
    // fields end the frame count at byte 20, inside the 25.
    const int rateAt = (5 + 4 * fieldBits) / 8 + 1;
    Header.FrameRateFraction = quint8(Body.at(rateAt));
    // The fraction byte comes before the whole frames per second, and the frame count follows as
    // two little-endian bytes.
    Header.FrameRate = quint8(Body.at(rateAt + 1));
    Header.FrameCount = qFromLittleEndian<quint16>(Body.constData() + rateAt + 2);
}

} // namespace

bool ReadSWFHeader(const QString& FileName, TSWFHeader& Header)
{
    const std::unique_ptr<QFile> file = fs::openFile(FileName, QIODevice::ReadOnly);
    // A file that cannot be opened reads as having no header.
    return file && ReadSWFHeader(*file, Header);
}

bool ReadSWFHeader(QIODevice& Device, TSWFHeader& Header)
{
    if (Device.size() < kShortestFile)
        return false;
    // Reading starts at the device's current position, while the size check looks at the whole
    // device.
    const QByteArray start = Device.read(8);
    if (start.size() != 8)
        return false;
    // These three fields are set before checks that can still fail, so a false result may leave
    // them changed.
    Header.Signature = start.left(3);
    Header.Version = quint8(start.at(3));
    Header.FileLength = qFromLittleEndian<quint32>(start.constData() + 4);

    QByteArray body;
    // Only a compressed file of version 6 or later is inflated. Any other signature or version
    // leaves the body empty and fails the size check below.
    if (Header.Signature == "CWS" && Header.Version >= 6)
        body = inflateFrameHeader(Device);
    else if (Header.Signature == "FWS")
        body = Device.read(kFrameHeaderSize);
    if (body.size() != kFrameHeaderSize)
        return false;
    decodeFrameHeader(body, Header);
    return true;
}

} // namespace platform::media
