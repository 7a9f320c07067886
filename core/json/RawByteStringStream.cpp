/*
 * Implements a seekable byte stream over a QByteArray, where position never passes the end and
 * writes always resize the data to end where they stop.
 */
#include "core/json/RawByteStringStream.h"

#include <algorithm>
#include <cstring>

qint64 TRawByteStringStream::Read(void* buffer, qint64 count)
{
    // Zero when the position is at or past the end.
    const qint64 available = std::max<qint64>(0, fDataString.size() - fPosition);
    // A negative count reads nothing.
    const qint64 taken = std::clamp<qint64>(count, 0, available);
    if (taken > 0)
        std::memcpy(buffer, fDataString.constData() + fPosition, size_t(taken));
    fPosition += taken;
    return taken;
}

qint64 TRawByteStringStream::Write(const void* buffer, qint64 count)
{
    if (count <= 0)
        return 0;
    // Data after the write is cut off: with 10 bytes at position 2, writing 3 leaves 5.
    fDataString.resize(fPosition + count);
    std::memcpy(fDataString.data() + fPosition, buffer, size_t(count));
    fPosition += count;
    return count;
}

qint64 TRawByteStringStream::Seek(qint64 offset, delphi::TSeekOrigin origin)
{
    qint64 base = 0;
    if (origin == delphi::TSeekOrigin::Current)
        base = fPosition;
    else if (origin == delphi::TSeekOrigin::End)
        base = fDataString.size();
    // The target is clamped into 0 to size, so seeking never moves beyond the data.
    fPosition = std::clamp<qint64>(base + offset, 0, fDataString.size());
    return fPosition;
}

void TRawByteStringStream::SetSize(qint64 size)
{
    fDataString.resize(std::max<qint64>(0, size));
    // Shrinking pulls the position back to the new end.
    fPosition = std::min<qint64>(fPosition, fDataString.size());
}
