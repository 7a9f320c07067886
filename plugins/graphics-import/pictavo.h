// pictavo: a graphics-import plug-in that hands a host the thumbnail picture of a zip-packed
// screen-capture file (".snagx") as a 32-bit device-independent bitmap.
//
// ABI
// - Library libpictavo.so.1 (file libpictavo.so.1.0.0, version 1.0.0). Load it with dlopen()
//   and find the two functions by name with dlsym(); nothing else is exported. ELF has no
//   export ordinals: the ordinals 2 (GetGraphicFilter) and 3 (LoadGraphic) under which hosts
//   on other systems import these functions have no meaning on Linux.
// - Both functions use the platform's C calling convention (System V AMD64 on x86-64) and C
//   linkage; `bool` is the C99/C++ one-byte Boolean.
// - Neither function lets an exception or a signal of its own escape, writes to stdout or
//   stderr, or keeps state between calls; both may be called from several threads at once.
#ifndef PICTAVO_H
#define PICTAVO_H

#ifndef __cplusplus
#include <stdbool.h>
#endif

#if defined(__GNUC__)
#define PICTAVO_API __attribute__((visibility("default")))
#else
#define PICTAVO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// The host's file-dialog filter. `entry` true gives the filter entry
// "|Snagit Cross Platform File Format (*.snagx)|*.snagx" (a leading separator, the
// description, a separator, the pattern); false gives the pattern list "*.snagx".
// Both are static NUL-terminated 8-bit texts: every call returns the same pointer, which the
// host must neither change nor free.
PICTAVO_API const char* GetGraphicFilter(bool entry);

// The picture inside the zip archive `fileName` (8-bit, passed unchanged to the file system).
// Tried in this order, each the first entry in archive order whose name matches the mask
// without regard to case: for the extension ".snagx" (any case) "thumb*.png"; then "*.png";
// then "*.jpg"; then "*.jpeg". A mask whose first match lies in a folder of the archive fails
// as a whole; no later match of it is tried.
//
// The result is a malloc()ed packed DIB: a 40-byte BITMAPINFOHEADER (little-endian; biSize
// 40, biWidth, positive biHeight for bottom-up rows, biPlanes 1, biBitCount 32, biCompression
// BI_RGB (0), biSizeImage 4 * width * height, the other fields 0) directly followed by the
// rows, bottom row first, 4 bytes per pixel in the order blue, green, red, alpha (alpha kept
// from PNG, 255 for JPEG). The caller owns it and releases it with free().
//
// NULL when nothing could be loaded: no matching root entry, a NULL or empty name, a missing
// or unreadable file, a file that is no zip archive, a damaged or encrypted entry, an entry
// larger than 64 MiB, a PNG wider or higher than 16384 pixels, a picture of more than 64
// megapixels (67,108,864 pixels), or a decoder failure.
PICTAVO_API void* LoadGraphic(const char* fileName);

#ifdef __cplusplus
}
#endif

#endif
