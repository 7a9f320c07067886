#pragma once

#include "project/xml/XmlByteScan.h"

#include <QByteArrayView>
#include <QStringView>
#include <QtGlobal>
#include <array>
#include <cstring>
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
        void AddMissing() { Add(kMissing, nullptr, 0); }

    private:
        friend class TQZStyleKeyTable;
        // As many as the longest key, that of a list level, has.
        static constexpr int kMaxPieces = 8;
        static constexpr quint64 kBytes = 0;
        static constexpr quint64 kText = 1ull << 62;
        static constexpr quint64 kMissing = 1ull << 63;
        static constexpr quint64 kSizeMask = kText - 1;

        struct TPiece
        {
            const void* Data;
            // The size with the kind in its top bits.
            quint64 Tag;
        };

        void Add(quint64 Kind, const void* Data, qsizetype Size);

        const void* FOwner;
        std::array<TPiece, kMaxPieces> FPieces;
        int FCount = 0;
        quint64 FHash;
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
        const void* Owner = nullptr;
        // Where the key's pieces lie in FKeys; kEmpty for a free slot.
        quint32 KeyAt = kEmpty;
        int Style = -1;
    };
    static constexpr quint32 kEmpty = ~quint32(0);

    bool Equal(const TSlot& Slot, const TKey& Key) const;
    void Grow();

    std::vector<TSlot> FSlots;
    size_t FCount = 0;
    // Each key as its pieces' tags and bytes, one after another.
    std::string FKeys;
};

inline void TQZStyleKeyTable::TKey::Add(quint64 Kind, const void* Data, qsizetype Size)
{
    const quint64 tag = Kind | quint64(Size);
    FPieces[size_t(FCount++)] = {Data, tag};
    // Multiply-fold mixing of 8 bytes at a time; the tail is read as two overlapping words.
    const auto mix = [](quint64 Hash, quint64 Word) {
        const unsigned __int128 product = static_cast<unsigned __int128>(Hash ^ Word) * 0x9E3779B97F4A7C15ull;
        return quint64(product) ^ quint64(product >> 64);
    };
    quint64 hash = mix(FHash, tag);
    const char* bytes = static_cast<const char*>(Data);
    qsizetype left = Size;
    for (; left >= 8; left -= 8, bytes += 8) {
        quint64 word;
        std::memcpy(&word, bytes, 8);
        hash = mix(hash, word);
    }
    if (left >= 4) {
        quint32 low, high;
        std::memcpy(&low, bytes, 4);
        std::memcpy(&high, bytes + left - 4, 4);
        hash = mix(hash, quint64(high) << 32 | low);
    } else if (left > 0) {
        const auto byte = [&](qsizetype At) {
            return quint64(quint8(bytes[At]));
        };
        hash = mix(hash, byte(0) << 16 | byte(left / 2) << 8 | byte(left - 1));
    }
    FHash = hash;
}

inline int TQZStyleKeyTable::Find(const TKey& Key) const
{
    if (FSlots.empty())
        return -1;
    const size_t mask = FSlots.size() - 1;
    for (size_t at = size_t(Key.FHash) & mask;; at = (at + 1) & mask) {
        const TSlot& slot = FSlots[at];
        if (slot.KeyAt == kEmpty)
            return -1;
        if (slot.Hash == Key.FHash && slot.Owner == Key.FOwner && Equal(slot, Key))
            return slot.Style;
    }
}

inline bool TQZStyleKeyTable::Equal(const TSlot& Slot, const TKey& Key) const
{
    const char* stored = FKeys.data() + Slot.KeyAt;
    for (int i = 0; i < Key.FCount; ++i) {
        const TKey::TPiece& piece = Key.FPieces[size_t(i)];
        quint64 tag;
        std::memcpy(&tag, stored, sizeof tag);
        stored += sizeof tag;
        if (tag != piece.Tag)
            return false;
        const size_t size = size_t(tag & TKey::kSizeMask);
        if (!xml::bytescan::sameBytes(stored, static_cast<const char*>(piece.Data), qsizetype(size)))
            return false;
        stored += size;
    }
    return true;
}
