#pragma once

#include <cstddef>

namespace pictavo {

// JPEG bytes (grey, YCbCr, RGB, CMYK or YCCK) as a packed DIB of 8-bit BGRA with alpha 255
// (see NewPackedDib). nullptr for a damaged picture and one NewPackedDib refuses. libjpeg
// reports nothing to stderr; its warnings (such as a missing end marker) do not fail.
void* DecodeJpegToDib(const unsigned char* data, size_t size);

} // namespace pictavo
