/*
 * Completes the bit stream into the version's data codewords and cuts them into the blocks of the
 * error-correction table. It adds each block's Reed-Solomon codewords, then interleaves the data
 * blocks followed by the error blocks.
 */
#include "formats/QRCodewords.h"

#include "formats/QRReedSolomon.h"
#include "formats/QRTables.h"

#include <algorithm>
#include <cstdint>

namespace qr {
namespace {

// Round m takes the m-th codeword of each block that has one, until a round takes nothing.
void interleave(const std::vector<std::vector<std::uint8_t>>& blocks, TQRVector& codewords)
{
    std::size_t longest = 0;
    for (const auto& block : blocks)
        longest = std::max(longest, block.size());
    for (std::size_t m = 0; m < longest; ++m) {
        for (const auto& block : blocks) {
            if (m < block.size())
                codewords.push_back(block[m]);
        }
    }
}

} // namespace

TQRVector makeCodewords(TBitString bits, int version, int level)
{
    const int capacity = dataCodewords(version, level);
    const int remaining = dataBits(version, level) - bits.getLength();
    // Up to four zero bits are added, fewer when the stream nearly fills the capacity: 2 bits left
    // gives 2.
    const int terminator = std::clamp(remaining, 0, 4);
    bits.addBits(0, terminator);
    // Zero bits are added up to the next byte boundary, never past the capacity: a 13-bit stream
    // gets 3.
    const int padding = std::min((8 - bits.getLength() % 8) % 8, std::max(0, remaining - terminator));
    bits.addBits(0, padding);
    const int n = bits.getLength() / 8;
    if (n > capacity)
        return {};

    std::vector<std::uint8_t> data;
    data.reserve(std::size_t(capacity));
    for (int i = 0; i < n; ++i)
        data.push_back(std::uint8_t(bits.getAndRemoveBits(8)));
    // Pad bytes alternate 236 and 17, starting with 236.
    for (int pad = 0; int(data.size()) < capacity; ++pad)
        data.push_back(pad % 2 == 0 ? 236 : 17);

    std::vector<std::vector<std::uint8_t>> dataBlocks;
    std::vector<std::vector<std::uint8_t>> errorBlocks;
    const std::uint8_t* next = data.data();
    // Blocks take the data codewords in order, and each gets total minus data error codewords.
    for (const TQRBlockRecord& record : errorCorrectionBlocks(version, level)) {
        for (int block = 0; block < record.count; ++block) {
            dataBlocks.emplace_back(next, next + record.data);
            errorBlocks.push_back(calculateErrorCorrection(next, record.data, record.total - record.data));
            next += record.data;
        }
    }
    TQRVector codewords;
    codewords.reserve(std::size_t(totalCodewords(version)));
    interleave(dataBlocks, codewords);
    interleave(errorBlocks, codewords);
    return codewords;
}

} // namespace qr
