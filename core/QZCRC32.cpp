#include "core/QZCRC32.h"

#include "core/QZStreamPositionKeeper.h"
#include "core/delphi/FileStream.h"

#include <zlib.h>

namespace {

// Large enough that the checksum, not the reads, sets the pace.
constexpr qint64 kCrcChunk = 1 << 20;

QString crcOfRest(delphi::TStream& AStream)
{
    QByteArray chunk(kCrcChunk, Qt::Uninitialized);
    uLong crc = crc32(0L, nullptr, 0);
    for (qint64 got; (got = AStream.Read(chunk.data(), kCrcChunk)) > 0;)
        crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(got));
    return QStringLiteral("%1").arg(quint32(crc), 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString CRC32FileAsHex(const QString& AFileName)
{
    try {
        delphi::TFileStream file(AFileName, delphi::fmOpenRead | delphi::fmShareExclusive);
        return crcOfRest(file);
    } catch (const EStreamError&) {
        // Callers name history copies by it and treat an unreadable file as having none.
        return QString();
    }
}

QString CRC32StreamAsHex(delphi::TStream& AStream)
{
    const TQZStreamPositionKeeper keeper(AStream);
    return crcOfRest(AStream);
}
