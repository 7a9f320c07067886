#pragma once

#include "formats/QRCodeTypes.h"

#include <cstdint>
#include <vector>

// The module matrix of one symbol: function patterns on creation, then the codewords, the
// chosen mask and the format and version information. Each module's value tells its colour
// and its kind (data 0 / 16, -1 for data not filled). Sides up to 177 modules (version 40).
class TQRBitMap
{
public:
    TQRBitMap(int w, int h, int version);

    void placeCodewords(const TQRVector& cws);
    // value: the level indicator (L 1, M 0, Q 3, H 2).
    void placeMask(int value);
    // The mask with the lowest penalty, the lower number on equal penalties.
    int selectMask() const;

    int getBit(int x, int y) const { return Fbitmap[std::size_t(y) * std::size_t(FmaxX) + std::size_t(x)]; }
    static bool isBlackValue(int v) { return v != -1 && (v & 0xF0) != 0; }
    bool isBlack(int x, int y) const { return isBlackValue(getBit(x, y)); }
    int getMaxX() const { return FmaxX; }
    int getMaxY() const { return FmaxY; }

private:
    void set(int x, int y, int value)
    {
        Fbitmap[std::size_t(y) * std::size_t(FmaxX) + std::size_t(x)] = std::int8_t(value);
    }
    void placeFinderPattern(int left, int top);
    void placeAlignmentPatterns();
    void placeFormatInformation(int bits, int dark, int light);
    void placeVersionInformation(int bits, int dark, int light);
    void applyMask(int mask);

    // Row by row: index y x width + x.
    std::vector<std::int8_t> Fbitmap;
    int FcodeVersion;
    int FmaxX;
    int FmaxY;
};
