/*
 * Reads a QR bit stream back into a short text of its headers and segments, so tests compare
 * streams by structure. Each step takes a four-bit mode, then either skips that header's payload
 * or reads a segment count. The count's width comes from countIndicatorBits for the version and
 * mode, and the segment's data bits are then discarded. Reading stops when fewer than four bits
 * remain or at a mode not handled here, such as the terminator.
 */
#pragma once

#include "formats/QRBitString.h"
#include "formats/QRTables.h"

#include <string>

// The headers and segments of a bit stream in short: "N13" for thirteen digits, "A", "B"
// and "K" for the other modes, "ECI26", "SA" and "FNC1".
inline std::string DescribeQRStream(TBitString bits, int version)
{
    std::string described;
    // Joins parts with single spaces, none before the first.
    const auto add = [&described](const std::string& part) {
        if (!described.empty())
            described += ' ';
        described += part;
    };
    while (bits.getLength() >= 4) {
        const int mode = bits.getAndRemoveBits(4);
        if (mode == 0b0111) {
            // Only an eight-bit ECI designator is read.
            add("ECI" + std::to_string(bits.getAndRemoveBits(8)));
            continue;
        }
        if (mode == 0b0011) {
            // Position, total and parity make sixteen bits.
            bits.getAndRemoveBits(16);
            add("SA");
            continue;
        }
        if (mode == 0b0101) {
            // This mode carries no payload.
            add("FNC1");
            continue;
        }
        const char letter = mode == 0b0001 ? 'N' : mode == 0b0010 ? 'A' : mode == 0b0100 ? 'B' : 'K';
        // kind is the mode index countIndicatorBits takes: 1 numeric, 2 alphanumeric, 3 byte, 4
        // kanji.
        const int kind = mode == 0b0001 ? 1 : mode == 0b0010 ? 2 : mode == 0b0100 ? 3 : 4;
        // Other modes, the all-zero terminator among them, end the description; letter and kind
        // are computed before this test but then go unused.
        if (mode != 0b0001 && mode != 0b0010 && mode != 0b0100 && mode != 0b1000)
            break;
        const int count = bits.getAndRemoveBits(qr::countIndicatorBits(version, kind));
        std::string segment(1, letter);
        segment += std::to_string(count);
        add(segment);
        // Example: N13 is four groups of three digits at 10 bits and one digit at 4, 44 bits; A5
        // is two pairs at 11 and one character at 6, 28 bits.
        const int dataBits = kind == 1   ? 10 * (count / 3) + (count % 3 == 2   ? 7
                                                               : count % 3 == 1 ? 4
                                                                                : 0)
                             : kind == 2 ? 11 * (count / 2) + 6 * (count % 2)
                             : kind == 3 ? 8 * count
                                         : 13 * count;
        // Removing one bit at a time works for any length.
        for (int bit = 0; bit < dataBits; ++bit)
            bits.getAndRemoveBits(1);
    }
    return described;
}
