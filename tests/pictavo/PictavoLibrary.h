#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

// The graphics-import library as a host sees it: loaded with dlopen() from the path the build
// passes in, its two functions found by name.
struct PictavoLibrary
{
    const char* (*GetGraphicFilter)(bool entry) = nullptr;
    void* (*LoadGraphic)(const char* fileName) = nullptr;

    // Loaded once for the process; fails the test when the library or a function is missing.
    static const PictavoLibrary& get();
};

struct FreeDeleter
{
    void operator()(void* memory) const { std::free(memory); }
};

// A packed DIB as LoadGraphic returns it, released with free().
class LoadedDib
{
public:
    explicit LoadedDib(void* dib) : m_dib(static_cast<unsigned char*>(dib)) {}
    explicit operator bool() const { return m_dib != nullptr; }
    const unsigned char* bytes() const { return m_dib.get(); }
    uint32_t headerField(int offset) const;
    int32_t width() const { return int32_t(headerField(4)); }
    int32_t height() const { return int32_t(headerField(8)); }
    // Blue, green, red and alpha of the pixel in column x of row y, row 0 at the top.
    uint32_t bgraAt(int x, int y) const;
    std::string pixelBytes() const;

private:
    std::unique_ptr<unsigned char, FreeDeleter> m_dib;
};

inline LoadedDib LoadPicture(const std::string& fileName)
{
    return LoadedDib(PictavoLibrary::get().LoadGraphic(fileName.c_str()));
}

// Packs blue, green, red and alpha the way bgraAt gives them.
constexpr uint32_t Bgra(uint32_t blue, uint32_t green, uint32_t red, uint32_t alpha)
{
    return blue << 24 | green << 16 | red << 8 | alpha;
}

std::string PictavoData(const std::string& name);
// A path in the suite's work folder (made on first use), kept after the run.
std::string PictavoWorkPath(const std::string& name);
std::string ReadWholeFile(const std::string& path);
// Writes through a file of this process's own, so suites running side by side never see a
// half-written file.
void WriteWholeFile(const std::string& path, const std::string& bytes);
