#pragma once

#include <cstdint>
#include <vector>

// The bit stream of a symbol's data, one entry per bit, read from the front.
class TBitString
{
public:
    // The lowest n bits of value, most significant first.
    void addBits(int value, int n);
    int getLength() const { return int(FBits.size() - FRead); }
    // The first n bits, first bit most significant.
    int getAndRemoveBits(int n);

private:
    std::vector<std::uint8_t> FBits;
    std::size_t FRead = 0;
};
