#include "formats/QRMaskPenalty.h"

#include <cstdlib>

namespace qr {
namespace {

constexpr int kLineWords = 3;

// Bit i of the result is bit i + n of the line.
TQRLine shiftedDown(const TQRLine& line, int n)
{
    if (n == 0)
        return line;
    TQRLine result{};
    for (int word = 0; word < kLineWords; ++word) {
        std::uint64_t value = line[word] >> n;
        if (word + 1 < kLineWords)
            value |= line[word + 1] << (64 - n);
        result[word] = value;
    }
    return result;
}

// Bit i of the result is bit i - 1 of the line.
TQRLine shiftedUp(const TQRLine& line)
{
    TQRLine result{};
    for (int word = 0; word < kLineWords; ++word)
        result[word] = line[word] << 1 | (word > 0 ? line[word - 1] >> 63 : 0);
    return result;
}

// Bits 1 to length - 1: a module that has a neighbour after it.
TQRLine pairRange(int length)
{
    TQRLine range{};
    for (int bit = 1; bit < length; ++bit)
        range[bit / 64] |= std::uint64_t(1) << (bit % 64);
    return range;
}

// Counted in the word itself: without a population-count instruction in the target,
// std::popcount is a library call per word.
int wordBits(std::uint64_t word)
{
    word -= (word >> 1) & 0x5555555555555555ULL;
    word = (word & 0x3333333333333333ULL) + ((word >> 2) & 0x3333333333333333ULL);
    word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return int((word * 0x0101010101010101ULL) >> 56);
}

int popcount(const TQRLine& line)
{
    return wordBits(line[0]) + wordBits(line[1]) + wordBits(line[2]);
}

// Bit i set where module i - 1 and module i have the same colour.
TQRLine equalPairs(const TQRLine& line, const TQRLine& range)
{
    const TQRLine next = shiftedDown(line, 1);
    TQRLine equal{};
    for (int word = 0; word < kLineWords; ++word)
        equal[word] = ~(line[word] ^ next[word]) & range[word];
    return equal;
}

// A run of L >= 6 equal modules sets L - 5 consecutive bits of "six equal from here"; runs of
// either colour never make their bits touch, so each block of bits is one run.
int runPenalty(const TQRLine& equal)
{
    TQRLine six = equal;
    for (int n = 1; n <= 4; ++n) {
        const TQRLine shifted = shiftedDown(equal, n);
        for (int word = 0; word < kLineWords; ++word)
            six[word] &= shifted[word];
    }
    const TQRLine before = shiftedUp(six);
    TQRLine starts{};
    for (int word = 0; word < kLineWords; ++word)
        starts[word] = six[word] & ~before[word];
    return popcount(six) + 3 * popcount(starts);
}

// Light, dark, light, dark, dark, dark, light, dark, light from bit i on.
int finderLikePenalty(const TQRLine& line)
{
    constexpr bool kDark[9] = {false, true, false, true, true, true, false, true, false};
    TQRLine found;
    found.fill(~std::uint64_t(0));
    for (int k = 0; k < 9; ++k) {
        const TQRLine shifted = shiftedDown(line, k);
        for (int word = 0; word < kLineWords; ++word)
            found[word] &= kDark[k] ? shifted[word] : ~shifted[word];
    }
    return 40 * popcount(found);
}

int balancePenalty(int darkModules, int allModules)
{
    const int percent = darkModules * 100 / allModules;
    int k = std::abs(percent - 50);
    if (k > 0 && k % 5 == 0)
        --k;
    return 10 * (k / 5);
}

} // namespace

int maskPenalty(const std::vector<TQRLine>& rows, const std::vector<TQRLine>& columns)
{
    const int height = int(rows.size());
    const int width = int(columns.size());
    if (width == 0 || height == 0)
        return 0;
    const TQRLine rowRange = pairRange(width);
    const TQRLine columnRange = pairRange(height);
    int penalty = 0;
    int darkModules = 0;
    TQRLine equalAbove{};
    for (int y = 0; y < height; ++y) {
        const TQRLine& row = rows[std::size_t(y)];
        const TQRLine equal = equalPairs(row, rowRange);
        darkModules += popcount(row);
        penalty += runPenalty(equal) + finderLikePenalty(row);
        if (y > 0) {
            const TQRLine& above = rows[std::size_t(y - 1)];
            TQRLine blocks{};
            for (int word = 0; word < kLineWords; ++word)
                blocks[word] = equal[word] & equalAbove[word] & ~(row[word] ^ above[word]);
            penalty += 3 * popcount(blocks);
        }
        equalAbove = equal;
    }
    for (const TQRLine& column : columns)
        penalty += runPenalty(equalPairs(column, columnRange)) + finderLikePenalty(column);
    return penalty + balancePenalty(darkModules, width * height);
}

} // namespace qr
