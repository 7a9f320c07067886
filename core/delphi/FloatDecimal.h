#pragma once

#include <QByteArray>

namespace delphi {

// A float as decimal digits: value = 0.Digits * 10^Exponent. Zero has no digits and is
// never negative.
struct TFloatRec
{
    enum class Kind
    {
        Finite,
        Infinite,
        NaN
    };

    Kind kind = Kind::Finite;
    bool Negative = false;
    int Exponent = 0;
    // ASCII digits without trailing zeros.
    QByteArray Digits;
};

// The largest number of significant digits the conversions produce.
constexpr int kMaxFloatPrecision = 18;
// Passed as decimals when only the precision limits the digits.
constexpr int kNoDecimalLimit = 9999;

// Rounds to at most `precision` significant digits and at most `decimals` digits after
// the point. Ties at the cut go away from zero, as the platform rounds digit text.
TFloatRec FloatToDecimal(double value, int precision, int decimals);

} // namespace delphi
