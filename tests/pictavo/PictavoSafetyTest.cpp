#include "PictavoLibrary.h"
#include "TestArchives.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

namespace {

constexpr uint64_t kBombSize = uint64_t(1) << 30;

// The peak resident memory of this process in bytes, from the kernel's high-water mark.
uint64_t peakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoull(line.substr(6)) * 1024;
    }
    return 0;
}

// Lowers the high-water mark to the present resident size.
bool resetPeakResidentBytes()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

// Everything the process writes to stderr while `action` runs.
template <typename Action> std::string capturedStderr(Action action)
{
    const std::string path = PictavoWorkPath("stderr." + std::to_string(getpid()));
    std::fflush(stderr);
    const int saved = dup(2);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(file, 2);
    close(file);
    action();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    const std::string written = ReadWholeFile(path);
    std::remove(path.c_str());
    return written;
}

std::string zeroRow(size_t bytes)
{
    return std::string(bytes, '\0');
}

} // namespace

// A thumbnail of 1 GiB of zeros, about 1 MB deflated, whose size the central directory
// declares truly, as 1000 bytes or as the 64 MiB that extraction may take at most. None is
// inflated past what the size check allows.
TEST(PictavoSafety, ZipBombsGiveNullWithoutGrowingMemory)
{
    const ZipEntry honest = DeflatedZerosEntry("thumbnail.png", kBombSize, uint32_t(kBombSize));
    std::vector<std::string> bombs;
    for (const auto& [name, declaredSize] :
         {std::pair<const char*, uint32_t>{"bomb.snagx", uint32_t(kBombSize)},
          {"bomb-declared-1000.snagx", 1000},
          {"bomb-declared-64MiB.snagx", 64u << 20}}) {
        ZipEntry entry = honest;
        entry.size = declaredSize;
        bombs.push_back(PictavoWorkPath(name));
        WriteWholeFile(bombs.back(), ZipArchive({entry}));
    }
    for (const std::string& path : bombs) {
        SCOPED_TRACE(path);
        if (!resetPeakResidentBytes())
            GTEST_SKIP() << "/proc/self/clear_refs cannot be written";
        const uint64_t before = peakResidentBytes();
        EXPECT_FALSE(LoadPicture(path));
        EXPECT_LT(peakResidentBytes() - before, uint64_t(100) << 20);
    }
}

// PNGs are refused beyond 16384 pixels a side, every picture beyond 64 megapixels.
TEST(PictavoSafety, OversizedPicturesGiveNull)
{
    struct Case
    {
        const char* name;
        std::string picture;
        bool loads;
    };
    PngRecipe widest(16384, 1, PNG_COLOR_TYPE_GRAY, 8);
    widest.row = [](uint32_t) {
        return zeroRow(16384);
    };
    PngRecipe tooWide(16385, 1, PNG_COLOR_TYPE_GRAY, 8);
    tooWide.row = [](uint32_t) {
        return zeroRow(16385);
    };
    PngRecipe tooManyPixels(8200, 8200, PNG_COLOR_TYPE_GRAY, 1);
    tooManyPixels.compressionLevel = 1;
    tooManyPixels.row = [](uint32_t) {
        return zeroRow(1025);
    };
    JpegRecipe jpegTooManyPixels(8200, 8200, 1, 1, 50);
    jpegTooManyPixels.row = [](uint32_t) {
        return zeroRow(8200);
    };
    const Case cases[] = {
        {"png-16384-wide.png", EncodePng(widest), true},
        {"png-16385-wide.png", EncodePng(tooWide), false},
        {"png-8200-square.png", EncodePng(tooManyPixels), false},
        {"jpeg-8200-square.jpg", EncodeJpeg(jpegTooManyPixels), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = PictavoWorkPath(std::string(c.name) + ".zip");
        WriteWholeFile(path, ZipArchive({StoredEntry(c.name, c.picture)}));
        EXPECT_EQ(bool(LoadPicture(path)), c.loads);
    }
}

// Decoder errors come back as results and warnings are kept quiet: nothing reaches the
// host's stderr, and libjpeg's default error handler would end the process.
TEST(PictavoSilence, DamagedPicturesWriteNothingToStderr)
{
    JpegRecipe jpegRecipe(64, 64, 3, 2, 90);
    jpegRecipe.row = [](uint32_t y) {
        std::string row;
        for (uint32_t x = 0; x < 64 * 3; ++x)
            row.push_back(char((x * 7 + y * 13) ^ (x * y)));
        return row;
    };
    const std::string jpeg = EncodeJpeg(jpegRecipe);
    PngRecipe pngRecipe(4, 4, PNG_COLOR_TYPE_RGB, 8);
    pngRecipe.row = [](uint32_t y) {
        return std::string(12, char(y * 60));
    };
    const std::string png = EncodePng(pngRecipe);
    // A text chunk with a wrong CRC right after the header chunk, and an image data byte flipped.
    std::string badTextCrc = png;
    badTextCrc.insert(33, std::string("\0\0\0\4tEXta\0bc\1\2\3\4", 16));
    std::string badImageData = png;
    badImageData[badImageData.find("IDAT") + 6] ^= 0x20;

    struct Case
    {
        const char* name;
        std::string picture;
        bool loads;
    };
    const Case cases[] = {
        {"cut.jpg", jpeg.substr(0, jpeg.size() / 2), true}, // a warning: the missing rows are grey
        {"garbage.jpg", "\xFF\xD8\xFF\x01garbage", false},
        {"bad-text-crc.png", badTextCrc, true},
        {"bad-image-data.png", badImageData, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = PictavoWorkPath(std::string(c.name) + ".zip");
        WriteWholeFile(path, ZipArchive({StoredEntry(c.name, c.picture)}));
        bool loaded = false;
        EXPECT_EQ(capturedStderr([&] { loaded = bool(LoadPicture(path)); }), "");
        EXPECT_EQ(loaded, c.loads);
    }
}

// No state between calls: eight threads load the same archives again and again.
TEST(PictavoThreads, EightThreadsGetTheSamePixelsAsOne)
{
    const std::string files[] = {PictavoData("thumb_and_jpg.snagx"), PictavoData("jpeg_only.snagx")};
    std::string expected[2];
    for (int i = 0; i < 2; ++i) {
        const LoadedDib dib = LoadPicture(files[i]);
        ASSERT_TRUE(dib);
        expected[i] = dib.pixelBytes();
    }
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 40; ++round) {
                const int i = (t + round) % 2;
                const LoadedDib dib = LoadPicture(files[i]);
                if (!dib || dib.pixelBytes() != expected[i])
                    ++mismatches;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}
