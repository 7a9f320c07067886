/*
 * Keeps the stream's bytes in one owned byte array, with a position that may lie past its end.
 * Reads stop at the end, and writes grow the array. Loading and saving files go through a file
 * stream over the whole array.
 */
#include "core/delphi/MemoryStream.h"

#include "core/delphi/FileStream.h"

#include <algorithm>
#include <cstring>

namespace delphi {

qint64 TMemoryStream::Read(void* buffer, qint64 count)
{
    // A position past the end or a count of zero or less gives available <= 0, so nothing is
    // copied.
    const qint64 available = std::min(count, qint64(FMemory.size()) - FPosition);
    if (available <= 0)
        return 0;
    std::memcpy(buffer, FMemory.constData() + FPosition, size_t(available));
    FPosition += available;
    return available;
}

qint64 TMemoryStream::Write(const void* buffer, qint64 count)
{
    if (count <= 0)
        return 0;
    const qint64 end = FPosition + count;
    const qint64 size = FMemory.size();
    if (end > size) {
        // Only a gap before the position is zeroed; the rest is written over at once.
        FMemory.resize(end);
        // With a size of 10, position 14 and a 3-byte write, the array grows to 17, bytes 10 to 13
        // are zeroed, and the data lands at 14.
        if (FPosition > size)
            std::memset(FMemory.data() + size, 0, size_t(FPosition - size));
    }
    std::memcpy(FMemory.data() + FPosition, buffer, size_t(count));
    FPosition = end;
    return count;
}

void TMemoryStream::WriteBuffer(const QByteArray& data)
{
    // Existing bytes or a moved position fall back to the copying write; only an empty stream at
    // position 0 adopts the array itself.
    if (!FMemory.isEmpty() || FPosition != 0) {
        TStream::WriteBuffer(data);
        return;
    }
    FMemory = data;
    FPosition = FMemory.size();
}

QByteArray TMemoryStream::ReadAll()
{
    const qint64 start = std::min(FPosition, qint64(FMemory.size()));
    // A position past the end stays put, and a start equal to the size gives an empty array.
    FPosition = std::max(FPosition, qint64(FMemory.size()));
    return FMemory.mid(start);
}

qint64 TMemoryStream::Seek(qint64 offset, TSeekOrigin origin)
{
    qint64 target = offset;
    if (origin == TSeekOrigin::Current)
        target += FPosition;
    else if (origin == TSeekOrigin::End)
        target += FMemory.size();
    // Any non-negative target, even past the end, is accepted; a negative one leaves the position
    // unchanged.
    if (target < 0)
        return -1;
    FPosition = target;
    return target;
}

void TMemoryStream::SetSize(qint64 size)
{
    size = std::max(size, qint64(0));
    FMemory.resize(size, '\0');
    // Shrinking pulls the position back to the new end, while growing zero-fills the new bytes.
    FPosition = std::min(FPosition, size);
}

void TMemoryStream::Clear()
{
    FMemory.clear();
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& source)
{
    source.SetPosition(0);
    const qint64 count = source.Size();
    SetSize(count);
    // The array is resized first and filled in place, so a short source raises EReadError with the
    // array already at the new size.
    source.ReadBuffer(FMemory.data(), count);
}

void TMemoryStream::SaveToStream(TStream& target) const
{
    target.WriteBuffer(FMemory.constData(), FMemory.size());
}

void TMemoryStream::LoadFromFile(const QString& fileName)
{
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const QString& fileName) const
{
    TFileStream file(fileName, fmCreate);
    SaveToStream(file);
}

} // namespace delphi
