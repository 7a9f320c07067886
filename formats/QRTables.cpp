#include "formats/QRTables.h"

namespace qr {
namespace {

// Error-correction codewords per block and the number of blocks, per level and version
// (index 0 unused), as ISO/IEC 18004 lists them.
constexpr std::uint8_t kEccPerBlock[kLevelCount][kMaxVersion + 1] = {
    {0,  7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28,
     28, 28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0,  10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26,
     26, 26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {0,  13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26,
     30, 28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0,  17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26,
     28, 30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
};

constexpr std::uint8_t kBlockCount[kLevelCount][kMaxVersion + 1] = {
    {0, 1, 1, 1, 1,  1,  2,  2,  2,  2,  4,  4,  4,  4,  4,  6,  6,  6,  6,  7,
     8, 8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24},
    {0,  1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,  9,  10, 10, 11, 13, 14,
     16, 17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47},
    {0,  1,  1,  2,  2,  4,  4,  6,  6,  8,  8,  8,  10, 12, 16, 12, 17, 16, 18, 21,
     20, 23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65},
    {0,  1,  1,  2,  4,  4,  4,  5,  6,  8,  8,  11, 11, 16, 16, 18, 16, 19, 21, 25,
     25, 25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77},
};

constexpr int kCountBits[4][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}, {8, 10, 12}};

constexpr char kAlphanumeric[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

// alphaValue by code, so the segmentation's many class tests stay cheap.
constexpr std::array<std::int8_t, 128> kAlphaValues = [] {
    std::array<std::int8_t, 128> values{};
    values.fill(-1);
    for (int value = 0; value < 45; ++value)
        values[std::size_t(kAlphanumeric[value])] = std::int8_t(value);
    return values;
}();

struct TGaloisTables
{
    std::array<std::uint8_t, 256> antilog{};
    std::array<int, 256> log{};

    constexpr TGaloisTables()
    {
        int value = 1;
        for (int exponent = 0; exponent < 255; ++exponent) {
            antilog[exponent] = std::uint8_t(value);
            log[value] = exponent;
            value <<= 1;
            if (value & 0x100)
                value ^= 0x11D;
        }
        antilog[255] = antilog[0];
    }
};

constexpr TGaloisTables kGalois;

// The remainder of value x 2^degree divided by the generator, appended to value.
constexpr int withBchCode(int value, int generator, int degree)
{
    int remainder = value << degree;
    for (int bit = 31; bit >= degree; --bit) {
        if (remainder & (1 << bit))
            remainder ^= generator << (bit - degree);
    }
    return (value << degree) | remainder;
}

} // namespace

std::array<TQRBlockRecord, 2> errorCorrectionBlocks(int version, int level)
{
    const int blocks = kBlockCount[level][version];
    const int ecc = kEccPerBlock[level][version];
    const int total = totalCodewords(version);
    const int longBlocks = total % blocks;
    const int shortTotal = total / blocks;
    return {TQRBlockRecord{blocks - longBlocks, shortTotal, shortTotal - ecc},
            TQRBlockRecord{longBlocks, shortTotal + 1, shortTotal + 1 - ecc}};
}

int dataCodewords(int version, int level)
{
    return totalCodewords(version) - kEccPerBlock[level][version] * kBlockCount[level][version];
}

int dataBits(int version, int level)
{
    return 8 * dataCodewords(version, level);
}

int totalCodewords(int version)
{
    // The modules left for data once the function patterns are laid out, remainder bits dropped.
    int modules = (16 * version + 128) * version + 64;
    if (version >= 2) {
        const int perSide = version / 7 + 2;
        modules -= (25 * perSide - 10) * perSide - 55;
    }
    if (version >= 7)
        modules -= 36;
    return modules / 8;
}

int countIndicatorBits(int version, int mode)
{
    const int group = version <= 9 ? 0 : version <= 26 ? 1 : 2;
    return kCountBits[mode - 1][group];
}

const std::vector<int>& alignmentCentres(int version)
{
    static const auto table = [] {
        std::array<std::vector<int>, kMaxVersion + 1> rows;
        for (int v = 2; v <= kMaxVersion; ++v) {
            const int count = v / 7 + 2;
            const int side = 17 + 4 * v;
            // Even steps between the last centre and the second, version 32 set apart.
            const int step = v == 32 ? 26 : (v * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
            std::vector<int> row(count);
            row[0] = 6;
            for (int i = count - 1, centre = side - 7; i >= 1; --i, centre -= step)
                row[i] = centre;
            rows[v] = std::move(row);
        }
        return rows;
    }();
    return table[version];
}

int formatInformation(int index)
{
    return withBchCode(index, 0x537, 10) ^ 0x5412;
}

int versionInformation(int version)
{
    return withBchCode(version, 0x1F25, 12);
}

int alphaValue(int code)
{
    return code >= 0 && code < 128 ? kAlphaValues[std::size_t(code)] : -1;
}

std::uint8_t gfAntilog(int exponent)
{
    return kGalois.antilog[exponent % 255];
}

int gfLog(std::uint8_t value)
{
    return kGalois.log[value];
}

} // namespace qr
