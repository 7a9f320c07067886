/*
 * Builds position, size, whole-buffer transfers and copying on top of a subclass's Read, Write and
 * Seek.
 */
#include "core/delphi/Stream.h"

#include <algorithm>

namespace delphi {

namespace {

constexpr qint64 kCopyChunk = 64 * 1024;

} // namespace

qint64 TStream::Position()
{
    return Seek(0, TSeekOrigin::Current);
}

void TStream::SetPosition(qint64 position)
{
    // Seek's result is not checked, so a failed move goes unnoticed here.
    Seek(position, TSeekOrigin::Beginning);
}

qint64 TStream::Size()
{
    // Seeks to the end to learn the size, then back to the saved position.
    const qint64 position = Seek(0, TSeekOrigin::Current);
    const qint64 size = Seek(0, TSeekOrigin::End);
    Seek(position, TSeekOrigin::Beginning);
    return size;
}

// The base stream has no storage of its own to resize.
void TStream::SetSize(qint64) {}

void TStream::ReadBuffer(void* buffer, qint64 count)
{
    // A zero count never calls Read; any short read raises.
    if (count != 0 && Read(buffer, count) != count)
        throw EReadError(QStringLiteral("Stream read error"));
}

void TStream::WriteBuffer(const void* buffer, qint64 count)
{
    if (count != 0 && Write(buffer, count) != count)
        throw EWriteError(QStringLiteral("Stream write error"));
}

qint64 TStream::CopyFrom(TStream& source, qint64 count)
{
    // A count of zero or less rewinds the source and takes its whole size.
    if (count <= 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    // The buffer holds at most 64 KiB, so a 100 KiB copy runs as 64 KiB and then 36 KiB.
    QByteArray chunk(std::min(std::max(count, qint64(0)), kCopyChunk), Qt::Uninitialized);
    for (qint64 left = count; left > 0;) {
        const qint64 step = std::min(left, kCopyChunk);
        source.ReadBuffer(chunk.data(), step);
        WriteBuffer(chunk.constData(), step);
        left -= step;
    }
    return count;
}

QByteArray TStream::ReadAll()
{
    QByteArray data;
    QByteArray chunk(kCopyChunk, Qt::Uninitialized);
    // Reading continues until Read returns 0 or less.
    for (qint64 got; (got = Read(chunk.data(), chunk.size())) > 0;)
        data.append(chunk.constData(), got);
    return data;
}

} // namespace delphi
