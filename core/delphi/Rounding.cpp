/*
 * Converts doubles to 64-bit integers with a range check, and scales an int by a ratio with
 * rounding.
 */
#include "core/delphi/Rounding.h"

#include <cmath>
#include <limits>

namespace delphi {

namespace {

// 2^63 is the first double outside the qint64 range; -2^63 is still inside.
constexpr double kInt64Limit = 9223372036854775808.0;

qint64 checkedToInt64(double value)
{
    // The negated form also rejects NaN, for which every comparison is false.
    if (!(value >= -kInt64Limit && value < kInt64Limit))
        throw EInvalidOp();
    return qint64(value);
}

} // namespace

EInvalidOp::EInvalidOp() : EQZException(QStringLiteral("Invalid floating point operation")) {}

qint64 Round(double value)
{
    // nearbyint follows the current rounding mode, which is to nearest even by default: 2.5 gives
    // 2 and 3.5 gives 4.
    return checkedToInt64(std::nearbyint(value));
}

qint64 Trunc(double value)
{
    return checkedToInt64(std::trunc(value));
}

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const qint64 product = qint64(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    // Magnitudes fit in quint64: |product| <= 2^62 and |denominator| <= 2^31.
    const quint64 magnitude = product < 0 ? quint64(-product) : quint64(product);
    const quint64 divisor = denominator < 0 ? quint64(-qint64(denominator)) : quint64(denominator);
    // Adding half the divisor before dividing rounds the magnitude half up. MulDiv(5, 1, 2) gives
    // (5 + 1) / 2 = 3, and MulDiv(-5, 1, 2) gives -3.
    const quint64 quotient = (magnitude + divisor / 2) / divisor;
    const qint64 result = negative ? -qint64(quotient) : qint64(quotient);
    if (result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max())
        return -1;
    return int(result);
}

} // namespace delphi
