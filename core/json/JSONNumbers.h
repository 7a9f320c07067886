#pragma once

#include <QString>
#include <optional>

// Number conversions of the JSON library; all in the C locale.
namespace jsonnumbers {

// Nearest whole number, a tie going to the even neighbour; saturates, NaN gives 0.
qint64 RoundToInt64(double value);
// The whole amount nearest to a currency value scaled by 10000, ties to even.
qint64 RoundScaledCurrency(qint64 scaled);
// A decimal integer with optional leading blanks and an optional sign.
std::optional<qint64> ParseDecimalInteger(QStringView text);
// Sign first, digits with at most one "."; no blanks, no exponent. Anything else gives 0.
double StrictDecimalToDouble(QStringView text);
// A decimal number with an optional exponent.
std::optional<double> ParseDecimalNumber(QStringView text);

// The general format with 15 significant digits ("1E20", "1.5E-7", "0.001").
int FormatDouble(double value, char16_t* out);
// At most four decimals, trailing zeros dropped.
int FormatCurrency(qint64 scaled, char16_t* out);
int FormatInt(qint64 value, char16_t* out);

} // namespace jsonnumbers
