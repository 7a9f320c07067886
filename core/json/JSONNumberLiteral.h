#pragma once

#include "core/json/JSONTypes.h"

// A number literal as the parser collects it: a run of signs, digits, "." and exponent
// letters, read to the kind its form asks for. A "." with at most ten digits after it
// makes a currency amount, any other fraction or an exponent a double, digits alone an
// integer (a double when the magnitude needs more than 64 bits).
struct TJSONNumberLiteral
{
    TJSONType kind = stInt;
    // The integer, or the currency amount scaled by 10000.
    qint64 integer = 0;
    double real = 0;

    static TJSONNumberLiteral Read(const char16_t* text, int size);
    IJSONObject Value() const;
};
