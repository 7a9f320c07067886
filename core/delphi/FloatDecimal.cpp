#include "core/delphi/FloatDecimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace delphi {

namespace {

// The exact value to kMaxFloatPrecision significant digits, and its decimal exponent.
TFloatRec fullDigits(double magnitude)
{
    // to_chars, unlike printf, ignores the C locale that Qt sets from the environment.
    char buffer[64] = {};
    std::to_chars(buffer, buffer + sizeof buffer - 1, magnitude, std::chars_format::scientific,
                  kMaxFloatPrecision - 1);
    TFloatRec rec;
    rec.Digits.append(buffer[0]);
    rec.Digits.append(buffer + 2, kMaxFloatPrecision - 1);
    rec.Exponent = std::atoi(buffer + kMaxFloatPrecision + 2) + 1;
    return rec;
}

// Cuts the digits to `keep` and rounds the cut half up; a carry out of the first digit
// raises the exponent.
void roundDigits(TFloatRec& rec, int keep)
{
    if (keep >= rec.Digits.size())
        return;
    const bool roundUp = rec.Digits.at(keep) >= '5';
    rec.Digits.truncate(std::max(keep, 0));
    if (!roundUp)
        return;
    int index = int(rec.Digits.size()) - 1;
    while (index >= 0 && rec.Digits.at(index) == '9')
        rec.Digits[index--] = '0';
    if (index >= 0) {
        rec.Digits[index] = char(rec.Digits.at(index) + 1);
        return;
    }
    rec.Digits.prepend('1');
    rec.Digits.truncate(std::max(keep, 1));
    ++rec.Exponent;
}

void stripTrailingZeros(QByteArray& digits)
{
    while (!digits.isEmpty() && digits.back() == '0')
        digits.chop(1);
}

} // namespace

TFloatRec FloatToDecimal(double value, int precision, int decimals)
{
    TFloatRec rec;
    if (std::isnan(value)) {
        rec.kind = TFloatRec::Kind::NaN;
        return rec;
    }
    if (std::isinf(value)) {
        rec.kind = TFloatRec::Kind::Infinite;
        rec.Negative = value < 0;
        return rec;
    }
    if (value == 0)
        return rec;
    rec = fullDigits(std::fabs(value));
    const int keep = std::min(std::clamp(precision, 1, kMaxFloatPrecision), rec.Exponent + decimals);
    if (keep < 0)
        return TFloatRec();
    roundDigits(rec, keep);
    stripTrailingZeros(rec.Digits);
    if (rec.Digits.isEmpty())
        return TFloatRec();
    rec.Negative = value < 0;
    return rec;
}

} // namespace delphi
