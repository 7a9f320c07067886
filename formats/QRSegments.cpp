/*
 * Classifies character codes, writes the header fields and encodes segments in the numeric,
 * alphanumeric, byte and kanji modes. Each encoder writes its mode indicator, the count and the
 * packed values, then returns the index after its segment. encodeAuto first marks every code with
 * a mode through a state machine: decided picks a mode from the undecided state, and following
 * picks the next one. Both look ahead with checkRun against the thresholds of the version group.
 * encodeAuto then encodes each stretch of equal marks as one segment.
 */
#include "formats/QRSegments.h"

#include "formats/QRTables.h"

#include <algorithm>

namespace qr {
namespace {

// Segment mode codes of the segmentation.
enum TQRSegmentMode
{
    smAlpha,
    smByte,
    smNumeric,
    smKanji,
    smUndecided
};

// Run thresholds by row and version group (below 9, 9 to 26, above 26):
// 1 numeric before exclusive byte, 2 numeric before alphanumeric, 3 exclusive alphanumeric
// before byte (all three from an undecided start), 4 numeric leaving byte, 5 exclusive
// alphanumeric leaving byte, 6 numeric leaving alphanumeric.
constexpr int kRunThresholds[6][3] = {{4, 4, 5}, {6, 7, 8}, {6, 7, 8}, {6, 8, 9}, {11, 15, 16}, {13, 15, 17}};

int takenWhile(const TQRVector& data, int start, int count, bool (*member)(int))
{
    // A negative count takes nothing, and the end of the data caps the rest.
    const int end = std::min<int>(int(data.size()), start + std::max(count, 0));
    int position = start;
    while (position < end && member(data[std::size_t(position)]))
        ++position;
    return position - start;
}

TQRSegmentMode decided(const TQRVector& data, int i, const int* thresholds)
{
    const int c = data[std::size_t(i)];
    if (isKanji(c))
        return smKanji;
    if (isExclusiveByte(c))
        return smByte;
    // A code from 0 to 255 that breaks the run within the threshold starts a byte segment. A full
    // run, or reaching the end of the data, keeps alphanumeric.
    if (isExclusiveAlphanumeric(c)) {
        const int r = checkRun(isExclusiveAlphanumeric, thresholds[2], i, data);
        return r >= 0 && r <= 255 ? smByte : smAlpha;
    }
    // Digits go to byte when an exclusive byte code breaks the first run, and to alphanumeric when
    // an alphanumeric code breaks the second.
    if (isNumeric(c)) {
        const int r = checkRun(isNumeric, thresholds[0], i, data);
        if (r >= 0 && isExclusiveByte(r))
            return smByte;
        const int r2 = checkRun(isNumeric, thresholds[1], i, data);
        return r2 >= 0 && isAlphanumeric(r2) ? smAlpha : smNumeric;
    }
    return smByte;
}

TQRSegmentMode following(TQRSegmentMode state, const TQRVector& data, int i, const int* thresholds)
{
    const int d = data[std::size_t(i)];
    switch (state) {
    case smKanji:
        // After kanji, the next code is decided afresh.
        return smUndecided;
    case smByte:
        if (isKanji(d))
            return smKanji;
        // A value of -1 means the whole run matched; a run cut off by the end of the data (-2)
        // keeps byte.
        if (checkRun(isNumeric, thresholds[3], i, data) == -1)
            return smNumeric;
        if (checkRun(isExclusiveAlphanumeric, thresholds[4], i, data) == -1)
            return smAlpha;
        return smByte;
    case smAlpha:
        if (isKanji(d))
            return smKanji;
        if (isExclusiveByte(d))
            return smByte;
        // Digits stay in alphanumeric unless a full numeric run starts here.
        return checkRun(isNumeric, thresholds[5], i, data) == -1 ? smNumeric : smAlpha;
    default:
        if (isKanji(d))
            return smKanji;
        if (isExclusiveByte(d))
            return smByte;
        // From numeric, any kanji, exclusive byte or exclusive alphanumeric code ends the run.
        return isExclusiveAlphanumeric(d) ? smAlpha : smNumeric;
    }
}

} // namespace

bool isNumeric(int code)
{
    return code >= '0' && code <= '9';
}

bool isAlphanumeric(int code)
{
    return alphaValue(code) >= 0;
}

bool isExclusiveAlphanumeric(int code)
{
    return isAlphanumeric(code) && !isNumeric(code);
}

bool isByte(int code)
{
    return code >= 0 && code <= 255;
}

bool isExclusiveByte(int code)
{
    return isByte(code) && !isAlphanumeric(code);
}

bool isKanji(int code)
{
    // These are the two Shift-JIS double-byte ranges.
    return (code >= 0x8140 && code <= 0x9FFC) || (code >= 0xE040 && code <= 0xEBBF);
}

bool allCodesClassified(const TQRVector& data)
{
    // Negative codes, and codes above 255 outside the kanji ranges, fail.
    return std::all_of(data.begin(), data.end(), [](int code) { return isByte(code) || isKanji(code); });
}

void addStructuredAppendHeader(TBitString& bits, const TQRVector& data, int index, int counter)
{
    // The parity is the XOR of all data bytes, with kanji codes adding both of their bytes.
    int parity = 0;
    for (const int code : data) {
        parity ^= code & 0xFF;
        if (isKanji(code))
            parity ^= (code >> 8) & 0xFF;
    }
    bits.addBits(0b0011, 4);
    // Position and total are each stored minus one in 4 bits, so part 1 of 2 writes 0000 then
    // 0001.
    bits.addBits(index - 1, 4);
    bits.addBits(counter - 1, 4);
    bits.addBits(parity, 8);
}

void addEciHeader(TBitString& bits, int eci)
{
    if (eci < 0)
        return;
    bits.addBits(0b0111, 4);
    // The designator takes 8 bits below 128, the prefix 10 and 14 bits up to 16383, and otherwise
    // the prefix 110 and 21 bits. Channel 26 writes 0111 00011010.
    if (eci < 128) {
        bits.addBits(eci, 8);
    } else if (eci <= 16383) {
        bits.addBits(0b10, 2);
        bits.addBits(eci, 14);
    } else {
        bits.addBits(0b110, 3);
        bits.addBits(eci, 21);
    }
}

void addFnc1Header(TBitString& bits, TQRCodeFNC1Mode mode, int applicationIndicator)
{
    // First position writes only its indicator; second position adds the 8-bit application
    // indicator.
    if (mode == qrFIRST) {
        bits.addBits(0b0101, 4);
    } else if (mode == qrSECOND) {
        bits.addBits(0b1001, 4);
        bits.addBits(applicationIndicator, 8);
    }
}

int encodeNumeric(const TQRVector& data, int start, TBitString& bits, int version, int count)
{
    const int taken = takenWhile(data, start, count, isNumeric);
    bits.addBits(0b0001, 4);
    bits.addBits(taken, countIndicatorBits(version, 1));
    // Three digits go in 10 bits, a last two in 7 and a last one in 4, so 12345 writes 123 in 10
    // bits and 45 in 7.
    for (int i = 0; i < taken; i += 3) {
        const int group = std::min(3, taken - i);
        int value = 0;
        for (int k = 0; k < group; ++k)
            value = value * 10 + data[std::size_t(start + i + k)] - '0';
        bits.addBits(value, group == 3 ? 10 : group == 2 ? 7 : 4);
    }
    return start + taken;
}

int encodeAlpha(const TQRVector& data, int start, TBitString& bits, int version, int count)
{
    const int taken = takenWhile(data, start, count, isAlphanumeric);
    bits.addBits(0b0010, 4);
    bits.addBits(taken, countIndicatorBits(version, 2));
    for (int i = 0; i < taken; i += 2) {
        const int first = alphaValue(data[std::size_t(start + i)]);
        // A pair goes in 11 bits as 45 times the first value plus the second; a last single value
        // takes 6 bits.
        if (i + 1 < taken)
            bits.addBits(45 * first + alphaValue(data[std::size_t(start + i + 1)]), 11);
        else
            bits.addBits(first, 6);
    }
    return start + taken;
}

int encodeByte(const TQRVector& data, int start, TBitString& bits, int version, int count)
{
    // Takes count codes, fewer when the data end first, with no membership test; addBits keeps
    // each code's low 8 bits.
    const int taken = std::clamp(count, 0, std::max(0, int(data.size()) - start));
    bits.addBits(0b0100, 4);
    bits.addBits(taken, countIndicatorBits(version, 3));
    for (int i = start; i < start + taken; ++i)
        bits.addBits(data[std::size_t(i)], 8);
    return start + taken;
}

int encodeKanji(const TQRVector& data, int start, TBitString& bits, int version, int count)
{
    const int taken = takenWhile(data, start, count, isKanji);
    bits.addBits(0b1000, 4);
    bits.addBits(taken, countIndicatorBits(version, 4));
    for (int i = start; i < start + taken; ++i) {
        const int code = data[std::size_t(i)];
        // For example, 0x935F minus 0x8140 is 0x121F, and 0x12 x 192 + 0x1F = 3487, written in 13
        // bits.
        const int value = code - (code <= 0x9FFC ? 0x8140 : 0xC140);
        bits.addBits((value >> 8) * 192 + (value & 0xFF), 13);
    }
    return start + taken;
}

// Returns -1 when threshold codes from start all belong, -2 when the data end first, and otherwise
// the first code that does not belong.
int checkRun(bool (*member)(int), int threshold, int start, const TQRVector& data)
{
    for (int k = 0; k < threshold; ++k) {
        const std::size_t at = std::size_t(start + k);
        if (at >= data.size())
            return -2;
        if (!member(data[at]))
            return data[at];
    }
    return -1;
}

void encodeAuto(const TQRVector& data, int version, TBitString& bits)
{
    const int group = version < 9 ? 0 : version <= 26 ? 1 : 2;
    int thresholds[6];
    for (int row = 0; row < 6; ++row)
        thresholds[row] = kRunThresholds[row][group];
    const int length = int(data.size());
    std::vector<TQRSegmentMode> modes(data.size());
    TQRSegmentMode state = smUndecided;
    // In the first pass each code gets the state in force, and following then sets the state for
    // the next code.
    for (int i = 0; i < length;) {
        if (state == smUndecided)
            state = decided(data, i, thresholds);
        modes[std::size_t(i)] = state;
        ++i;
        if (i < length)
            state = following(state, data, i, thresholds);
    }
    // In the second pass each stretch of equal marks becomes one segment, and the encoder's return
    // value moves position on.
    for (int position = 0; position < length;) {
        const TQRSegmentMode mode = modes[std::size_t(position)];
        int sameModeCount = 1;
        while (position + sameModeCount < length && modes[std::size_t(position + sameModeCount)] == mode)
            ++sameModeCount;
        switch (mode) {
        case smNumeric:
            position = encodeNumeric(data, position, bits, version, sameModeCount);
            break;
        case smAlpha:
            position = encodeAlpha(data, position, bits, version, sameModeCount);
            break;
        case smKanji:
            position = encodeKanji(data, position, bits, version, sameModeCount);
            break;
        default:
            position = encodeByte(data, position, bits, version, sameModeCount);
            break;
        }
    }
}

} // namespace qr
