/*
 * Decodes PNG bytes into a packed DIB with libpng, reading from memory through readPngBytes and
 * turning libpng errors into a longjmp back to decodePng. DecodePngToDib creates the read and info
 * structures and runs decodePng. It then always destroys them and frees the row-pointer array,
 * returning the DIB only on success. requestBgra must run after png_read_info and before the row
 * size is read, because png_read_update_info makes that size reflect the requested conversions.
 */
#include "PngPicture.h"

#include "PackedDib.h"

#include <png.h>

#include <cstdlib>
#include <cstring>

// libpng reports errors by longjmp. The functions that call setjmp hold only plain data, and
// everything that must be freed afterwards lives in a record of the caller, whose values
// longjmp cannot leave indeterminate.

namespace pictavo {

namespace {

constexpr png_uint_32 kMaxPngSide = 16384;

struct PngDecoding
{
    const unsigned char* data = nullptr;
    size_t size = 0;
    // The number of bytes consumed so far; it never exceeds size.
    size_t offset = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_bytep* rows = nullptr;
    unsigned char* dib = nullptr;
};

void readPngBytes(png_structp png, png_bytep out, size_t length)
{
    auto* job = static_cast<PngDecoding*>(png_get_io_ptr(png));
    // Comparing against the remaining bytes, rather than computing offset plus length, means a
    // huge length cannot wrap around.
    if (length > job->size - job->offset)
        png_error(png, "truncated");
    std::memcpy(out, job->data + job->offset, length);
    job->offset += length;
}

void failPngDecoding(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignorePngWarning(png_structp, png_const_charp) {}

// Transformations that turn every colour type and depth into 8-bit BGRA.
void requestBgra(png_structp png, png_infop info)
{
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (hasTransparency)
        png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Pictures without any transparency get a filler alpha of 255 after blue, green and red; tRNS
    // pictures already gained alpha above.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !hasTransparency)
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    // Makes png_read_image de-interlace Adam7 pictures into whole rows.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

bool decodePng(PngDecoding* job)
{
    if (setjmp(png_jmpbuf(job->png)))
        return false;
    png_set_read_fn(job->png, job, readPngBytes);
    // libpng refuses larger dimensions while it reads the header.
    png_set_user_limits(job->png, kMaxPngSide, kMaxPngSide);
    png_read_info(job->png, job->info);
    requestBgra(job->png, job->info);
    const png_uint_32 width = png_get_image_width(job->png, job->info);
    const png_uint_32 height = png_get_image_height(job->png, job->info);
    // Confirms that the transformations really yield 4 bytes per pixel before rows of width*4
    // bytes are handed to libpng.
    if (png_get_rowbytes(job->png, job->info) != size_t(width) * 4)
        return false;
    job->dib = NewPackedDib(width, height);
    if (!job->dib)
        return false;
    job->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!job->rows)
        return false;
    // The row pointers are in top-down order, each pointing into the bottom-up DIB.
    for (png_uint_32 y = 0; y < height; ++y)
        job->rows[y] = PackedDibRow(job->dib, width, height, y);
    png_read_image(job->png, job->rows);
    return true;
}

} // namespace

void* DecodePngToDib(const unsigned char* data, size_t size)
{
    PngDecoding job;
    job.data = data;
    job.size = size;
    job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failPngDecoding, ignorePngWarning);
    if (!job.png)
        return nullptr;
    job.info = png_create_info_struct(job.png);
    const bool decoded = job.info && decodePng(&job);
    png_destroy_read_struct(&job.png, &job.info, nullptr);
    std::free(job.rows);
    if (decoded)
        return job.dib;
    std::free(job.dib);
    return nullptr;
}

} // namespace pictavo
