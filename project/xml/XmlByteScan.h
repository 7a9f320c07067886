#pragma once

#include <QByteArrayView>
#include <QtEndian>
#include <QtGlobal>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Byte work on sixteen bytes at a time, through the compiler's vector types so
// that every target gets its own instructions.
namespace xml::bytescan {

using Block = quint8 __attribute__((vector_size(16)));
constexpr qsizetype kBlockSize = sizeof(Block);

inline Block loadBlock(const char* at)
{
    Block block;
    std::memcpy(&block, at, sizeof block);
    return block;
}

// Lanes of 0xFF where the byte is c.
inline Block equalTo(Block bytes, char c)
{
    return Block(bytes == quint8(c));
}

// Lanes of 0xFF where the byte is not ASCII.
inline Block nonAscii(Block bytes)
{
    return Block(bytes >= quint8(0x80));
}

// Lanes of 0xFF where the byte is below c.
inline Block below(Block bytes, char c)
{
    return Block(bytes < quint8(c));
}

// One bit a lane, lane 0 lowest, set where the lane is 0xFF.
inline quint32 markBits(Block marks)
{
#if defined(__SSE2__)
    return quint32(_mm_movemask_epi8(__m128i(marks)));
#else
    // The top bit of every byte of a half, gathered into its top byte by one product.
    quint64 halves[2];
    std::memcpy(halves, &marks, sizeof halves);
    constexpr quint64 kTopBits = 0x8080808080808080ull;
    constexpr quint64 kGather = 0x0002040810204081ull;
    const quint32 low = quint32((qFromLittleEndian(halves[0]) & kTopBits) * kGather >> 56);
    const quint32 high = quint32((qFromLittleEndian(halves[1]) & kTopBits) * kGather >> 56);
    return low | high << 8;
#endif
}

// Position of the first lane of 0xFF; there must be one.
inline qsizetype firstMarked(Block marks)
{
    return std::countr_zero(markBits(marks));
}

inline bool anyMarked(Block marks)
{
    return markBits(marks) != 0;
}

// The UTF-16 form of sixteen ASCII bytes.
inline void widen(Block bytes, char16_t* out)
{
    using Units = quint16 __attribute__((vector_size(2 * kBlockSize)));
    using HalfUnits = quint16 __attribute__((vector_size(kBlockSize)));
    const Units units = __builtin_convertvector(bytes, Units);
    const HalfUnits low = __builtin_shufflevector(units, units, 0, 1, 2, 3, 4, 5, 6, 7);
    const HalfUnits high = __builtin_shufflevector(units, units, 8, 9, 10, 11, 12, 13, 14, 15);
    std::memcpy(out, &low, sizeof low);
    std::memcpy(out + kBlockSize / 2, &high, sizeof high);
}

// Lanes of 0xFF before the given count (at most a block).
inline Block firstLanes(qsizetype count)
{
    static constexpr char kMasks[2 * kBlockSize] = {-1, -1, -1, -1, -1, -1, -1, -1,
                                                    -1, -1, -1, -1, -1, -1, -1, -1};
    return loadBlock(kMasks + kBlockSize - count);
}

template <typename Word> Word loadRaw(const char* at)
{
    Word word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Two loads that overlap in the middle cover a short run such as a name, where
// a byte loop would mispredict its end whenever the length changes.
inline bool sameBytes(const char* a, const char* b, qsizetype size)
{
    if (size > 16)
        return std::memcmp(a, b, size_t(size)) == 0;
    if (size >= 8) {
        return loadRaw<quint64>(a) == loadRaw<quint64>(b) &&
               loadRaw<quint64>(a + size - 8) == loadRaw<quint64>(b + size - 8);
    }
    if (size >= 4) {
        return loadRaw<quint32>(a) == loadRaw<quint32>(b) &&
               loadRaw<quint32>(a + size - 4) == loadRaw<quint32>(b + size - 4);
    }
    if (size > 0)
        return a[0] == b[0] && a[size / 2] == b[size / 2] && a[size - 1] == b[size - 1];
    return true;
}

// Names compared with letter case ignored: it changes bit 5 alone, in ASCII and in Latin-1.
inline bool sameNameFolded(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    if (sameBytes(a.data(), b.data(), a.size()))
        return true;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && (quint8(a[i]) | 0x20) != (quint8(b[i]) | 0x20))
            return false;
    }
    return true;
}

} // namespace xml::bytescan
