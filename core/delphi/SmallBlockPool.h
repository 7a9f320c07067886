#pragma once

#include <cstddef>
#include <memory>
#include <new>

// Memory for small objects that a read makes, and a dropped document frees, by the hundred
// thousand: the values of a JSON tree, the items of a rich-text document, and their lists.
// Each thread carves the blocks of one size one after another from chunks of its own, so
// that a document lies in memory in the order it was read and is walked; a chunk is taken
// back whole once every block carved from it has been given back, by whichever thread.
// Taken-back chunks stay with the pool for later objects instead of going back to the heap.
namespace delphi::smallblocks {

// Block sizes are multiples of this; anything larger than LargestBlock goes to the general heap.
constexpr size_t Granule = 16;
constexpr size_t LargestBlock = 512;

// bytes from 1 to LargestBlock.
void* Take(size_t bytes);
void Give(void* block) noexcept;

// For a class's own operator new and sized delete: objects that fit a block come from the
// pool, larger ones from the general heap.
inline void* TakeObject(size_t size)
{
    return size <= LargestBlock ? Take(size) : ::operator new(size);
}

inline void GiveObject(void* object, size_t size) noexcept
{
    if (size <= LargestBlock)
        Give(object);
    else
        ::operator delete(object);
}

} // namespace delphi::smallblocks

// Allocates from the pool what fits in its blocks.
namespace delphi {

template <class T> class TSmallBlockAllocator
{
public:
    using value_type = T;

    TSmallBlockAllocator() = default;
    template <class U> TSmallBlockAllocator(const TSmallBlockAllocator<U>&) noexcept {}

    T* allocate(size_t n)
    {
        if (Pooled(n))
            return static_cast<T*>(smallblocks::Take(n * sizeof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* block, size_t n) noexcept
    {
        if (Pooled(n))
            smallblocks::Give(block);
        else
            std::allocator<T>().deallocate(block, n);
    }

    template <class U> bool operator==(const TSmallBlockAllocator<U>&) const noexcept { return true; }

private:
    static constexpr bool Pooled(size_t n)
    {
        return alignof(T) <= smallblocks::Granule && n <= smallblocks::LargestBlock / sizeof(T);
    }
};

} // namespace delphi
