#pragma once

#include <vector>

// Data modes of a symbol: one fixed mode, or the automatic segmentation.
enum TQRCodeEncoding
{
    qrALPHA,
    qrBYTE,
    qrNUMERIC,
    qrKANJI,
    qrAUTO
};

enum TQRCodeECLevel
{
    LEVEL_L,
    LEVEL_M,
    LEVEL_Q,
    LEVEL_H
};

enum TQRCodeFNC1Mode
{
    qrNO,
    qrFIRST,
    qrSECOND
};

// Character codes of the data: Latin-1 codes, Shift-JIS kanji values or bytes.
using TQRVector = std::vector<int>;
using TQRIntegerArray = std::vector<int>;
