#include "core/QZGZipInflate.h"

#include <algorithm>
#include <zlib.h>

namespace {

// zlib's window bits for a stream with the gzip wrapper only.
constexpr int GZipWindowBits = 31;
constexpr qint64 InflateChunk = 64 * 1024;

class TGZipInflater
{
public:
    TGZipInflater() { FOpen = inflateInit2(&FStream, GZipWindowBits) == Z_OK; }
    ~TGZipInflater()
    {
        if (FOpen)
            inflateEnd(&FStream);
    }
    TGZipInflater(const TGZipInflater&) = delete;
    TGZipInflater& operator=(const TGZipInflater&) = delete;

    bool IsOpen() const { return FOpen; }
    z_stream& Stream() { return FStream; }

private:
    z_stream FStream{};
    bool FOpen = false;
};

} // namespace

std::optional<QByteArray> InflateGZip(const QByteArray& AData, qint64 AMaxSize)
{
    TGZipInflater inflater;
    if (!inflater.IsOpen() || AData.isEmpty())
        return std::nullopt;
    z_stream& stream = inflater.Stream();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(AData.constData()));
    stream.avail_in = uInt(AData.size());
    QByteArray out;
    for (;;) {
        // One byte beyond the cap tells a stream that is too large from one that fits exactly.
        const qint64 room = std::min(InflateChunk, AMaxSize + 1 - out.size());
        const qint64 used = out.size();
        out.resize(used + room);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        stream.avail_out = uInt(room);
        const int status = inflate(&stream, Z_NO_FLUSH);
        out.resize(used + room - stream.avail_out);
        if (out.size() > AMaxSize)
            return std::nullopt;
        if (status == Z_STREAM_END)
            return out;
        if (status != Z_OK)
            return std::nullopt;
        // Input used up without the stream's end: the data was cut short.
        if (stream.avail_in == 0 && stream.avail_out != 0)
            return std::nullopt;
    }
}
