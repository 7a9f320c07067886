#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace qr {

// One row or column of a symbol, 1 for a dark module: module k sits at bit k + 1, and the
// bits around the modules stay 0, so that the edge reads as light. Sides up to 189 modules.
using TQRLine = std::array<std::uint64_t, 3>;

// The penalty of one masked matrix: runs of six or more equal modules (length - 2), 2 x 2
// blocks of one colour (3), finder-like rows and columns with light or no modules on both
// sides (40), and the dark/light balance.
int maskPenalty(const std::vector<TQRLine>& rows, const std::vector<TQRLine>& columns);

} // namespace qr
