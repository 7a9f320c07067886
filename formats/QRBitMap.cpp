/*
 * Lays out a QR symbol as a grid of module codes, one signed byte per module. Each function
 * pattern has its own dark and light codes, and data modules are 0, 16 or unset. The constructor
 * places the finder, separator, alignment and timing patterns plus placeholder format and version
 * areas. placeCodewords then fills the unset modules in zigzag order. placeMask picks the mask
 * with the lowest penalty, writes the real format and version bits and inverts the data modules.
 */
#include "formats/QRBitMap.h"

#include "formats/QRMaskPenalty.h"
#include "formats/QRTables.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace qr {
namespace {

constexpr int kUnset = -1;
constexpr int kDataLight = 0;
constexpr int kDataDark = 16;
constexpr int kFinderDark = 64;
constexpr int kFinderLight = 4;
constexpr int kSeparator = 3;
constexpr int kAlignmentDark = 48;
constexpr int kTimingDark = 32;
constexpr int kTimingLight = 1;
constexpr int kFormatDark = 80;
constexpr int kFormatLight = 5;
constexpr int kVersionDark = 96;
constexpr int kVersionLight = 6;
constexpr int kMaskCount = 8;

bool isDataValue(int v)
{
    // Unset modules count as data, so any that the codewords leave over are masked too.
    return v == kDataLight || v == kDataDark || v == kUnset;
}

// Where the mask's condition is 0 a data module changes colour; i is the row, j the column.
bool maskInverts(int mask, int i, int j)
{
    switch (mask) {
    case 0:
        return (i + j) % 2 == 0;
    case 1:
        return i % 2 == 0;
    case 2:
        return j % 3 == 0;
    case 3:
        return (i + j) % 3 == 0;
    case 4:
        return (i / 2 + j / 3) % 2 == 0;
    case 5:
        return (i * j) % 2 + (i * j) % 3 == 0;
    case 6:
        return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    default:
        return ((i * j) % 3 + (i + j) % 2) % 2 == 0;
    }
}

// The mask patterns repeat every 12 rows and columns.
constexpr int kMaskPeriod = 12;

// Per mask and row (or column) modulo the period: the modules the mask inverts, as lines.
struct TQRMaskLines
{
    // Indexed by row or column modulo 12. That is enough because every condition depends on the
    // row and column only modulo 2, 3, 4 or 6.
    TQRLine rows[kMaskPeriod];
    TQRLine columns[kMaskPeriod];
};

void setLineBit(TQRLine& line, std::size_t module)
{
    // Module k goes to bit k + 1, so bit 0 and the last bit of the line stay clear; module 63
    // lands in word 1, bit 0.
    line[(module + 1) / 64] |= std::uint64_t(1) << ((module + 1) % 64);
}

const std::array<TQRMaskLines, kMaskCount>& MaskLines()
{
    // Built on the first call; a phase stands for every row or column index congruent to it.
    static const auto table = [] {
        std::array<TQRMaskLines, kMaskCount> all{};
        constexpr std::size_t kModules = 64 * std::tuple_size_v<TQRLine> - 2;
        for (int mask = 0; mask < kMaskCount; ++mask) {
            for (int phase = 0; phase < kMaskPeriod; ++phase) {
                for (std::size_t k = 0; k < kModules; ++k) {
                    if (maskInverts(mask, phase, int(k)))
                        setLineBit(all[std::size_t(mask)].rows[phase], k);
                    if (maskInverts(mask, int(k), phase))
                        setLineBit(all[std::size_t(mask)].columns[phase], k);
                }
            }
        }
        return all;
    }();
    return table;
}

TQRLine maskedLine(const TQRLine& dark, const TQRLine& data, const TQRLine& inverted)
{
    TQRLine line;
    // Only modules marked as data flip where the mask inverts; function patterns keep their
    // colour.
    for (std::size_t word = 0; word < line.size(); ++word)
        line[word] = dark[word] ^ (data[word] & inverted[word]);
    return line;
}

// One cursor of the codeword placement, walking a column upwards or downwards.
struct TQRCursor
{
    int x;
    int y;
    int direction;

    void nextPosition(int height)
    {
        y += direction;
        if (y >= 0 && y < height)
            return;
        // On leaving the symbol the cursor stays on the edge row and turns round. It moves two
        // columns left, or three from 8 or 7 (to 5 or 4).
        y = y < 0 ? 0 : height - 1;
        // Column 6 holds the vertical timing pattern.
        x -= x == 7 || x == 8 ? 3 : 2;
        direction = -direction;
    }
};

} // namespace
} // namespace qr

TQRBitMap::TQRBitMap(int w, int h, int version)
    : Fbitmap(std::size_t(w) * std::size_t(h), std::int8_t(qr::kUnset)), FcodeVersion(version), FmaxX(w),
      FmaxY(h)
{
    // Finders and separators go in before the alignment patterns, which skip any centre that lands
    // on a finder.
    placeFinderPattern(0, 0);
    placeFinderPattern(w - 7, 0);
    placeFinderPattern(0, h - 7);
    for (int i = 0; i <= 7; ++i) {
        set(7, i, qr::kSeparator);
        set(i, 7, qr::kSeparator);
        set(w - 8, i, qr::kSeparator);
        set(w - 1 - i, 7, qr::kSeparator);
        set(7, h - 1 - i, qr::kSeparator);
        set(i, h - 8, qr::kSeparator);
    }
    placeAlignmentPatterns();
    // All-light placeholders reserve the format and version areas, so the codewords skip them
    // until placeMask writes the real bits.
    placeFormatInformation(0, qr::kFormatLight, qr::kFormatLight);
    if (version >= 7)
        placeVersionInformation(0, qr::kVersionLight, qr::kVersionLight);
    for (int i = 8; i <= w - 9; ++i)
        set(i, 6, i % 2 == 0 ? qr::kTimingDark : qr::kTimingLight);
    for (int j = 8; j <= h - 9; ++j)
        set(6, j, j % 2 == 0 ? qr::kTimingDark : qr::kTimingLight);
}

void TQRBitMap::placeFinderPattern(int left, int top)
{
    for (int dy = 0; dy < 7; ++dy) {
        for (int dx = 0; dx < 7; ++dx) {
            // This is the Chebyshev distance from the centre: ring 2 is light, while the centre
            // block and the outer ring are dark.
            const int ring = std::max(std::abs(dx - 3), std::abs(dy - 3));
            set(left + dx, top + dy, ring == 2 ? qr::kFinderLight : qr::kFinderDark);
        }
    }
}

void TQRBitMap::placeAlignmentPatterns()
{
    const std::vector<int>& centres = qr::alignmentCentres(FcodeVersion);
    for (const int a : centres) {
        for (const int b : centres) {
            const int there = getBit(b, a);
            if (there == qr::kFinderLight || there == qr::kFinderDark)
                continue;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    // In this 5×5 pattern the ring at distance 1 uses the separator code as its
                    // light value.
                    const int ring = std::max(std::abs(dx), std::abs(dy));
                    set(b + dx, a + dy, ring == 1 ? qr::kSeparator : qr::kAlignmentDark);
                }
            }
        }
    }
}

void TQRBitMap::placeFormatInformation(int bits, int dark, int light)
{
    static constexpr int kColumnEight[8] = {0, 1, 2, 3, 4, 5, 7, 8};
    static constexpr int kRowEight[7] = {7, 5, 4, 3, 2, 1, 0};
    const int w = FmaxX;
    const int h = FmaxY;
    // Each of the 15 bits is written twice. Bits 0 to 7 go down column 8, skipping row 6, and
    // along row 8 from the right. Bits 8 to 14 go to the bottom of column 8 and leftwards along
    // row 8 from column 7, skipping column 6.
    for (int i = 0; i < 15; ++i) {
        const int value = (bits >> i) & 1 ? dark : light;
        if (i < 8) {
            set(8, kColumnEight[i], value);
            set(w - 1 - i, 8, value);
        } else {
            set(8, h - 7 + (i - 8), value);
            set(kRowEight[i - 8], 8, value);
        }
    }
    set(8, h - 8, qr::kFormatDark);
}

void TQRBitMap::placeVersionInformation(int bits, int dark, int light)
{
    // The 18 bits form two 6×3 blocks: bit i goes to column i / 3, row FmaxY − 11 + i % 3 at the
    // bottom left, and transposed at the top right.
    for (int i = 0; i < 18; ++i) {
        const int value = (bits >> i) & 1 ? dark : light;
        set(i / 3, FmaxY - 11 + i % 3, value);
        set(FmaxX - 11 + i % 3, i / 3, value);
    }
}

void TQRBitMap::placeCodewords(const TQRVector& cws)
{
    // Both cursors start just below the bottom row in the two rightmost columns, so their first
    // step lands on the bottom row.
    qr::TQRCursor cursors[2] = {{FmaxX - 1, FmaxY, -1}, {FmaxX - 2, FmaxY, -1}};
    int turn = 0;
    for (const int codeword : cws) {
        for (int bit = 7; bit >= 0; --bit) {
            for (;;) {
                qr::TQRCursor& cursor = cursors[turn];
                turn ^= 1;
                // The cursors take turns, right then left, and one whose step hits an occupied
                // module tries again on its next turn. Once both have passed column 0, the
                // remaining bits are not placed.
                if (cursors[0].x < 0 && cursors[1].x < 0)
                    return;
                if (cursor.x < 0)
                    continue;
                cursor.nextPosition(FmaxY);
                if (cursor.x >= 0 && getBit(cursor.x, cursor.y) == qr::kUnset) {
                    set(cursor.x, cursor.y, (codeword >> bit) & 1 ? qr::kDataDark : qr::kDataLight);
                    break;
                }
            }
        }
    }
}

int TQRBitMap::selectMask() const
{
    // Colours and data modules as lines once; each mask then inverts the data bits it selects.
    const std::size_t width = std::size_t(FmaxX);
    const std::size_t height = std::size_t(FmaxY);
    // Every row and column must fit in one TQRLine, so at most 64 × words − 2 modules.
    std::vector<qr::TQRLine> darkRows(height), dataRows(height), darkColumns(width), dataColumns(width);
    std::size_t at = 0;
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x, ++at) {
            const int v = Fbitmap[at];
            if (isBlackValue(v)) {
                qr::setLineBit(darkRows[y], x);
                qr::setLineBit(darkColumns[x], y);
            }
            if (qr::isDataValue(v)) {
                qr::setLineBit(dataRows[y], x);
                qr::setLineBit(dataColumns[x], y);
            }
        }
    }
    std::vector<qr::TQRLine> rows(height), columns(width);
    int best = 0;
    int bestPenalty = 0;
    for (int mask = 0; mask < qr::kMaskCount; ++mask) {
        const qr::TQRMaskLines& lines = qr::MaskLines()[std::size_t(mask)];
        for (std::size_t y = 0; y < height; ++y)
            rows[y] = qr::maskedLine(darkRows[y], dataRows[y], lines.rows[y % qr::kMaskPeriod]);
        for (std::size_t x = 0; x < width; ++x)
            columns[x] = qr::maskedLine(darkColumns[x], dataColumns[x], lines.columns[x % qr::kMaskPeriod]);
        const int penalty = qr::maskPenalty(rows, columns);
        // The strict comparison keeps the earlier mask on a tie. While scoring, the format areas
        // still hold their light placeholders.
        if (mask == 0 || penalty < bestPenalty) {
            best = mask;
            bestPenalty = penalty;
        }
    }
    return best;
}

void TQRBitMap::applyMask(int mask)
{
    std::size_t at = 0;
    for (int y = 0; y < FmaxY; ++y) {
        for (int x = 0; x < FmaxX; ++x, ++at) {
            const int v = Fbitmap[at];
            if (!qr::isDataValue(v))
                continue;
            // A data module ends dark when exactly one of isBlackValue and the mask's condition
            // holds.
            const bool dark = isBlackValue(v) != qr::maskInverts(mask, y, x);
            Fbitmap[at] = std::int8_t(dark ? qr::kDataDark : qr::kDataLight);
        }
    }
}

void TQRBitMap::placeMask(int value)
{
    const int mask = selectMask();
    // The format value puts value in the upper bits and the mask in the low three: value 1 and
    // mask 5 give 13.
    placeFormatInformation(qr::formatInformation(value * 8 + mask), qr::kFormatDark, qr::kFormatLight);
    if (FcodeVersion >= 7)
        placeVersionInformation(qr::versionInformation(FcodeVersion), qr::kVersionDark, qr::kVersionLight);
    applyMask(mask);
}
