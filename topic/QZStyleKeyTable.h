#pragma once

#include "project/xml/XmlByteScan.h"

#include <QByteArrayView>
#include <QStringView>
#include <QtGlobal>
#include <array>
#include <string>
#include <vector>

// Style numbers by the texts they were made from: the reader's context and the attribute
// values as they stand in the file. A key is a few pieces that are hashed as they are added
// and compared where they lie, so that an element repeating an earlier one costs no key text.
class TQZStyleKeyTable
{
public:
    class TKey
    {
    public:
        // Keys of different owners, such as style sheets, never match.
        explicit TKey(const void* Owner = nullptr) : FOwner(Owner), FHash(quint64(quintptr(Owner))) {}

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

        void Add(quint64 Kind, const void* Data, qsizetype Size);
        quint64 Hash() const { return FHash ^ FMissing * 0x9E3779B97F4A7C15ull; }
        // The piece count and the places of missing values, stored after the owner.
        quint64 Shape() const { return quint64(FCount) << 32 | FMissing; }

        const void* FOwner;
        quint64 FHash;
        quint32 FMissing = 0;
        int FPlaces = 0;
        int FCount = 0;
        std::array<TPiece, kMaxPieces> FPieces;
    };

    // The style of an equal key, or -1.
    int Find(const TKey& Key) const;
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

    bool Equal(const TSlot& Slot, const TKey& Key) const;
    void Grow();

    std::vector<TSlot> FSlots;
    size_t FCount = 0;
    // Each key as its owner, its shape and its pieces' tags and bytes, one after another.
    std::string FKeys;
};

inline void TQZStyleKeyTable::TKey::Add(quint64 Kind, const void* Data, qsizetype Size)
{
    const quint64 tag = Kind | quint64(Size);
    FPieces[size_t(FCount++)] = {static_cast<const char*>(Data), tag};
    // Multiply-fold mixing of 16 bytes a step, one word in each factor; the tail is read as
    // overlapping words, which the tag mixed in with them tells apart, as its place does.
    constexpr quint64 kFirst = 0x9E3779B97F4A7C15ull;
    constexpr quint64 kSecond = 0xD6E8FEB86659FD93ull;
    const auto mix = [](quint64 A, quint64 B) {
        const unsigned __int128 product = static_cast<unsigned __int128>(A) * B;
        return quint64(product) ^ quint64(product >> 64);
    };
    using xml::bytescan::loadRaw;
    quint64 hash = FHash;
    const char* bytes = static_cast<const char*>(Data);
    qsizetype left = Size;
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
        low =
            quint64(quint8(bytes[0])) << 16 | quint64(quint8(bytes[left / 2])) << 8 | quint8(bytes[left - 1]);
    }
    FHash = mix(hash ^ low ^ kFirst, high ^ tag ^ quint64(FPlaces++) << 56 ^ kSecond);
}

inline int TQZStyleKeyTable::Find(const TKey& Key) const
{
    if (FSlots.empty())
        return -1;
    const quint64 hash = Key.Hash();
    const size_t mask = FSlots.size() - 1;
    for (size_t at = size_t(hash) & mask;; at = (at + 1) & mask) {
        const TSlot& slot = FSlots[at];
        if (slot.KeyAt == kEmpty)
            return -1;
        if (slot.Hash == hash && Equal(slot, Key))
            return slot.Style;
    }
}

inline bool TQZStyleKeyTable::Equal(const TSlot& Slot, const TKey& Key) const
{
    using xml::bytescan::loadRaw;
    const char* stored = FKeys.data() + Slot.KeyAt;
    if (loadRaw<const void*>(stored) != Key.FOwner || loadRaw<quint64>(stored + sizeof(void*)) != Key.Shape())
        return false;
    stored += sizeof(void*) + sizeof(quint64);
    for (int i = 0; i < Key.FCount; ++i) {
        const TKey::TPiece& piece = Key.FPieces[size_t(i)];
        if (loadRaw<quint64>(stored) != piece.Tag)
            return false;
        stored += sizeof piece.Tag;
        const qsizetype size = qsizetype(piece.Tag & TKey::kSizeMask);
        if (!xml::bytescan::sameBytes(stored, piece.Data, size))
            return false;
        stored += size;
    }
    return true;
}
