#pragma once

#include <cstdint>

namespace qr {

// The penalty of one masked matrix (1 for a dark module, row by row): runs of six or more,
// 2 x 2 blocks of one colour, finder-like rows and columns, and the dark/light balance.
int maskPenalty(const std::uint8_t* dark, int width, int height);

} // namespace qr
