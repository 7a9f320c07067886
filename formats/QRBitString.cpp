/*
 * Keeps one byte per bit: addBits appends from the top bit down, getAndRemoveBits reads through a
 * forward cursor.
 */
#include "formats/QRBitString.h"

void TBitString::addBits(int value, int n)
{
    for (int bit = n - 1; bit >= 0; --bit)
        FBits.push_back(std::uint8_t((value >> bit) & 1));
}

int TBitString::getAndRemoveBits(int n)
{
    int value = 0;
    for (int i = 0; i < n && FRead < FBits.size(); ++i)
        value = (value << 1) | FBits[FRead++];
    return value;
}
