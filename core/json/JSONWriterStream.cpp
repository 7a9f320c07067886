/*
 * Sends JSON text into a stream either as one byte per UTF-16 unit or as UTF-16 little-endian.
 */
#include "core/json/JSONWriter.h"

#include "core/delphi/Stream.h"

#include <QtEndian>
#include <vector>

namespace {

// Appends up to this many units convert through a buffer on the stack.
constexpr int StackUnits = 2048;

} // namespace

// Empties the whole stream, not just what this writer wrote.
void TJSONWriterStream::Reset()
{
    FStream.SetSize(0);
}

int TJSONAnsiWriterStream::Append(const char16_t* buf, int Size)
{
    // A single unit skips the buffer setup.
    if (Size == 1) {
        const char byte = char(buf[0] & 0xFF);
        return int(FStream.Write(&byte, 1));
    }
    char stackBuffer[StackUnits];
    std::vector<char> heapBuffer;
    char* bytes = stackBuffer;
    // Longer runs convert into a heap buffer so the stack array is never overrun.
    if (Size > StackUnits) {
        heapBuffer.resize(size_t(Size));
        bytes = heapBuffer.data();
    }
    for (int i = 0; i < Size; ++i)
        bytes[i] = char(buf[i] & 0xFF);
    return int(FStream.Write(bytes, Size));
}

int TJSONUnicodeWriterStream::Append(const char16_t* buf, int Size)
{
    // Converts a copy, leaving the caller's buffer unchanged.
    std::vector<char16_t> littleEndian(buf, buf + Size);
    qToLittleEndian<quint16>(littleEndian.data(), Size, littleEndian.data());
    FStream.WriteBuffer(littleEndian.data(), qint64(Size) * 2);
    // Returns bytes written, twice the unit count.
    return Size * 2;
}
