#pragma once

#include <cstdint>
#include <vector>

// Reed-Solomon error correction over GF(256), as QR Code symbols use it.
namespace qr {

std::uint8_t gfMultiply(std::uint8_t a, std::uint8_t b);
// Coefficient j (highest power first, the leading 1 left out) of the generator polynomial
// for errorCodewords codewords: the product of (x - alpha^i) for i = 0 to errorCodewords - 1.
std::uint8_t generatorCoefficient(int errorCodewords, int j);

// The errorCodewords error-correction codewords of the data codewords.
std::vector<std::uint8_t> calculateErrorCorrection(const std::uint8_t* data, int dataCount,
                                                   int errorCodewords);

} // namespace qr
