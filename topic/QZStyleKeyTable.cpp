/*
 * Adds keys to the table and rebuilds its slot array. Each added key is serialised to the end of
 * FKeys. Its slot, holding the hash, the key's offset and the style, goes into the first free slot
 * from its home, probing linearly.
 */
#include "topic/QZStyleKeyTable.h"

#include <algorithm>
#include <cstring>

void TQZStyleKeyTable::Add(const TKey& Key, int Style)
{
    // At most half full, so that a search for a missing key ends soon.
    if ((FCount + 1) * 2 > FSlots.size())
        Grow();
    TSlot slot;
    slot.Hash = Key.Hash();
    slot.KeyAt = quint32(FKeys.size());
    slot.Style = Style;
    const quint64 shape = Key.Shape();
    // The room is made at once, and the pieces copied into it.
    size_t size = kStyleAt + sizeof Style;
    // Example on 64-bit: owner 8 + shape 8 + style 4, plus 8 + 3 for a 3-byte piece, gives 31
    // bytes.
    for (int i = 0; i < Key.FCount; ++i)
        size += sizeof(quint64) + size_t(Key.FPieces[size_t(i)].Tag & TKey::kSizeMask);
    FKeys.resize(FKeys.size() + size);
    char* out = FKeys.data() + slot.KeyAt;
    const auto put = [&out](const void* Data, size_t Size) {
        // An empty piece may have no data at all.
        if (Size > 0)
            std::memcpy(out, Data, Size);
        out += Size;
    };
    put(&Key.FOwner, sizeof Key.FOwner);
    put(&shape, sizeof shape);
    put(&Style, sizeof Style);
    for (int i = 0; i < Key.FCount; ++i) {
        const TKey::TPiece& piece = Key.FPieces[size_t(i)];
        put(&piece.Tag, sizeof piece.Tag);
        put(piece.Data, size_t(piece.Tag & TKey::kSizeMask));
    }
    // The slot count is always a power of two, so masking the hash picks the home slot.
    const size_t mask = FSlots.size() - 1;
    size_t at = size_t(slot.Hash) & mask;
    while (FSlots[at].KeyAt != kEmpty)
        at = (at + 1) & mask;
    FSlots[at] = slot;
    ++FCount;
    // The next Find first tries the position just past this key, where a repeated run would
    // continue.
    FNextAt = FKeys.size();
}

void TQZStyleKeyTable::Grow()
{
    // The new array is twice the size, at least 64; old slots are reinserted by their stored hash,
    // so no key is hashed again.
    std::vector<TSlot> old(std::max<size_t>(FSlots.size() * 2, 64));
    old.swap(FSlots);
    const size_t mask = FSlots.size() - 1;
    for (const TSlot& slot : old) {
        if (slot.KeyAt == kEmpty)
            continue;
        size_t at = size_t(slot.Hash) & mask;
        while (FSlots[at].KeyAt != kEmpty)
            at = (at + 1) & mask;
        FSlots[at] = slot;
    }
}

void TQZStyleKeyTable::Clear()
{
    // With FKeys empty, Find skips the run guess and FindByHash returns -1 at once.
    FSlots.clear();
    FCount = 0;
    FKeys.clear();
    FNextAt = 0;
}
