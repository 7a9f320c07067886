#pragma once

#include <cstddef>

namespace platform::memory {

// Memory straight from the system, apart from the heap, for blocks a program keeps for good:
// the heap around them then stays free to grow and shrink. Throws std::bad_alloc when the
// system has none.
void* MapPageBlock(std::size_t size);

} // namespace platform::memory
