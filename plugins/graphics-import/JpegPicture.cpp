/*
 * Decodes JPEG bytes into a packed DIB with libjpeg, with error_exit redirected to a longjmp back
 * into decodeJpeg. DecodeJpegToDib owns the JpegDecoding record: it installs the handlers and runs
 * decodeJpeg. Afterwards it always destroys the decompressor and frees the CMYK row, and hands out
 * the DIB only on success. CMYK and YCCK pictures are read as CMYK into a scratch row and
 * converted one row at a time; libjpeg decodes every other colour space straight into BGRA rows.
 */
#include "JpegPicture.h"

#include "PackedDib.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

// libjpeg's default error handler ends the process and its messages go to stderr; ours jumps
// back and says nothing. The function that calls setjmp holds only plain data, and everything
// that must be freed afterwards lives in a record of the caller.

namespace pictavo {

namespace {

struct JpegDecoding
{
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    std::jmp_buf failed;
    const unsigned char* data = nullptr;
    size_t size = 0;
    unsigned char* cmykRow = nullptr;
    unsigned char* dib = nullptr;
};

// client_data points at the JpegDecoding record, so the jump lands at the setjmp in decodeJpeg.
void failJpegDecoding(j_common_ptr info)
{
    std::longjmp(static_cast<JpegDecoding*>(info->client_data)->failed, 1);
}

void silenceJpegMessage(j_common_ptr) {}

// Multiplies two 0–255 values and scales the product back to 0–255 with rounding: 128 and 255 give
// 128, and 128 and 128 give 64.
unsigned char scaleByInk(unsigned a, unsigned b)
{
    return static_cast<unsigned char>((a * b + 127) / 255);
}

// Adobe's CMYK JPEGs store their samples inverted; others store ink amounts.
void cmykToBgra(const unsigned char* cmyk, unsigned char* bgra, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgra += 4) {
        unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        // Every sample is now 255 minus its ink, so each channel is its own complement times
        // black's complement. No ink at all gives 255 in every channel.
        bgra[0] = scaleByInk(y, k);
        bgra[1] = scaleByInk(m, k);
        bgra[2] = scaleByInk(c, k);
        bgra[3] = 255;
    }
}

bool decodeJpeg(JpegDecoding* job)
{
    if (setjmp(job->failed))
        return false;
    jpeg_create_decompress(&job->info);
    jpeg_mem_src(&job->info, job->data, static_cast<unsigned long>(job->size));
    jpeg_read_header(&job->info, TRUE);
    // The size is checked from the header alone, before any output memory is allocated.
    if (uint64_t(job->info.image_width) * job->info.image_height > kMaxPicturePixels)
        return false;
    const bool cmyk = job->info.jpeg_color_space == JCS_CMYK || job->info.jpeg_color_space == JCS_YCCK;
    // libjpeg converts grey, YCbCr and RGB to 4-byte BGRA itself; CMYK is fetched raw and
    // converted here.
    job->info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&job->info);
    const JDIMENSION width = job->info.output_width;
    const JDIMENSION height = job->info.output_height;
    job->dib = NewPackedDib(width, height);
    if (!job->dib)
        return false;
    if (cmyk) {
        job->cmykRow = static_cast<unsigned char*>(std::malloc(size_t(width) * 4));
        if (!job->cmykRow)
            return false;
    }
    while (job->info.output_scanline < height) {
        // Scanlines arrive top to bottom, and PackedDibRow maps scanline 0 to the last stored row.
        unsigned char* row = PackedDibRow(job->dib, width, height, job->info.output_scanline);
        JSAMPROW target = cmyk ? job->cmykRow : row;
        jpeg_read_scanlines(&job->info, &target, 1);
        if (cmyk)
            cmykToBgra(job->cmykRow, row, width, job->info.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&job->info);
    return true;
}

} // namespace

void* DecodeJpegToDib(const unsigned char* data, size_t size)
{
    JpegDecoding job;
    // Zeroed so that jpeg_destroy_decompress below finds no memory manager to release if decoding
    // failed before the decompressor was created.
    std::memset(&job.info, 0, sizeof job.info);
    job.info.err = jpeg_std_error(&job.errors);
    job.info.client_data = &job;
    job.errors.error_exit = failJpegDecoding;
    job.errors.output_message = silenceJpegMessage;
    job.data = data;
    job.size = size;
    const bool decoded = decodeJpeg(&job);
    // Runs after both success and failure. Cleanup lives here rather than in decodeJpeg because a
    // longjmp skips any code after the failing call.
    jpeg_destroy_decompress(&job.info);
    std::free(job.cmykRow);
    if (decoded)
        return job.dib;
    std::free(job.dib);
    return nullptr;
}

} // namespace pictavo
