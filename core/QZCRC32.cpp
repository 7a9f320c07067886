#include "core/QZCRC32.h"

#include "core/delphi/FileStream.h"

#include <zlib.h>

namespace {

// Large enough that the checksum, not the reads, sets the pace.
constexpr qint64 kChunk = 1 << 20;

QString crcOfRest(delphi::TStream& AStream)
{
    QByteArray chunk(kChunk, Qt::Uninitialized);
    uLong crc = crc32(0L, nullptr, 0);
    for (qint64 got; (got = AStream.Read(chunk.data(), kChunk)) > 0;)
        crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(got));
    return QStringLiteral("%1").arg(quint32(crc), 8, 16, QLatin1Char('0')).toUpper();
}

struct PositionKeeper
{
    delphi::TStream& Stream;
    qint64 Position;
    ~PositionKeeper() { Stream.SetPosition(Position); }
};

} // namespace

QString CRC32FileAsHex(const QString& AFileName)
{
    try {
        delphi::TFileStream file(AFileName, delphi::fmOpenRead | delphi::fmShareExclusive);
        return crcOfRest(file);
    } catch (const delphi::EStreamError&) {
        // Callers name history copies by it and treat an unreadable file as having none.
        return QString();
    }
}

QString CRC32StreamAsHex(delphi::TStream& AStream)
{
    const PositionKeeper keeper{AStream, AStream.Position()};
    return crcOfRest(AStream);
}
