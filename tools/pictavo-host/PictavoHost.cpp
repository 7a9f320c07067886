// pictavo-host: loads the graphics-import library and prints its filter or writes the picture
// of a file as a Windows bitmap file.
//   pictavo-host [--library PATH] --filter
//   pictavo-host [--library PATH] FILE OUT.bmp
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using GetGraphicFilterFunction = const char* (*)(bool);
using LoadGraphicFunction = void* (*)(const char*);

// These are the sizes of BITMAPFILEHEADER and BITMAPINFOHEADER. The DIB the library returns is
// read as starting with the 40-byte info header.
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

// Reads four bytes, least significant first: bytes 36 00 00 00 give 54.
uint32_t readLittleEndian(const unsigned char* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

// Writes the low bytes of value, least significant first: 54 with 4 bytes gives 36 00 00 00.
void putLittleEndian(unsigned char* at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

int usage()
{
    std::fputs("usage: pictavo-host [--library PATH] --filter\n"
               "       pictavo-host [--library PATH] FILE OUT.bmp\n",
               stderr);
    return 2;
}

// A BITMAPFILEHEADER in front of the packed DIB.
bool writeBitmapFile(const char* path, const unsigned char* dib)
{
    // biSizeImage sits at offset 20 of the info header and gives the size of the pixel data.
    const uint32_t imageSize = readLittleEndian(dib + 20);
    unsigned char fileHeader[kFileHeaderSize] = {'B', 'M'};
    // bfSize sits at offset 2 and is the whole file size: 1200 image bytes give 14 + 40 + 1200 =
    // 1254.
    putLittleEndian(fileHeader + 2, kFileHeaderSize + kInfoHeaderSize + imageSize, 4);
    // bfOffBits sits at offset 10 and is 54, so the pixels are taken to follow the info header
    // directly.
    putLittleEndian(fileHeader + 10, kFileHeaderSize + kInfoHeaderSize, 4);
    FILE* out = std::fopen(path, "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(fileHeader, 1, kFileHeaderSize, out) == kFileHeaderSize &&
                         std::fwrite(dib, 1, kInfoHeaderSize + imageSize, out) == kInfoHeaderSize + imageSize;
    // The close result counts too, since buffered data is flushed there and can still fail.
    return std::fclose(out) == 0 && written;
}

} // namespace

int main(int argc, char** argv)
{
    // PICTAVO_LIBRARY is the default library path; --library replaces it.
    std::string library = PICTAVO_LIBRARY;
    bool filter = false;
    std::vector<const char*> files;
    for (int i = 1; i < argc; ++i) {
        // "--library" as the last argument has no value to take, so it is counted as a file name
        // and the count check fails.
        if (std::strcmp(argv[i], "--library") == 0 && i + 1 < argc)
            library = argv[++i];
        else if (std::strcmp(argv[i], "--filter") == 0)
            filter = true;
        else
            files.push_back(argv[i]);
    }
    // With --filter no file may be given; without it exactly two are needed, the input and the
    // bitmap to write.
    if (filter ? !files.empty() : files.size() != 2)
        return usage();

    // RTLD_NOW resolves every symbol at load time, so an unresolved dependency fails here rather
    // than at the first call.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "pictavo-host: %s\n", dlerror());
        return 2;
    }
    auto getGraphicFilter = reinterpret_cast<GetGraphicFilterFunction>(dlsym(handle, "GetGraphicFilter"));
    auto loadGraphic = reinterpret_cast<LoadGraphicFunction>(dlsym(handle, "LoadGraphic"));
    if (!getGraphicFilter || !loadGraphic) {
        std::fprintf(stderr, "pictavo-host: %s lacks GetGraphicFilter or LoadGraphic\n", library.c_str());
        return 2;
    }

    int status = 0;
    if (filter) {
        // GetGraphicFilter is printed for true and then for false, one line each.
        std::printf("%s\n%s\n", getGraphicFilter(true), getGraphicFilter(false));
    } else if (auto* dib = static_cast<unsigned char*>(loadGraphic(files[0]))) {
        if (writeBitmapFile(files[1], dib)) {
            // Width and height come from offsets 4 and 8 of the info header.
            std::printf("%u x %u\n", readLittleEndian(dib + 4), readLittleEndian(dib + 8));
        } else {
            std::fprintf(stderr, "pictavo-host: cannot write %s\n", files[1]);
            status = 2;
        }
        // The buffer from LoadGraphic is released with std::free whether or not the write worked.
        std::free(dib);
    } else {
        // A file the library could not read is reported on stdout and gives exit code 1.
        std::puts("nothing loaded");
        status = 1;
    }
    dlclose(handle);
    return status;
}
