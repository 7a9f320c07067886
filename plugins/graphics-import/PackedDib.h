#pragma once

#include <cstddef>
#include <cstdint>

namespace pictavo {

// Pictures above this many pixels are refused whatever their format.
constexpr uint64_t kMaxPicturePixels = uint64_t(64) << 20;
constexpr size_t kDibHeaderSize = 40;

// A malloc()ed packed DIB of 32-bit bottom-up rows with its BITMAPINFOHEADER filled in and
// its pixels not yet written; nullptr for an empty picture, one above kMaxPicturePixels or
// when memory runs out.
unsigned char* NewPackedDib(uint32_t width, uint32_t height);

// The start of picture row `y` (0 is the top row) in such a DIB.
unsigned char* PackedDibRow(unsigned char* dib, uint32_t width, uint32_t height, uint32_t y);

} // namespace pictavo
