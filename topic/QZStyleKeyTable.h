#pragma once

#include "project/xml/XmlByteScan.h"

#include <QByteArrayView>
#include <QStringView>
#include <QtGlobal>
#include <array>
#include <string>
#include <vector>

// Style numbers by the texts they were made from: the reader's context and the attribute
// values as they stand in the file. A key is a few pieces that are compared where they lie,
// so that an element repeating an earlier one costs no key text.
//
// Files repeat runs of styles in the order they first had them, as a table's rows or a list's
// items do, and the keys lie in the order they were added: the key after the last one found (after
// the last key, the first) is tried first, where it lies beside that one, before the key is hashed
// and its slot looked up.
class TQZStyleKeyTable
{
public:
    class TKey
    {
    public:
        // Keys of different owners, such as style sheets, never match.
        explicit TKey(const void* Owner = nullptr) : FOwner(Owner) {}

        // The value's bytes as they stand in the file.
        void AddBytes(QByteArrayView Bytes) { Add(kBytes, Bytes.data(), Bytes.size()); }
        // A value that differs from every bytes piece, even one of the same bytes.
        void AddText(QStringView Text) { Add(kText, Text.data(), Text.size() * qsizetype(sizeof(QChar))); }
        // Most values are missing, so a missing one is only marked at its place.
        void AddMissing() { FMissing |= 1u << FPlaces++; }

    private:
        friend class TQZStyleKeyTable;
        // As many as the longest key, that of a list level, has.
        static constexpr int kMaxPieces = 8;
        static constexpr quint64 kBytes = 0;
        static constexpr quint64 kText = 1ull << 62;
        static constexpr quint64 kSizeMask = kText - 1;

        struct TPiece
        {
            const char* Data;
            // The size with the kind in its top bits.
            quint64 Tag;
        };

        void Add(quint64 Kind, const void* Data, qsizetype Size)
        {
            FPieces[size_t(FCount++)] = {static_cast<const char*>(Data), Kind | quint64(Size)};
            ++FPlaces;
        }
        // Taken when first asked for, as a key found after the last one needs none.
        quint64 Hash() const;
        // The piece count and the places of missing values, stored after the owner.
        quint64 Shape() const { return quint64(FCount) << 32 | FMissing; }

        const void* FOwner;
        mutable quint64 FHash = 0;
        mutable bool FHashed = false;
        quint32 FMissing = 0;
        int FPlaces = 0;
        int FCount = 0;
        std::array<TPiece, kMaxPieces> FPieces;
    };

    // The style of an equal key, or -1.
    int Find(const TKey& Key) const;
    // Equal bytes, told without a call.
    static bool SameBytes(const char* A, const char* B, qsizetype Size);
    // The key must not be in the table yet.
    void Add(const TKey& Key, int Style);
    void Clear();

private:
    struct TSlot
    {
        quint64 Hash = 0;
        // Where the key lies in FKeys; kEmpty for a free slot.
        quint32 KeyAt = kEmpty;
        int Style = -1;
    };
    static constexpr quint32 kEmpty = ~quint32(0);
    // The style lies after the owner and the shape.
    static constexpr size_t kStyleAt = sizeof(void*) + sizeof(quint64);

    // Where the stored key at KeyAt ends when it equals Key, or nullptr.
    const char* EndOfEqual(size_t KeyAt, const TKey& Key) const;
    int FindByHash(const TKey& Key) const;
    void Grow();

    std::vector<TSlot> FSlots;
    size_t FCount = 0;
    // Each key as its owner, its shape, its style and its pieces' tags and bytes, one after another.
    std::string FKeys;
    // Where the key after the last one found or added lies.
    mutable size_t FNextAt = 0;
};

inline quint64 TQZStyleKeyTable::TKey::Hash() const
{
    if (FHashed)
        return FHash;
    // Multiply-fold mixing of 16 bytes a step, one word in each factor; the tail is read as
    // overlapping words, which the tag mixed in with them tells apart.
    constexpr quint64 kFirst = 0x9E3779B97F4A7C15ull;
    constexpr quint64 kSecond = 0xD6E8FEB86659FD93ull;
    const auto mix = [](quint64 A, quint64 B) {
        const unsigned __int128 product = static_cast<unsigned __int128>(A) * B;
        return quint64(product) ^ quint64(product >> 64);
    };
    using xml::bytescan::loadRaw;
    quint64 hash = quint64(quintptr(FOwner));
    for (int i = 0; i < FCount; ++i) {
        const TPiece& piece = FPieces[size_t(i)];
        const char* bytes = piece.Data;
        qsizetype left = qsizetype(piece.Tag & kSizeMask);
        for (; left > 16; left -= 16, bytes += 16)
            hash = mix(hash ^ loadRaw<quint64>(bytes), loadRaw<quint64>(bytes + 8) ^ kSecond);
        quint64 low = 0;
        quint64 high = 0;
        if (left >= 8) {
            low = loadRaw<quint64>(bytes);
            high = loadRaw<quint64>(bytes + left - 8);
        } else if (left >= 4) {
            low = loadRaw<quint32>(bytes);
            high = loadRaw<quint32>(bytes + left - 4);
        } else if (left > 0) {
            low = quint64(quint8(bytes[0])) << 16 | quint64(quint8(bytes[left / 2])) << 8 |
                  quint8(bytes[left - 1]);
        }
        hash = mix(hash ^ low ^ kFirst, high ^ piece.Tag ^ kSecond);
    }
    FHash = hash ^ FMissing * kFirst;
    FHashed = true;
    return FHash;
}

inline int TQZStyleKeyTable::Find(const TKey& Key) const
{
    // After the last key, a run starts again at the first.
    const size_t at = FNextAt < FKeys.size() ? FNextAt : 0;
    if (at < FKeys.size()) {
        if (const char* end = EndOfEqual(at, Key)) {
            FNextAt = size_t(end - FKeys.data());
            return xml::bytescan::loadRaw<int>(FKeys.data() + at + kStyleAt);
        }
    }
    return FindByHash(Key);
}

inline int TQZStyleKeyTable::FindByHash(const TKey& Key) const
{
    if (FSlots.empty())
        return -1;
    const quint64 hash = Key.Hash();
    const size_t mask = FSlots.size() - 1;
    for (size_t at = size_t(hash) & mask;; at = (at + 1) & mask) {
        const TSlot& slot = FSlots[at];
        if (slot.KeyAt == kEmpty)
            return -1;
        if (slot.Hash != hash)
            continue;
        if (const char* end = EndOfEqual(slot.KeyAt, Key)) {
            FNextAt = size_t(end - FKeys.data());
            return slot.Style;
        }
    }
}

// A block at a time, the last one overlapping the others, so that no call is made: the values
// are short, and the lookups that compare them can then keep their registers.
inline bool TQZStyleKeyTable::SameBytes(const char* A, const char* B, qsizetype Size)
{
    using namespace xml::bytescan;
    if (Size <= kBlockSize)
        return sameBytes(A, B, Size);
    Block differences = loadBlock(A + Size - kBlockSize) ^ loadBlock(B + Size - kBlockSize);
    for (qsizetype at = 0; at < Size - kBlockSize; at += kBlockSize)
        differences |= loadBlock(A + at) ^ loadBlock(B + at);
    return !anyMarked(Block(differences != 0));
}

inline const char* TQZStyleKeyTable::EndOfEqual(size_t KeyAt, const TKey& Key) const
{
    using xml::bytescan::loadRaw;
    const char* stored = FKeys.data() + KeyAt;
    if (loadRaw<const void*>(stored) != Key.FOwner || loadRaw<quint64>(stored + sizeof(void*)) != Key.Shape())
        return nullptr;
    stored += kStyleAt + sizeof(int);
    for (int i = 0; i < Key.FCount; ++i) {
        const TKey::TPiece& piece = Key.FPieces[size_t(i)];
        if (loadRaw<quint64>(stored) != piece.Tag)
            return nullptr;
        stored += sizeof piece.Tag;
        const qsizetype size = qsizetype(piece.Tag & TKey::kSizeMask);
        if (!SameBytes(stored, piece.Data, size))
            return nullptr;
        stored += size;
    }
    return stored;
}
