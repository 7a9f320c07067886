#pragma once

#include "formats/QRBitString.h"
#include "formats/QRCodeTypes.h"

// The headers and data segments of a symbol's bit stream.
namespace qr {

// The character classes of the segmentation.
bool isNumeric(int code);
bool isAlphanumeric(int code);
bool isExclusiveAlphanumeric(int code);
bool isByte(int code);
bool isExclusiveByte(int code);
// The double-byte Shift-JIS ranges of kanji mode.
bool isKanji(int code);
// Whether the automatic segmentation has a class for every code.
bool allCodesClassified(const TQRVector& data);

void addStructuredAppendHeader(TBitString& bits, const TQRVector& data, int index, int counter);
// Nothing for a channel below 0.
void addEciHeader(TBitString& bits, int eci);
void addFnc1Header(TBitString& bits, TQRCodeFNC1Mode mode, int applicationIndicator);

// Each writes one segment of at most count codes from start (numeric, alphanumeric and
// kanji stop at the first code outside their class) and returns the position after it.
int encodeNumeric(const TQRVector& data, int start, TBitString& bits, int version, int count);
int encodeAlpha(const TQRVector& data, int start, TBitString& bits, int version, int count);
int encodeByte(const TQRVector& data, int start, TBitString& bits, int version, int count);
int encodeKanji(const TQRVector& data, int start, TBitString& bits, int version, int count);

// Over the threshold codes from start: -1 when all are members, -2 when the data end first
// with all seen members, otherwise the first code that is none.
int checkRun(bool (*member)(int), int threshold, int start, const TQRVector& data);

// All codes as numeric, alphanumeric, byte and kanji segments, the runs weighed by the
// thresholds of the version. Every code must be classified.
void encodeAuto(const TQRVector& data, int version, TBitString& bits);

} // namespace qr
