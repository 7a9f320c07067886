/*
 * Buffers 8-bit text in fTempBuf and writes it to the stream when full or flushed, counting bytes
 * in fTotalFileSize from the stream position at attach time. The last two characters written are
 * kept in fLastTwo so AddNewLine can avoid indented blank lines. FinalText ends writing: it
 * flushes, seeks back to the start position and reads everything written since.
 */
#include "core/json/TextWriter.h"
#include "core/json/RawByteStringStream.h"

#include <algorithm>
#include <cstring>

namespace {

// Requested buffer sizes below this are raised to it.
constexpr int MinimumBuffer = 256;
// A writer that has streamed this much gets a bigger buffer when its own is small.
constexpr qint64 GrowAfterBytes = 262144;
// Buffers below this size are candidates for growth.
constexpr int SmallBuffer = 49152;
constexpr int LargeBuffer = 65536;

} // namespace

// fTotalFileSize starts at the stream position, so it tracks the absolute end offset of written
// data.
TTextWriter::TTextWriter(delphi::TStream& aStream, int aBufSize)
    : fStream(aStream), fInitialStreamPosition(aStream.Position()), fTotalFileSize(fInitialStreamPosition),
      fTempBuf(size_t(std::max(aBufSize, MinimumBuffer)))
{}

TTextWriter::~TTextWriter() = default;

std::unique_ptr<TTextWriter> TTextWriter::CreateOwnedStream(int aBufSize)
{
    auto stream = std::make_unique<TRawByteStringStream>();
    auto writer = std::make_unique<TTextWriter>(*stream, aBufSize);
    // The writer's reference already points at this stream; moving the unique_ptr keeps the same
    // object alive for it.
    writer->fOwnedStream = std::move(stream);
    return writer;
}

void TTextWriter::Add(char c)
{
    // Flushing only on a full buffer means bytes stay unwritten until the next flush or FinalText.
    if (fUsed == int(fTempBuf.size()))
        FlushToStream();
    fTempBuf[size_t(fUsed++)] = c;
    fLastTwo[0] = fLastTwo[1];
    fLastTwo[1] = c;
}

void TTextWriter::AddBytes(const char* bytes, int count)
{
    while (count > 0) {
        if (fUsed == int(fTempBuf.size()))
            FlushToStream();
        // Copies in buffer-sized pieces, flushing between them.
        const int part = std::min(count, int(fTempBuf.size()) - fUsed);
        std::memcpy(fTempBuf.data() + fUsed, bytes, size_t(part));
        fUsed += part;
        bytes += part;
        count -= part;
    }
    // When a flush leaves one byte, the earlier last character moves to the first slot.
    if (fUsed >= 2) {
        fLastTwo[0] = fTempBuf[size_t(fUsed - 2)];
        fLastTwo[1] = fTempBuf[size_t(fUsed - 1)];
    } else if (fUsed == 1) {
        fLastTwo[0] = fLastTwo[1];
        fLastTwo[1] = fTempBuf[0];
    }
}

bool TTextWriter::EndsWithTwoSpaces() const
{
    return fLastTwo[0] == ' ' && fLastTwo[1] == ' ';
}

void TTextWriter::AddNewLine()
{
    const int indentation = 2 * HumanReadableLevel;
    // Two trailing spaces mean an indented line was just begun; at level 1 a first call adds CR,
    // LF and two spaces, and a second call right after adds nothing.
    if (EndsWithTwoSpaces() || indentation + 2 > int(fTempBuf.size()))
        return;
    Add('\r');
    Add('\n');
    for (int i = 0; i < indentation; ++i)
        Add(' ');
}

void TTextWriter::FlushToStream()
{
    fStream.WriteBuffer(fTempBuf.data(), fUsed);
    fTotalFileSize += fUsed;
    fUsed = 0;
    const bool grow =
        fTempBuf.size() < size_t(SmallBuffer) && fTotalFileSize - fInitialStreamPosition > GrowAfterBytes;
    if (!fFlushShouldNotAutoResize && grow)
        fTempBuf.resize(size_t(LargeBuffer));
}

QByteArray TTextWriter::FinalText()
{
    // Stays set after FinalText, so later flushes never enlarge the buffer.
    fFlushShouldNotAutoResize = true;
    FlushToStream();
    const qint64 length = fTotalFileSize - fInitialStreamPosition;
    // Rewinds to where writing began; the read leaves the position at the end.
    fStream.SetPosition(fInitialStreamPosition);
    QByteArray text(length, '\0');
    // Trimmed to what the stream actually returned.
    text.resize(fStream.Read(text.data(), length));
    return text;
}
