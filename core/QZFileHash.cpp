/*
 * Computes digests by reading in 1 MiB chunks until Read returns nothing. Files are opened for
 * exclusive reading; a stream is hashed from its current position, and a scope guard puts that
 * position back afterwards.
 */
#include "core/QZFileHash.h"

#include "core/delphi/FileStream.h"

namespace {

constexpr qint64 kChunk = 1 << 20;

QByteArray digestOfRest(delphi::TStream& AStream, QCryptographicHash::Algorithm AHashClass)
{
    QCryptographicHash hash(AHashClass);
    QByteArray chunk(kChunk, Qt::Uninitialized);
    // Stops when Read returns 0 or less; the last chunk may be partial, so only got bytes are
    // hashed.
    for (qint64 got; (got = AStream.Read(chunk.data(), kChunk)) > 0;)
        hash.addData(QByteArrayView(chunk.constData(), got));
    return hash.result();
}

struct PositionKeeper
{
    delphi::TStream& Stream;
    qint64 Position;
    // Runs both on normal return and when an exception leaves HashStreamAsBase64.
    ~PositionKeeper() { Stream.SetPosition(Position); }
};

} // namespace

QByteArray HashFileBytes(const QString& AFileName, QCryptographicHash::Algorithm AHashClass)
{
    delphi::TFileStream file(AFileName, delphi::fmOpenRead | delphi::fmShareExclusive);
    return digestOfRest(file, AHashClass);
}

QByteArray MD5FileBytes(const QString& AFileName)
{
    return HashFileBytes(AFileName, QCryptographicHash::Md5);
}

QString HashStreamAsBase64(delphi::TStream& AStream, QCryptographicHash::Algorithm AHashClass)
{
    const PositionKeeper keeper{AStream, AStream.Position()};
    return QString::fromLatin1(digestOfRest(AStream, AHashClass).toBase64());
}

QString MD5StreamAsBase64(delphi::TStream& AStream)
{
    return HashStreamAsBase64(AStream, QCryptographicHash::Md5);
}
