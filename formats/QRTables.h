#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The fixed tables of QR Code symbols (Model 2) that encoder and matrix read.
namespace qr {

// Versions the encoder uses; version 40 is left out since its alignment row is missing.
constexpr int kMinVersion = 1;
constexpr int kMaxVersion = 39;

// Levels in the order of TQRCodeECLevel: L, M, Q, H.
constexpr int kLevelCount = 4;

// One run of equal error-correction blocks of a version and level.
struct TQRBlockRecord
{
    int count = 0;
    // Codewords per block in all (c) and data codewords per block (k).
    int total = 0;
    int data = 0;
};

// The short blocks first, then the blocks with one more data codeword (count 0 when none).
std::array<TQRBlockRecord, 2> errorCorrectionBlocks(int version, int level);
int dataCodewords(int version, int level);
int dataBits(int version, int level);
// All codewords of a symbol, data and error correction.
int totalCodewords(int version);

// Width of the character-count field; mode 1 numeric, 2 alphanumeric, 3 byte, 4 kanji.
int countIndicatorBits(int version, int mode);

// Centre coordinates of the alignment patterns; none for version 1.
const std::vector<int>& alignmentCentres(int version);

// The masked 15-bit format information of level indicator x 8 + mask.
int formatInformation(int index);
// The 18-bit version information of versions 7 and up.
int versionInformation(int version);

// The value of an alphanumeric-mode character; -1 for one outside the 45.
int alphaValue(int code);

// GF(256) over x^8+x^4+x^3+x^2+1.
std::uint8_t gfAntilog(int exponent);
int gfLog(std::uint8_t value);

} // namespace qr
