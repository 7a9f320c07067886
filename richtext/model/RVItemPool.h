#pragma once

#include <cstddef>

namespace rv {

// Memory for items, which documents make and free by the hundred thousand: blocks cut into
// slots of a few sizes, a freed slot kept for the next item of its size. Freeing a large
// document then leaves the heap no scattered small chunks to merge, and reading the next
// one takes its slots back in order. Slots never return to the heap; each thread has its
// own slots, and a slot may be freed on any thread.
class TRVItemPool
{
public:
    static void* Allocate(std::size_t size);
    static void Free(void* slot, std::size_t size) noexcept;
};

} // namespace rv
