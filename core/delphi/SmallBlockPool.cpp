#include "core/delphi/SmallBlockPool.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define LINGROVE_SMALL_BLOCKS_BYPASS
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LINGROVE_SMALL_BLOCKS_BYPASS
#endif
#endif

#ifdef LINGROVE_SMALL_BLOCKS_BYPASS

// Under the address sanitizer every block comes from the heap, so that a use after release
// is still caught.
void* delphi::smallblocks::Take(size_t bytes)
{
    return ::operator new(bytes);
}

void delphi::smallblocks::Give(void* block) noexcept
{
    ::operator delete(block);
}

#else

namespace {

using delphi::smallblocks::Granule;

constexpr size_t SizeCount = delphi::smallblocks::LargestBlock / Granule;
// Chunks are aligned to their size, so that a block finds its chunk from its address.
constexpr size_t ChunkBytes = 16 * 1024;
// The counter keeps a cache line to itself, away from the blocks.
constexpr size_t HeaderBytes = 64;

struct Chunk
{
    // Blocks carved and not given back, plus one while a thread still carves from the chunk.
    std::atomic<int> live;
    Chunk* nextFree;
};
static_assert(sizeof(Chunk) <= HeaderBytes && HeaderBytes % Granule == 0);

// Chunks are cut from slabs, which keeps the general heap free of the holes aligned
// allocations leave; a slab is large enough to be mapped on its own.
constexpr size_t SlabChunks = 64;

struct SharedChunks
{
    std::mutex lock;
    Chunk* free = nullptr;
    char* slabNext = nullptr;
    char* slabEnd = nullptr;
    // Every slab, so that leak checkers see them held.
    std::vector<void*> slabs;
};

// Never destroyed: blocks released by static destructors still come back here.
SharedChunks& Shared()
{
    static auto* shared = new SharedChunks;
    return *shared;
}

Chunk* ChunkOf(void* block)
{
    return reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) &
                                    ~std::uintptr_t(ChunkBytes - 1));
}

Chunk* NewChunk()
{
    SharedChunks& shared = Shared();
    const std::lock_guard guard(shared.lock);
    if (Chunk* chunk = shared.free) {
        shared.free = chunk->nextFree;
        return chunk;
    }
    if (shared.slabNext == shared.slabEnd) {
        shared.slabs.push_back(nullptr);
        void* slab = std::malloc(SlabChunks * ChunkBytes + ChunkBytes);
        if (!slab) {
            shared.slabs.pop_back();
            throw std::bad_alloc();
        }
        shared.slabs.back() = slab;
        const std::uintptr_t aligned =
            (reinterpret_cast<std::uintptr_t>(slab) + ChunkBytes - 1) & ~std::uintptr_t(ChunkBytes - 1);
        shared.slabNext = reinterpret_cast<char*>(aligned);
        shared.slabEnd = shared.slabNext + SlabChunks * ChunkBytes;
    }
    void* memory = shared.slabNext;
    shared.slabNext += ChunkBytes;
    return new (memory) Chunk{};
}

void Release(Chunk* chunk, int count) noexcept
{
    if (chunk->live.fetch_sub(count, std::memory_order_acq_rel) != count)
        return;
    SharedChunks& shared = Shared();
    const std::lock_guard guard(shared.lock);
    chunk->nextFree = shared.free;
    shared.free = chunk;
}

// The chunk a thread carves blocks of one size from.
struct Carving
{
    Chunk* chunk = nullptr;
    char* next = nullptr;
    char* end = nullptr;

    void* Take(size_t blockBytes)
    {
        if (next == end)
            Start(blockBytes);
        void* block = next;
        next += blockBytes;
        return block;
    }

    void Start(size_t blockBytes)
    {
        Retire(blockBytes);
        Chunk* fresh = NewChunk();
        const size_t capacity = (ChunkBytes - HeaderBytes) / blockBytes;
        fresh->live.store(int(capacity) + 1, std::memory_order_relaxed);
        chunk = fresh;
        next = reinterpret_cast<char*>(fresh) + HeaderBytes;
        end = next + capacity * blockBytes;
    }

    // Gives back the blocks never carved and the carver's own hold.
    void Retire(size_t blockBytes) noexcept
    {
        if (!chunk)
            return;
        Release(chunk, int(size_t(end - next) / blockBytes) + 1);
        *this = {};
    }
};

// Blocks given back on a thread are counted here first and reach their chunk's shared
// counter in one step: a dropped document gives back runs of blocks from the same few chunks.
struct PendingRelease
{
    Chunk* chunk = nullptr;
    int count = 0;
};

constexpr size_t PendingSlots = 4;

// Plain thread-locals stay usable after the thread's destructors have run.
constinit thread_local std::array<Carving, SizeCount> threadCarvings{};
constinit thread_local std::array<PendingRelease, PendingSlots> threadPending{};
constinit thread_local size_t threadNextSlot = 0;
constinit thread_local bool threadEnded = false;

// Hands the thread's chunks back when the thread ends.
struct ThreadChunks
{
    // Set on the thread's first use of the pool: touching the object registers its destructor.
    bool enlisted = false;

    ~ThreadChunks()
    {
        for (PendingRelease& pending : threadPending) {
            if (pending.chunk)
                Release(pending.chunk, pending.count);
            pending = {};
        }
        for (size_t index = 0; index < SizeCount; ++index)
            threadCarvings[index].Retire((index + 1) * Granule);
        threadEnded = true;
    }
};

thread_local ThreadChunks threadChunks;

// Blocks taken while a thread's destructors run come from carvings shared under a lock,
// which are never retired.
void* TakeLate(size_t index, size_t blockBytes)
{
    struct LateCarvings
    {
        std::mutex lock;
        std::array<Carving, SizeCount> carvings{};
    };
    static auto* late = new LateCarvings;
    const std::lock_guard guard(late->lock);
    return late->carvings[index].Take(blockBytes);
}

// The slow paths stay out of line, so that the common case of Take and Give is a handful of
// instructions without a stack frame.
[[gnu::noinline]] void* TakeStarting(size_t index)
{
    const size_t blockBytes = (index + 1) * Granule;
    if (threadEnded)
        return TakeLate(index, blockBytes);
    threadChunks.enlisted = true;
    return threadCarvings[index].Take(blockBytes);
}

[[gnu::noinline]] void GiveCounting(Chunk* chunk) noexcept
{
    if (threadEnded) {
        Release(chunk, 1);
        return;
    }
    PendingRelease& slot = threadPending[threadNextSlot];
    threadNextSlot = (threadNextSlot + 1) % PendingSlots;
    if (slot.chunk)
        Release(slot.chunk, slot.count);
    else
        threadChunks.enlisted = true;
    slot = {chunk, 1};
}

} // namespace

// A thread's carvings and pending slots are empty once it has ended, so only the slow paths
// need to look at threadEnded.
void* delphi::smallblocks::Take(size_t bytes)
{
    const size_t index = (bytes - 1) / Granule;
    Carving& carving = threadCarvings[index];
    if (carving.next == carving.end) [[unlikely]]
        return TakeStarting(index);
    void* block = carving.next;
    carving.next += (index + 1) * Granule;
    return block;
}

void delphi::smallblocks::Give(void* block) noexcept
{
    Chunk* chunk = ChunkOf(block);
    for (PendingRelease& pending : threadPending) {
        if (pending.chunk == chunk) {
            ++pending.count;
            return;
        }
    }
    GiveCounting(chunk);
}

#endif
