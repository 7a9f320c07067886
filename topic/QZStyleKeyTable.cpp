#include "topic/QZStyleKeyTable.h"

#include <algorithm>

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
    FKeys.append(reinterpret_cast<const char*>(&Key.FOwner), sizeof Key.FOwner);
    FKeys.append(reinterpret_cast<const char*>(&shape), sizeof shape);
    for (int i = 0; i < Key.FCount; ++i) {
        const TKey::TPiece& piece = Key.FPieces[size_t(i)];
        FKeys.append(reinterpret_cast<const char*>(&piece.Tag), sizeof piece.Tag);
        FKeys.append(piece.Data, size_t(piece.Tag & TKey::kSizeMask));
    }
    const size_t mask = FSlots.size() - 1;
    size_t at = size_t(slot.Hash) & mask;
    while (FSlots[at].KeyAt != kEmpty)
        at = (at + 1) & mask;
    FSlots[at] = slot;
    ++FCount;
}

void TQZStyleKeyTable::Grow()
{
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
    FSlots.clear();
    FCount = 0;
    FKeys.clear();
}
