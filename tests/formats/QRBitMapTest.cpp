/*
 * Tests the QR matrix: the function patterns a new TQRBitMap holds for its version, the order in
 * which placeCodewords fills modules, the format and version information a full encode writes, and
 * the mask penalty score. getBit returns a code per module: -1 for one nothing has set, 16 for a
 * dark data bit, 0 for a light one and other values for function patterns. The tests compare those
 * codes directly. Where masking and format bits must be present, the matrix comes from encoding
 * through TQRCode.
 */
#include "formats/QRBitMap.h"
#include "formats/QRCode.h"
#include "formats/QRMaskPenalty.h"
#include "formats/QRTables.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Modules per side: version 1 gives 21, version 7 gives 45.
int Side(int AVersion)
{
    return 17 + 4 * AVersion;
}

// Centres of alignment patterns: a dark module between light ring corners (a centre on a
// timing line holds the timing's value).
int AlignmentPatterns(const TQRBitMap& AMatrix)
{
    int found = 0;
    // The border row and column are skipped so all four diagonal neighbours exist.
    for (int y = 1; y < AMatrix.getMaxY() - 1; ++y) {
        for (int x = 1; x < AMatrix.getMaxX() - 1; ++x) {
            found += AMatrix.isBlack(x, y) && AMatrix.getBit(x - 1, y - 1) == 3 &&
                     AMatrix.getBit(x + 1, y - 1) == 3 && AMatrix.getBit(x - 1, y + 1) == 3 &&
                     AMatrix.getBit(x + 1, y + 1) == 3;
        }
    }
    return found;
}

TEST(FormatsQRBitMap, FunctionPatternsOfNewMatrices)
{
    const struct
    {
        int Version;
        int Alignments;
    } versions[] = {{1, 0}, {2, 1}, {7, 6}, {14, 13}, {39, 46}};
    for (const auto& v : versions) {
        const int side = Side(v.Version);
        // Only function patterns are set in a new matrix; modules not yet placed read -1.
        const TQRBitMap matrix(side, side, v.Version);
        EXPECT_EQ(matrix.getMaxX(), side);
        EXPECT_EQ(AlignmentPatterns(matrix), v.Alignments) << v.Version;
        // Finder, separator, timing, the dark module and the format placeholder.
        EXPECT_EQ(matrix.getBit(0, 0), 64);
        EXPECT_EQ(matrix.getBit(1, 1), 4);
        EXPECT_EQ(matrix.getBit(3, 3), 64);
        EXPECT_EQ(matrix.getBit(side - 1, 7), 3);
        EXPECT_EQ(matrix.getBit(7, side - 1), 3);
        EXPECT_EQ(matrix.getBit(10, 6), 32);
        EXPECT_EQ(matrix.getBit(6, 11), 1);
        EXPECT_EQ(matrix.getBit(8, side - 8), 80);
        EXPECT_EQ(matrix.getBit(8, 2), 5);
        EXPECT_EQ(matrix.getBit(side - 3, 8), 5);
        // This module lies in the version information block, which only versions 7 and up carry;
        // below that it is an unset data module.
        EXPECT_EQ(matrix.getBit(0, side - 11), v.Version >= 7 ? 6 : -1) << v.Version;
    }
    // Version 2's single alignment pattern is centred at (18, 18); (17, 18) lies on its light ring
    // and (16, 16) on its dark outer ring.
    const TQRBitMap two(25, 25, 2);
    EXPECT_EQ(two.getBit(18, 18), 48);
    EXPECT_EQ(two.getBit(17, 18), 3);
    EXPECT_EQ(two.getBit(16, 16), 48);
}

TEST(FormatsQRBitMap, CodewordsFillTheColumnPairsFromTheBottomRight)
{
    TQRBitMap matrix(21, 21, 1);
    // Sixteen bits, most significant first: 1,0,1,1,0,0,0,0 then 0,1,0,0,0,0,0,0.
    matrix.placeCodewords({0b10110000, 0b01000000});
    // Right column then left column, upwards.
    const int expected[][3] = {{20, 20, 16}, {19, 20, 0}, {20, 19, 16}, {19, 19, 16}, {20, 18, 0},
                               {19, 18, 0},  {20, 17, 0}, {19, 17, 0},  {20, 16, 0},  {19, 16, 16}};
    for (const auto& e : expected)
        EXPECT_EQ(matrix.getBit(e[0], e[1]), e[2]) << e[0] << ',' << e[1];
    // Sixteen bits fill rows 20 to 13 of the rightmost column pair, so row 12 stays unset.
    EXPECT_EQ(matrix.getBit(20, 12), -1);

    // 26 codewords fill every data module of version 1, left of the timing column too.
    TQRBitMap full(21, 21, 1);
    // 26 bytes are exactly the 208 data modules of version 1.
    full.placeCodewords(TQRVector(26, 0xFF));
    int unset = 0;
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 21; ++x)
            unset += full.getBit(x, y) == -1;
    }
    EXPECT_EQ(unset, 0);
    // (5, 9) lies left of the timing column at x 6, so the filling goes on past it.
    EXPECT_EQ(full.getBit(5, 9), 16);
    EXPECT_EQ(full.getBit(0, 12), 16);
}

TEST(FormatsQRBitMap, MaskingLeavesOnlyDataColoursAndWritesBothFormatCopies)
{
    for (const int version : {1, 7, 20}) {
        TQRCode code;
        // Automatic configuration is off so the preferred version is used as is.
        code.autoConfigurate = false;
        code.preferredVersion = version;
        code.correctionLevel = LEVEL_Q;
        code.code = "MATRIX";
        code.encode();
        const TQRBitMap& matrix = *code.matrix();
        // Every code a finished matrix may hold; a -1 left anywhere would fail the check below.
        const std::set<int> known = {0, 16, 64, 4, 3, 48, 32, 1, 80, 5, 96, 6};
        int formatFirst = 0;
        int formatSecond = 0;
        const int side = Side(version);
        // The first copy runs up column 8 beside the top-left finder, skipping row 6, then left
        // along row 8, skipping column 6.
        const int column8[] = {0, 1, 2, 3, 4, 5, 7, 8};
        const int row8[] = {7, 5, 4, 3, 2, 1, 0};
        // Indexes go from 14 down to 0, so the value is built most significant bit first.
        for (int i = 14; i >= 0; --i) {
            const bool first = i < 8 ? matrix.isBlack(8, column8[i]) : matrix.isBlack(row8[i - 8], 8);
            // The second copy is split between row 8 under the top-right finder and column 8
            // beside the bottom-left one.
            const bool second = i < 8 ? matrix.isBlack(side - 1 - i, 8) : matrix.isBlack(8, side - 7 + i - 8);
            formatFirst = formatFirst << 1 | first;
            formatSecond = formatSecond << 1 | second;
        }
        EXPECT_EQ(formatFirst, formatSecond);
        // Level Q is indicator 3: format information 24 to 31.
        std::set<int> levelQ;
        for (int mask = 0; mask < 8; ++mask)
            levelQ.insert(qr::formatInformation(24 + mask));
        EXPECT_TRUE(levelQ.count(formatFirst)) << version;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x)
                ASSERT_TRUE(known.count(matrix.getBit(x, y))) << x << ',' << y << " of version " << version;
        }
        if (version >= 7) {
            int versionBits = 0;
            for (int i = 17; i >= 0; --i)
                versionBits = versionBits << 1 | matrix.isBlack(side - 11 + i % 3, i / 3);
            EXPECT_EQ(versionBits, qr::versionInformation(version));
        }
    }
}

TEST(FormatsQRBitMap, FormatAndVersionInformationValues)
{
    const struct
    {
        int Index;
        int Value;
    } formats[] = {{8, 0x77C4}, {0, 0x5412}, {24, 0x355F}, {16, 0x1689}, {15, 0x6976}};
    for (const auto& f : formats)
        EXPECT_EQ(qr::formatInformation(f.Index), f.Value) << f.Index;
    EXPECT_EQ(qr::versionInformation(7), 0x07C94);
    EXPECT_EQ(qr::versionInformation(39), 0x27541);
}

// Each text row is one matrix row, "#" dark.
int Penalty(const std::vector<std::string>& ARows)
{
    const int height = int(ARows.size());
    const int width = int(ARows[0].size());
    // One line per row and one per column, each an array of 64-bit words indexed by bit / 64.
    std::vector<qr::TQRLine> rows(static_cast<std::size_t>(height)), columns(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (ARows[std::size_t(y)][std::size_t(x)] != '#')
                continue;
            // Module x sets bit x + 1, so bit 0 of every line stays clear.
            rows[std::size_t(y)][std::size_t((x + 1) / 64)] |= std::uint64_t(1) << ((x + 1) % 64);
            columns[std::size_t(x)][std::size_t((y + 1) / 64)] |= std::uint64_t(1) << ((y + 1) % 64);
        }
    }
    return qr::maskPenalty(rows, columns);
}

TEST(FormatsQRBitMap, MaskPenaltyRules)
{
    const struct
    {
        const char* Case;
        std::vector<std::string> Rows;
        int Penalty;
    } cases[] = {
        // Second rows are the first inverted: half dark, no blocks.
        {"runs of five", {"#####.....", ".....#####"}, 0},
        {"runs of six", {"######......", "......######"}, 16},
        {"runs in columns", {"#.", "#.", "#.", "#.", "#.", "#.", ".#"}, 8},
        {"finder-like row at the edge", {"#.###.#...", ".#...#.###"}, 40},
        {"finder-like row with a dark module after it", {"#.###.##..", ".#...#..##"}, 0},
        {"finder-like row inside", {"..#.###.#.", "##.#...#.#"}, 40},
        {"2 x 2 blocks", {"##..", "##.."}, 6},
        {"45 percent dark", {"#.#.#.#.#.#.#.#.#..."}, 0},
        {"40 percent dark", {"#.#.#.#.#.#.#.#....."}, 10},
    };
    // Worked numbers: a run of six scores 3 + 1 = 4, so two rows with a dark and a light run each
    // give 16; each column of the runs-in-columns case has one run of six, 4 + 4 = 8; the 2 x 2
    // case has two uniform blocks at 3 each; 9 dark of 20 scores nothing while 8 of 20 scores 10.
    for (const auto& c : cases)
        EXPECT_EQ(Penalty(c.Rows), c.Penalty) << c.Case;
}

} // namespace
