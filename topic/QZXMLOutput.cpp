#include "topic/QZXMLOutput.h"

#include "topic/QZXMLFormat.h"

#include <algorithm>

namespace {

// Small enough that freed chunks are reused by the next write rather than given back
// to the system and faulted in again.
constexpr qsizetype kChunkSize = 1 << 16;

} // namespace

void TQZXMLOutput::NextChunk(qsizetype Size)
{
    if (fCurrent) {
        const qsizetype used = fAt - fCurrent.get();
        fFull.push_back({std::move(fCurrent), used});
    }
    const qsizetype size = std::max(Size, kChunkSize);
    fCurrent.reset(new char[size_t(size)]);
    fAt = fCurrent.get();
    fEnd = fAt + size;
}

int TQZXMLOutput::CountNewUnits()
{
    int units = 0;
    for (; fCountedChunks < fFull.size(); ++fCountedChunks) {
        const TChunk& chunk = fFull[fCountedChunks];
        const char* from = fCountedTo ? fCountedTo : chunk.Data.get();
        units += Utf16Length(QByteArrayView(from, chunk.Data.get() + chunk.Size));
        fCountedTo = nullptr;
    }
    const char* from = fCountedTo ? fCountedTo : fCurrent.get();
    units += Utf16Length(QByteArrayView(from, fAt));
    fCountedTo = fAt;
    return units;
}

QByteArray TQZXMLOutput::Take()
{
    qsizetype size = fAt - fCurrent.get();
    for (const TChunk& chunk : fFull)
        size += chunk.Size;
    QByteArray result(size, Qt::Uninitialized);
    char* out = result.data();
    for (const TChunk& chunk : fFull)
        out = std::copy_n(chunk.Data.get(), chunk.Size, out);
    std::copy(fCurrent.get(), fAt, out);
    Clear();
    return result;
}

void TQZXMLOutput::Clear()
{
    fFull.clear();
    fCurrent.reset();
    fAt = nullptr;
    fEnd = nullptr;
    fCountedChunks = 0;
    fCountedTo = nullptr;
}
