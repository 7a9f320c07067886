/*
 * Loads the graphics library once per process and implements the readers over the packed DIB it
 * returns, plus the path and whole-file helpers the tests share.
 */
#include "PictavoLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

const PictavoLibrary& PictavoLibrary::get()
{
    // The function-local static runs the loader once, even with several threads. If the loader
    // throws, the next call tries again.
    static const PictavoLibrary library = [] {
        PictavoLibrary loaded;
        // RTLD_NOW resolves every symbol when the library loads, so unresolved dependencies fail
        // here instead of at the first call.
        void* handle = dlopen(PICTAVO_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            throw std::runtime_error(dlerror());
        loaded.GetGraphicFilter = reinterpret_cast<const char* (*)(bool)>(dlsym(handle, "GetGraphicFilter"));
        loaded.LoadGraphic = reinterpret_cast<void* (*)(const char*)>(dlsym(handle, "LoadGraphic"));
        if (!loaded.GetGraphicFilter || !loaded.LoadGraphic)
            throw std::runtime_error("the library lacks an export");
        return loaded;
    }();
    return library;
}

uint32_t LoadedDib::headerField(int offset) const
{
    const unsigned char* at = m_dib.get() + offset;
    // Reads four bytes at the offset as a little-endian value. For example, the bytes 28 00 00 00
    // give 40.
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

uint32_t LoadedDib::bgraAt(int x, int y) const
{
    // Pixels start right after the 40-byte header. Rows are stored bottom up, so in a 2-row
    // picture y = 0 reads stored row 1. 32-bit rows need no padding.
    const unsigned char* at = m_dib.get() + 40 + (size_t(height() - 1 - y) * width() + x) * 4;
    return Bgra(at[0], at[1], at[2], at[3]);
}

std::string LoadedDib::pixelBytes() const
{
    return std::string(reinterpret_cast<const char*>(m_dib.get()) + 40, size_t(width()) * height() * 4);
}

std::string PictavoData(const std::string& name)
{
    return std::string(PICTAVO_DATA) + "/" + name;
}

std::string PictavoWorkPath(const std::string& name)
{
    std::filesystem::create_directories(PICTAVO_WORK);
    return std::string(PICTAVO_WORK) + "/" + name;
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    // Appending the process id gives each writer its own temporary file. The rename then puts the
    // finished file in place in one step on POSIX.
    const std::string own = path + "." + std::to_string(getpid());
    {
        std::ofstream out(own, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // A failed write returns here before the rename, so the target is never replaced by a
        // partial file.
        ASSERT_TRUE(out.good()) << own;
    }
    std::filesystem::rename(own, path);
}
