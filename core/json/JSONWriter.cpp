/*
 * Implements the string and counting sinks of the JSON writer: a UTF-16 buffer from malloc that
 * grows through realloc and stays zero-terminated, and a sink that only adds up sizes.
 */
#include "core/json/JSONWriter.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

// Units allocated at construction, the terminating zero included.
constexpr int InitialRoom = 32;

} // namespace

// The text must be zero-terminated; the zero itself is not appended.
int TJSONWriter::Append(const char16_t* buf)
{
    int size = 0;
    while (buf[size] != 0)
        ++size;
    return Append(buf, size);
}

TJSONWriterString::TJSONWriterString()
{
    FSize = InitialRoom;
    FBuf = static_cast<char16_t*>(std::malloc(sizeof(char16_t) * size_t(FSize)));
    if (!FBuf)
        throw std::bad_alloc();
    FBuf[0] = 0;
}

TJSONWriterString::~TJSONWriterString()
{
    std::free(FBuf);
}

// realloc moves large buffers by remapping pages rather than copying them.
void TJSONWriterString::Grow(int Size)
{
    // At least doubles; for FSize 32, FBPos 30 and Size 10, wanted is max(64, 48) = 64, which
    // leaves room for the terminator Put writes.
    const qint64 wanted = std::max(qint64(FSize) * 2, qint64(FBPos) + Size + 8);
    // A size beyond int range is refused rather than truncated into FSize.
    if (wanted > std::numeric_limits<int>::max())
        throw std::bad_alloc();
    // A failed realloc leaves FBuf valid, so the destructor still frees it.
    auto* grown = static_cast<char16_t*>(std::realloc(FBuf, sizeof(char16_t) * size_t(wanted)));
    if (!grown)
        throw std::bad_alloc();
    FBuf = grown;
    FSize = int(wanted);
}

int TJSONWriterString::Append(const char16_t* buf, int Size)
{
    Put(buf, Size);
    return Size;
}

void TJSONWriterString::Reset()
{
    FBPos = 0;
    FBuf[0] = 0;
}

QString TJSONWriterString::GetString() const
{
    // Copies FBPos units; the terminator is excluded.
    return QString(reinterpret_cast<const QChar*>(FBuf), FBPos);
}

void TJSONWriterString::TrimRight()
{
    while (FBPos > 0 && (FBuf[FBPos - 1] == u'\r' || FBuf[FBPos - 1] == u'\n' || FBuf[FBPos - 1] == u' '))
        --FBPos;
    FBuf[FBPos] = 0;
}

int TJSONWriterFake::Append(const char16_t*, int Size)
{
    // Returns the running total, not Size.
    FSize += Size;
    return FSize;
}
