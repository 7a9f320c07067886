/*
 * Builds test inputs whose bytes the tests control. PNGs are written by libpng into a std::string
 * through a write callback, and JPEGs by libjpeg into a memory buffer. Zip entries are either
 * stored as they are or are deflated runs of zeros, and a deflated entry may declare a size
 * different from its real one. ZipArchive writes a local header and the data for each entry in
 * turn, then a central directory that points back at those headers, then the end record that
 * points at the directory.
 */
#include "TestArchives.h"

#include <cstdio>
#include <jpeglib.h>
#include <png.h>
#include <stdexcept>
#include <zlib.h>

namespace {

// libpng's write callback. The io pointer is the string given to png_set_write_fn, and each block
// of output is appended to it in order.
void appendPngBytes(png_structp png, png_bytep data, size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Writes go straight into memory, so there is nothing to flush.
void flushNothing(png_structp) {}

// Writes the low `bytes` bytes, lowest first. For example, 0x04034b50 with 4 gives 50 4b 03 04.
// With 2, anything above 16 bits is dropped.
void putLe(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char(value >> (8 * i)));
}

} // namespace

std::string EncodePng(const PngRecipe& recipe)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on any error, so both structures are freed before the exception
    // leaves.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("PNG encoding failed");
    }
    png_set_write_fn(png, &out, appendPngBytes, flushNothing);
    png_set_compression_level(png, recipe.compressionLevel);
    png_set_IHDR(png, info, recipe.width, recipe.height, recipe.bitDepth, recipe.colorType,
                 recipe.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!recipe.palette.empty()) {
        std::vector<png_color> colours;
        // Only whole RGB triples become palette colours; one or two leftover bytes are ignored.
        for (size_t i = 0; i + 2 < recipe.palette.size(); i += 3)
            colours.push_back({recipe.palette[i], recipe.palette[i + 1], recipe.palette[i + 2]});
        png_set_PLTE(png, info, colours.data(), int(colours.size()));
    }
    // For a palette, tRNS gives one alpha per index, and the indices past its end stay opaque. For
    // other colour types it holds a key colour, read as big-endian pairs: {0x12, 0x34} gives
    // 0x1234. An RGB key needs 6 bytes.
    if (!recipe.transparency.empty()) {
        if (recipe.colorType == PNG_COLOR_TYPE_PALETTE) {
            png_set_tRNS(png, info, recipe.transparency.data(), int(recipe.transparency.size()), nullptr);
        } else {
            // A grey or RGB key colour: 16-bit samples, big-endian.
            png_color_16 key{};
            auto sample = [&](size_t i) {
                return png_uint_16(recipe.transparency[2 * i] << 8 | recipe.transparency[2 * i + 1]);
            };
            if (recipe.colorType == PNG_COLOR_TYPE_GRAY) {
                key.gray = sample(0);
            } else {
                key.red = sample(0);
                key.green = sample(1);
                key.blue = sample(2);
            }
            png_set_tRNS(png, info, nullptr, 1, &key);
        }
    }
    png_write_info(png, info);
    // Adam7 needs seven passes, and in each pass libpng takes full rows and keeps only the pixels
    // that pass needs. So recipe.row is called once per row in every pass.
    const int passes = recipe.interlaced ? png_set_interlace_handling(png) : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (uint32_t y = 0; y < recipe.height; ++y) {
            std::string row = recipe.row(y);
            png_write_row(png, reinterpret_cast<png_const_bytep>(row.data()));
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string EncodeJpeg(const JpegRecipe& recipe)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // This is libjpeg's standard error manager, so an encoding error ends the process instead of
    // returning.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows the buffer itself and sets `size` when compression finishes. The
    // buffer is copied out and freed after jpeg_destroy_compress.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = recipe.width;
    info.image_height = recipe.height;
    info.input_components = recipe.components;
    info.in_color_space = J_COLOR_SPACE(recipe.colorSpace);
    // jpeg_set_defaults picks the output settings from in_color_space, so the colour space must be
    // set first. jpeg_set_quality has to come after it, because the defaults reset the quality.
    // For CMYK input the defaults include the Adobe marker.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, recipe.quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, and each row must hold width × components
    // bytes.
    while (info.next_scanline < info.image_height) {
        std::string row = recipe.row(info.next_scanline);
        JSAMPROW rowPointer = reinterpret_cast<JSAMPROW>(row.data());
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

ZipEntry StoredEntry(const std::string& name, const std::string& bytes)
{
    // For a stored entry the compressed and uncompressed sizes are both the data length, and the
    // CRC covers the exact bytes.
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
    return {name, bytes, 0, crc, uint32_t(bytes.size())};
}

ZipEntry DeflatedZerosEntry(const std::string& name, uint64_t size, uint32_t declaredSize)
{
    const std::string zeros(1 << 20, '\0');
    z_stream stream{};
    // Negative window bits produce raw deflate with no zlib header, which is the form zip method 8
    // holds.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    std::string deflated;
    char chunk[1 << 16];
    uint32_t crc = 0;
    for (uint64_t done = 0; done < size;) {
        // Zeros are fed at most 1 MiB at a time; 1 GiB takes 1024 pieces. The CRC is updated with
        // the same pieces in order, so it matches the full run of zeros. Only the last piece asks
        // deflate to finish.
        const uInt piece = uInt(std::min<uint64_t>(zeros.size(), size - done));
        crc = uint32_t(crc32(crc, reinterpret_cast<const Bytef*>(zeros.data()), piece));
        done += piece;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = piece;
        const int flush = done == size ? Z_FINISH : Z_NO_FLUSH;
        // Keeps emptying 64 KiB of output until deflate leaves space free, meaning it has taken
        // all the input for this piece.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(chunk);
            stream.avail_out = sizeof chunk;
            deflate(&stream, flush);
            deflated.append(chunk, sizeof chunk - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    // declaredSize goes into both headers even when it differs from `size`. This is how the tests
    // build entries that lie about their size.
    return {name, deflated, 8, crc, declaredSize};
}

std::string ZipArchive(const std::vector<ZipEntry>& entries)
{
    std::string archive;
    std::string directory;
    for (const ZipEntry& entry : entries) {
        // The offset is taken before the local header, and the matching central directory entry
        // stores it.
        const uint32_t offset = uint32_t(archive.size());
        putLe(archive, 0x04034b50, 4);
        putLe(archive, 20, 2); // version needed
        putLe(archive, 0, 2);  // flags
        putLe(archive, entry.method, 2);
        putLe(archive, 0, 2);    // time
        putLe(archive, 0x21, 2); // 1980-01-01
        putLe(archive, entry.crc, 4);
        // The compressed size is always the real data length. The uncompressed size is whatever
        // the entry declares.
        putLe(archive, uint32_t(entry.data.size()), 4);
        putLe(archive, entry.size, 4);
        putLe(archive, uint32_t(entry.name.size()), 2);
        putLe(archive, 0, 2);
        archive += entry.name;
        archive += entry.data;

        putLe(directory, 0x02014b50, 4);
        putLe(directory, 20, 2);
        putLe(directory, 20, 2);
        putLe(directory, 0, 2);
        putLe(directory, entry.method, 2);
        putLe(directory, 0, 2);
        putLe(directory, 0x21, 2);
        putLe(directory, entry.crc, 4);
        putLe(directory, uint32_t(entry.data.size()), 4);
        putLe(directory, entry.size, 4);
        putLe(directory, uint32_t(entry.name.size()), 2);
        putLe(directory, 0, 2); // extra
        putLe(directory, 0, 2); // comment
        putLe(directory, 0, 2); // disk
        putLe(directory, 0, 2); // internal attributes
        putLe(directory, 0, 4); // external attributes
        putLe(directory, offset, 4);
        directory += entry.name;
    }
    // The central directory starts right after the last entry's data, and the end record stores
    // that offset.
    const uint32_t directoryOffset = uint32_t(archive.size());
    archive += directory;
    putLe(archive, 0x06054b50, 4);
    // Two 2-byte disk numbers, both zero, are written as one 4-byte zero.
    putLe(archive, 0, 4);
    putLe(archive, uint32_t(entries.size()), 2);
    putLe(archive, uint32_t(entries.size()), 2);
    putLe(archive, uint32_t(directory.size()), 4);
    putLe(archive, directoryOffset, 4);
    putLe(archive, 0, 2);
    return archive;
}
