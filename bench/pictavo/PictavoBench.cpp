/*
 * Writes two zip archives once. Each holds a thousand stored entries of random bytes, then a
 * screenshot-like picture added last: a PNG in one archive and a JPEG in the other. LoadGraphic
 * reading each archive is timed against unzip piped into the matching netpbm decoder. archives()
 * builds both archives lazily in a mkdtemp folder, prints their sizes and removes the folder at
 * exit. configure gives every comparison five repetitions, with aggregates only.
 */
#include "pictavo.h"

#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSmallEntries = 1000;
constexpr size_t kArchiveSize = 5'000'000;

// A screenshot-like RGBA picture: soft gradients, hard-edged panels and a little noise.
std::vector<unsigned char> screenshotPixels()
{
    // 1920 * 1080 * 4 = 8,294,400 bytes of RGBA.
    std::vector<unsigned char> pixels(size_t(kWidth) * kHeight * 4);
    std::mt19937 random(61);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            unsigned char* pixel = &pixels[(size_t(y) * kWidth + x) * 4];
            // Panels are 240 by 135 cells where (column + row) % 3 == 0; they get a flat 240 in
            // red and green.
            const bool panel = (x / 240 + y / 135) % 3 == 0;
            const unsigned noise = random() % 24;
            pixel[0] = static_cast<unsigned char>(panel ? 240 : x * 255 / kWidth);
            pixel[1] = static_cast<unsigned char>(panel ? 240 : y * 255 / kHeight);
            // (x ^ y) & 0x7F is at most 127 and noise at most 23, so blue stays within 0–150
            // without wrapping.
            pixel[2] = static_cast<unsigned char>(((x ^ y) & 0x7F) + noise);
            // An 8-pixel transparent strip runs along the left and top edges; everything else is
            // opaque.
            pixel[3] = static_cast<unsigned char>(x < 8 || y < 8 ? 0 : 255);
        }
    }
    return pixels;
}

std::string encodePng(const std::vector<unsigned char>& rgba)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kWidth;
    image.height = kHeight;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call, with a null buffer, only reports the needed size in size; the second call
    // encodes into the sized string.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::string png(size, '\0');
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("PNG encoding failed");
    // The second call may write fewer bytes than the first estimate, so the string is trimmed to
    // the written size.
    png.resize(size);
    return png;
}

std::string encodeJpeg(const std::vector<unsigned char>& rgba)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = kWidth;
    info.image_height = kHeight;
    info.input_components = 4;
    // JCS_EXT_RGBA lets libjpeg-turbo read the 4-byte pixels directly, dropping alpha.
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The row pointer is cast to non-const because the libjpeg API takes mutable rows, though
        // it only reads them.
        JSAMPROW row = const_cast<unsigned char*>(&rgba[size_t(info.next_scanline) * kWidth * 4]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // jpeg_mem_dest allocated buffer, so it is copied out and then released with free.
    std::string jpeg(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return jpeg;
}

// 1,000 stored entries of random bytes, which fill the archive up to about 5 MB, and the
// picture last, where a search in archive order finds it at the end.
void writeArchive(const std::string& path, const std::string& pictureName, const std::string& picture)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create " + path);
    std::mt19937 random(13);
    // The filler shares what the picture leaves of 5 MB. A 1,000,000-byte picture gives (5,000,000
    // − 1,000,000) / 1,000 = 4,000 bytes per entry; a picture over 5 MB gives empty entries.
    const size_t entrySize = (kArchiveSize - std::min(picture.size(), kArchiveSize)) / kSmallEntries;
    std::vector<std::string> entries;
    for (int i = 0; i < kSmallEntries; ++i) {
        std::string bytes(entrySize, '\0');
        for (char& byte : bytes)
            byte = char(random());
        // The bytes must stay alive until zip_close, which reads them; zip_source_buffer with
        // freep 0 neither copies nor frees.
        entries.push_back(std::move(bytes));
        char name[32];
        std::snprintf(name, sizeof name, "objects/%04d.bin", i);
        zip_source_t* source = zip_source_buffer(archive, entries.back().data(), entries.back().size(), 0);
        const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
        // ZIP_CM_STORE keeps the random filler uncompressed.
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    zip_source_t* source = zip_source_buffer(archive, picture.data(), picture.size(), 0);
    zip_file_add(archive, pictureName.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write " + path);
}

struct BenchArchives
{
    std::filesystem::path folder;
    std::string png;  // thumbnail.png among the small entries
    std::string jpeg; // x.jpg among the small entries

    BenchArchives()
    {
        char pattern[] = "/tmp/pictavo-bench-XXXXXX";
        // mkdtemp replaces the XXXXXX in pattern and returns it, so folder holds a unique, newly
        // created directory.
        folder = mkdtemp(pattern);
        png = (folder / "capture.snagx").string();
        jpeg = (folder / "jpeg_only.snagx").string();
        const std::vector<unsigned char> pixels = screenshotPixels();
        writeArchive(png, "thumbnail.png", encodePng(pixels));
        writeArchive(jpeg, "x.jpg", encodeJpeg(pixels));
        std::fprintf(stderr, "archives: %s %ju bytes, %s %ju bytes\n", png.c_str(),
                     std::uintmax_t(std::filesystem::file_size(png)), jpeg.c_str(),
                     std::uintmax_t(std::filesystem::file_size(jpeg)));
    }
    // The folder and both archives are removed when the static is destroyed at exit.
    ~BenchArchives() { std::filesystem::remove_all(folder); }
};

const BenchArchives& archives()
{
    static const BenchArchives made;
    return made;
}

void BM_LoadGraphic(benchmark::State& state, bool jpeg)
{
    const std::string& path = jpeg ? archives().jpeg : archives().png;
    for (auto _ : state) {
        // Every iteration loads the picture anew and frees the result with free.
        void* dib = LoadGraphic(path.c_str());
        if (!dib)
            state.SkipWithError("nothing loaded");
        std::free(dib);
    }
}

// The peer: the entry piped from unzip into netpbm's decoder, whose output is thrown away.
void BM_UnzipPipe(benchmark::State& state, bool jpeg)
{
    // The JPEG pipe also discards jpegtopnm's stderr; both pipes discard the decoded image.
    const std::string command = jpeg
                                    ? "unzip -p '" + archives().jpeg + "' x.jpg | jpegtopnm >/dev/null 2>&1"
                                    : "unzip -p '" + archives().png + "' thumbnail.png | pngtopnm >/dev/null";
    for (auto _ : state) {
        // std::system runs the pipe through the shell; a nonzero status marks the run as errored.
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("the pipe failed");
    }
}

void configure(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK_CAPTURE(BM_LoadGraphic, Png, false)->Apply(configure);
BENCHMARK_CAPTURE(BM_UnzipPipe, PngtopnmPipe, false)->Apply(configure);
BENCHMARK_CAPTURE(BM_LoadGraphic, Jpeg, true)->Apply(configure);
BENCHMARK_CAPTURE(BM_UnzipPipe, JpegtopnmPipe, true)->Apply(configure);

} // namespace
