#pragma once

#include "core/delphi/Exceptions.h"

#include <QString>
#include <concepts>
#include <type_traits>

namespace delphi {

enum TFloatFormat
{
    ffGeneral,
    ffExponent,
    ffFixed,
    ffNumber,
    ffCurrency
};

// Float text always uses "." and the invariant settings, never the user's locale.
QString FloatToStr(double value);
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits);
// The "#,##0.00" pattern language: 0 # . , E+ E- e+ e-, ";" sections, quoted text.
QString FormatFloat(const QString& pattern, double value);

double StrToFloat(const QString& text);
bool TryStrToFloat(const QString& text, double& value);
double StrToFloatDef(const QString& text, double defaultValue);

// Decimal, or hexadecimal after "$", "0x" or "x"; leading blanks allowed.
// The value of one hexadecimal digit, either letter case; -1 for any other character.
int HexDigitValue(char16_t c);
// "0" to "9" only, where QChar::isDigit takes the digits of every script.
constexpr bool IsAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

int StrToInt(const QString& text);
bool TryStrToInt(const QString& text, int& value);
int StrToIntDef(const QString& text, int defaultValue);
qint64 StrToInt64(const QString& text);
bool TryStrToInt64(const QString& text, qint64& value);
qint64 StrToInt64Def(const QString& text, qint64 defaultValue);

QString IntToStr(qint64 value);

// Upper-case hex of the value's bits, at least `digits` long.
QString UIntToHex(quint64 value, int digits);

// A negative value shows all digits of its own type: IntToHex(-1, 2) is "FFFFFFFF" for an
// int and sixteen "F" for a qint64.
template <std::integral T> QString IntToHex(T value, int digits)
{
    return UIntToHex(quint64(std::make_unsigned_t<T>(value)), digits);
}

} // namespace delphi
