/*
 * Hands out item memory from per-thread free lists, one for each 16-byte size class up to 512
 * bytes, cutting new slots from 64 KB blocks when a list is empty. Sizes of 0 or over 512, and
 * address-sanitizer builds, go straight to the global operator new and delete.
 */
#include "richtext/model/RVItemPool.h"

#include <array>
#include <new>

namespace rv {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargestSlot = 512;
constexpr std::size_t kBlockSize = 64 * 1024;

struct TFreeSlot
{
    TFreeSlot* Next;
};

// Trivially destructible: a thread's slots simply stay when it ends.
struct TSlots
{
    std::array<TFreeSlot*, kLargestSlot / kGranule> Free{};
    char* BlockNext = nullptr;
    char* BlockEnd = nullptr;
};

thread_local TSlots tSlots;

// Address checkers see every item on its own when the pool stands aside.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

} // namespace

void* TRVItemPool::Allocate(std::size_t size)
{
    if (!kPooled || size == 0 || size > kLargestSlot)
        return ::operator new(size);
    // E.g. size 40 gives class 2 and a 48-byte slot; size 16 gives class 0.
    const std::size_t sizeClass = (size - 1) / kGranule;
    TSlots& slots = tSlots;
    if (TFreeSlot* slot = slots.Free[sizeClass]) {
        slots.Free[sizeClass] = slot->Next;
        return slot;
    }
    const std::size_t slotSize = (sizeClass + 1) * kGranule;
    // When the current block's tail cannot hold this slot, that tail stays unused and a new block
    // is started.
    if (std::size_t(slots.BlockEnd - slots.BlockNext) < slotSize) {
        slots.BlockNext = static_cast<char*>(::operator new(kBlockSize));
        slots.BlockEnd = slots.BlockNext + kBlockSize;
    }
    void* slot = slots.BlockNext;
    slots.BlockNext += slotSize;
    return slot;
}

void TRVItemPool::Free(void* slot, std::size_t size) noexcept
{
    if (!slot)
        return;
    if (!kPooled || size == 0 || size > kLargestSlot) {
        ::operator delete(slot);
        return;
    }
    // The caller must pass the size it allocated with, so the slot returns to its own class; it
    // joins the list of the thread that frees it.
    const std::size_t sizeClass = (size - 1) / kGranule;
    TSlots& slots = tSlots;
    auto* freed = static_cast<TFreeSlot*>(slot);
    // The freed slot's first bytes hold the list link, which every slot can hold since the
    // smallest is 16 bytes.
    freed->Next = slots.Free[sizeClass];
    slots.Free[sizeClass] = freed;
}

} // namespace rv
