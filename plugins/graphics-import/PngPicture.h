#pragma once

#include <cstddef>

namespace pictavo {

// PNG bytes of any colour type, depth and interlacing as a packed DIB of 8-bit BGRA (see
// NewPackedDib): palette and tRNS expanded, 16-bit samples reduced to their high byte, no
// gamma change. nullptr for a damaged picture, one wider or higher than 16384 pixels and one
// NewPackedDib refuses. libpng reports nothing to stderr.
void* DecodePngToDib(const unsigned char* data, size_t size);

} // namespace pictavo
