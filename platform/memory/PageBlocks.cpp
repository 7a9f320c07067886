/*
 * Maps private anonymous read-write pages, turning a failed mapping into std::bad_alloc.
 */
#include "platform/memory/PageBlocks.h"

#include <new>
#include <sys/mman.h>

namespace platform::memory {

void* MapPageBlock(std::size_t size)
{
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    return block;
}

} // namespace platform::memory
