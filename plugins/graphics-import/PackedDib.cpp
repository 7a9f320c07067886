/*
 * Allocates a BITMAPINFOHEADER followed by 32-bit pixel rows in one malloc block, and maps
 * top-down row numbers onto the bottom-up storage.
 */
#include "PackedDib.h"

#include <cstdlib>
#include <cstring>

namespace pictavo {

namespace {

void putLittleEndian(unsigned char* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

} // namespace

unsigned char* NewPackedDib(uint32_t width, uint32_t height)
{
    // The 64-bit product cannot overflow, and the pixel cap keeps imageSize within the 32 bits of
    // biSizeImage.
    const uint64_t pixels = uint64_t(width) * height;
    if (pixels == 0 || pixels > kMaxPicturePixels)
        return nullptr;
    const uint64_t imageSize = pixels * 4;
    auto* dib = static_cast<unsigned char*>(std::malloc(kDibHeaderSize + imageSize));
    if (!dib)
        return nullptr;
    std::memset(dib, 0, kDibHeaderSize);
    putLittleEndian(dib + 0, kDibHeaderSize);
    putLittleEndian(dib + 4, width);
    putLittleEndian(dib + 8, height); // positive: bottom-up rows
    dib[12] = 1;                      // planes
    dib[14] = 32;                     // bits per pixel; compression 0 is BI_RGB
    putLittleEndian(dib + 20, static_cast<uint32_t>(imageSize));
    return dib;
}

unsigned char* PackedDibRow(unsigned char* dib, uint32_t width, uint32_t height, uint32_t y)
{
    // Row y lies height-1-y rows after the header; with a height of 3, row 0 is the third stored
    // row.
    return dib + kDibHeaderSize + size_t(height - 1 - y) * width * 4;
}

} // namespace pictavo
