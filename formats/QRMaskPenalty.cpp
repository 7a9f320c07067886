#include "formats/QRMaskPenalty.h"

#include <cstdlib>
#include <vector>

namespace qr {
namespace {

// Dark, light, dark, dark, dark, light, dark, the last module in the lowest bit.
constexpr unsigned kFinderLike = 0b1011101;
constexpr int kFinderLikeLength = 7;

int runPenalty(int length)
{
    return length >= 6 ? length - 2 : 0;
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

int maskPenalty(const std::uint8_t* dark, int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    int penalty = 0;
    int darkModules = 0;
    // Column runs and finder-like columns go along with the rows, one state per column.
    std::vector<int> columnRun(std::size_t(width), 0);
    std::vector<unsigned> columnWindow(std::size_t(width), 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = dark + std::size_t(y) * std::size_t(width);
        const std::uint8_t* below = y + 1 < height ? row + width : nullptr;
        int run = 0;
        unsigned window = 0;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t c = row[x];
            darkModules += c;

            if (x > 0 && c == row[x - 1]) {
                ++run;
            } else {
                penalty += runPenalty(run);
                run = 1;
            }
            window = ((window << 1) | c) & 0x7F;
            if (x >= kFinderLikeLength - 1 && window == kFinderLike) {
                const int first = x - (kFinderLikeLength - 1);
                if ((first == 0 || !row[first - 1]) && (x + 1 >= width || !row[x + 1]))
                    penalty += 40;
            }

            if (y > 0 && c == row[x - width]) {
                ++columnRun[x];
            } else {
                penalty += runPenalty(columnRun[x]);
                columnRun[x] = 1;
            }
            columnWindow[x] = ((columnWindow[x] << 1) | c) & 0x7F;
            if (y >= kFinderLikeLength - 1 && columnWindow[x] == kFinderLike) {
                const int first = y - (kFinderLikeLength - 1);
                const bool lightBefore = first == 0 || !dark[std::size_t(first - 1) * width + x];
                if (lightBefore && (!below || !below[x]))
                    penalty += 40;
            }

            if (below && x + 1 < width && c == row[x + 1] && c == below[x] && c == below[x + 1])
                penalty += 3;
        }
        penalty += runPenalty(run);
    }
    for (const int run : columnRun)
        penalty += runPenalty(run);
    return penalty + balancePenalty(darkModules, width * height);
}

} // namespace qr
