#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Pictures and zip archives made by the tests, byte for byte under their control.

struct PngRecipe
{
    PngRecipe(uint32_t width, uint32_t height, int colorType, int bitDepth, bool interlaced = false)
        : width(width), height(height), colorType(colorType), bitDepth(bitDepth), interlaced(interlaced)
    {}
    uint32_t width;
    uint32_t height;
    int colorType; // PNG_COLOR_TYPE_*
    int bitDepth;
    bool interlaced;
    std::vector<uint8_t> palette;      // RGB triples
    std::vector<uint8_t> transparency; // the tRNS chunk's bytes as stored
    int compressionLevel = 6;
    // The packed bytes of row y as the PNG stores them (big-endian 16-bit samples).
    std::function<std::string(uint32_t y)> row;
};
std::string EncodePng(const PngRecipe& recipe);

struct JpegRecipe
{
    JpegRecipe(uint32_t width, uint32_t height, int components, int colorSpace, int quality)
        : width(width), height(height), components(components), colorSpace(colorSpace), quality(quality)
    {}
    uint32_t width;
    uint32_t height;
    int components;
    int colorSpace; // J_COLOR_SPACE of the input rows: 1 grey, 2 RGB, 4 CMYK
    int quality;
    std::function<std::string(uint32_t y)> row;
};
std::string EncodeJpeg(const JpegRecipe& recipe);

// One archive entry with its data as stored (method 0) or deflated (method 8).
struct ZipEntry
{
    std::string name;
    std::string data;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint32_t size = 0; // the uncompressed size both headers declare
};
ZipEntry StoredEntry(const std::string& name, const std::string& bytes);
// `size` zero bytes deflated (about one byte in a thousand), declaring `declaredSize`.
ZipEntry DeflatedZerosEntry(const std::string& name, uint64_t size, uint32_t declaredSize);
std::string ZipArchive(const std::vector<ZipEntry>& entries);
