#pragma once

#include "formats/QRBitString.h"
#include "formats/QRCodeTypes.h"

namespace qr {

// The data of the bit stream with terminator and padding, split into the error-correction
// blocks of the version and level (0 to 3), each with its Reed-Solomon codewords, and
// interleaved. Empty when the data do not fit.
TQRVector makeCodewords(TBitString bits, int version, int level);

} // namespace qr
