#include "core/QZCRC32.h"

#include "core/delphi/Stream.h"
#include "platform/fs/FileSystem.h"

#include <zlib.h>

namespace {

QString crcText(const QByteArray& AData)
{
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(AData.constData()), uInt(AData.size()));
    return QStringLiteral("%1").arg(quint32(crc), 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString CRC32FileAsHex(const QString& AFileName)
{
    const std::optional<QByteArray> data = platform::fs::readFile(AFileName);
    return data ? crcText(*data) : QString();
}

QString CRC32StreamAsHex(delphi::TStream& AStream)
{
    const qint64 position = AStream.Position();
    AStream.SetPosition(0);
    const QByteArray data = AStream.ReadAll();
    AStream.SetPosition(position);
    return crcText(data);
}
