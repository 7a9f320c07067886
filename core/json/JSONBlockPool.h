#pragma once

#include <cstddef>
#include <memory>

// Memory for the values of a tree and their item and member lists. A parse makes, and a
// dropped tree frees, these small blocks by the hundred thousand. Each thread carves the
// blocks of one size one after another from chunks of its own, so that a tree lies in
// memory in the order it was read and is walked; a chunk is taken back whole once every
// block carved from it has been given back, by whichever thread. Taken-back chunks stay with
// the pool for later values instead of going back to the heap.
namespace jsonblockpool {

// Block sizes are multiples of this; anything larger than LargestBlock goes to the general heap.
constexpr size_t Granule = 16;
constexpr size_t LargestBlock = 512;

// bytes from 1 to LargestBlock.
void* Take(size_t bytes);
void Give(void* block) noexcept;

} // namespace jsonblockpool

// Allocates from the pool what fits in its blocks.
template <class T> class TJSONPoolAllocator
{
public:
    using value_type = T;

    TJSONPoolAllocator() = default;
    template <class U> TJSONPoolAllocator(const TJSONPoolAllocator<U>&) noexcept {}

    T* allocate(size_t n)
    {
        if (Pooled(n))
            return static_cast<T*>(jsonblockpool::Take(n * sizeof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* block, size_t n) noexcept
    {
        if (Pooled(n))
            jsonblockpool::Give(block);
        else
            std::allocator<T>().deallocate(block, n);
    }

    template <class U> bool operator==(const TJSONPoolAllocator<U>&) const noexcept { return true; }

private:
    static constexpr bool Pooled(size_t n)
    {
        return alignof(T) <= jsonblockpool::Granule && n <= jsonblockpool::LargestBlock / sizeof(T);
    }
};
