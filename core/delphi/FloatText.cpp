/*
 * Formats doubles as text in the general, exponent, fixed, number and currency styles. Each
 * formatter gets rounded digits from FloatToDecimal and returns NAN, INF or -INF for the special
 * kinds. It builds the rest with the separators and currency settings of InvariantFormatSettings.
 * Positions beyond the stored digits read as zeros through digitAt, which lets the integer and
 * fraction builders pad without extra cases. The fixed-style formats fall back to the general
 * format when the integer part has more digits than the precision.
 */
#include "core/delphi/FloatText.h"

#include "core/delphi/FloatDecimal.h"
#include "core/delphi/FormatSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace delphi {

namespace {

QString specialText(const TFloatRec& rec)
{
    if (rec.kind == TFloatRec::Kind::NaN)
        return QStringLiteral("NAN");
    return rec.Negative ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QChar digitAt(const TFloatRec& rec, int index)
{
    return index >= 0 && index < rec.Digits.size() ? QChar(rec.Digits.at(index)) : QChar(u'0');
}

QString exponentText(int exponent, int minDigits, bool alwaysSign)
{
    QString text = QStringLiteral("E");
    if (exponent < 0)
        text += u'-';
    else if (alwaysSign)
        text += u'+';
    // The digit count is clamped to 0..4: exponent 5 with three digits and a forced sign gives
    // E+005.
    return text + QString::number(std::abs(exponent)).rightJustified(std::clamp(minDigits, 0, 4), u'0');
}

QString integerPart(const TFloatRec& rec, bool thousands)
{
    if (rec.Exponent <= 0)
        return QStringLiteral("0");
    QString text;
    for (int index = 0; index < rec.Exponent; ++index) {
        const int fromRight = rec.Exponent - index - 1;
        text += digitAt(rec, index);
        // A separator follows each digit that has a non-zero multiple of three digits to its
        // right, so seven digits group as 1 234 567, with the settings' separator in the gaps.
        if (thousands && fromRight > 0 && fromRight % 3 == 0)
            text += InvariantFormatSettings().ThousandSeparator;
    }
    return text;
}

QString fractionPart(const TFloatRec& rec, int digits)
{
    if (digits <= 0)
        return QString();
    QString text(InvariantFormatSettings().DecimalSeparator);
    for (int index = 0; index < digits; ++index)
        text += digitAt(rec, rec.Exponent + index);
    return text;
}

QString formatGeneral(double value, int precision, int exponentDigits)
{
    const TFloatRec rec = FloatToDecimal(value, precision, kNoDecimalLimit);
    if (rec.kind != TFloatRec::Kind::Finite)
        return specialText(rec);
    if (rec.Digits.isEmpty())
        return QStringLiteral("0");
    QString text = rec.Negative ? QStringLiteral("-") : QString();
    const int digitCount = int(rec.Digits.size());
    // The scientific form is used when the integer part needs more digits than the precision, or
    // the value is below 0.001. So 0.0001 (exponent -3) prints plainly, 0.00001 gives 1E-5, and
    // 1e15 at precision 15 (exponent 16) gives 1E15.
    if (rec.Exponent > precision || rec.Exponent < -3) {
        text += QChar(rec.Digits.at(0));
        if (digitCount > 1)
            text += InvariantFormatSettings().DecimalSeparator + QString::fromLatin1(rec.Digits.mid(1));
        return text + exponentText(rec.Exponent - 1, exponentDigits, false);
    }
    text += integerPart(rec, false);
    return text + fractionPart(rec, std::max(digitCount - rec.Exponent, 0));
}

QString formatExponent(double value, int precision, int exponentDigits)
{
    const TFloatRec rec = FloatToDecimal(value, precision, kNoDecimalLimit);
    if (rec.kind != TFloatRec::Kind::Finite)
        return specialText(rec);
    QString text = rec.Negative ? QStringLiteral("-") : QString();
    text += digitAt(rec, 0);
    // The mantissa always has exactly precision digits, padded with zeros; zero has no digits and
    // takes exponent 0.
    if (precision > 1) {
        text += InvariantFormatSettings().DecimalSeparator;
        for (int index = 1; index < precision; ++index)
            text += digitAt(rec, index);
    }
    const int exponent = rec.Digits.isEmpty() ? 0 : rec.Exponent - 1;
    return text + exponentText(exponent, exponentDigits, true);
}

// The digits of the fixed, number and currency formats; nullopt when the value has more
// than `precision` digits before the point and the general format takes over.
std::optional<TFloatRec> fixedDigits(double value, int precision, int digits)
{
    const TFloatRec rec = FloatToDecimal(value, precision, digits);
    // Decimals also limit the digits, so a value that rounds to nothing comes back as a zero
    // without sign: -0.001 with two digits prints as zero with two zero decimals.
    if (rec.kind == TFloatRec::Kind::Finite && rec.Exponent > precision)
        return std::nullopt;
    return rec;
}

QString formatFixed(double value, int precision, int digits, bool thousands)
{
    const auto rec = fixedDigits(value, precision, digits);
    if (!rec)
        return formatGeneral(value, precision, 0);
    if (rec->kind != TFloatRec::Kind::Finite)
        return specialText(*rec);
    const QString sign = rec->Negative ? QStringLiteral("-") : QString();
    return sign + integerPart(*rec, thousands) + fractionPart(*rec, digits);
}

QString applyCurrencyPattern(const QString& amount, bool negative)
{
    static const char* const positivePatterns[] = {"$1", "1$", "$ 1", "1 $"};
    static const char* const negativePatterns[] = {"($1)", "-$1",  "$-1",   "$1-",  "(1$)", "-1$",
                                                   "1-$",  "1$-",  "-1 $",  "-$ 1", "1 $-", "$ 1-",
                                                   "$ -1", "1- $", "($ 1)", "(1 $)"};
    const TFormatSettings& settings = InvariantFormatSettings();
    // The masks keep each setting inside its table. In the patterns, '$' stands for the currency
    // string and '1' for the unsigned amount, so only the negative pattern carries the sign.
    const char* pattern = negative ? negativePatterns[settings.NegCurrFormat & 15]
                                   : positivePatterns[settings.CurrencyFormat & 3];
    QString text;
    for (const char* cursor = pattern; *cursor; ++cursor) {
        if (*cursor == '$')
            text += settings.CurrencyString;
        else if (*cursor == '1')
            text += amount;
        else
            text += QLatin1Char(*cursor);
    }
    return text;
}

QString formatCurrency(double value, int precision, int digits)
{
    const auto rec = fixedDigits(value, precision, digits);
    if (!rec)
        return formatGeneral(value, precision, 0);
    if (rec->kind != TFloatRec::Kind::Finite)
        return specialText(*rec);
    // Grouping is always on here, and the sign is left to the currency pattern.
    return applyCurrencyPattern(integerPart(*rec, true) + fractionPart(*rec, digits), rec->Negative);
}

} // namespace

QString FloatToStr(double value)
{
    return formatGeneral(value, 15, 0);
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits)
{
    // Clamping keeps precision within 1..18 and digits within 0..18; for the general and exponent
    // formats, digits is the minimum exponent width.
    precision = std::clamp(precision, 1, kMaxFloatPrecision);
    digits = std::clamp(digits, 0, kMaxFloatPrecision);
    switch (format) {
    case ffGeneral:
        return formatGeneral(value, precision, digits);
    case ffExponent:
        return formatExponent(value, precision, digits);
    case ffFixed:
        return formatFixed(value, precision, digits, false);
    case ffNumber:
        return formatFixed(value, precision, digits, true);
    case ffCurrency:
        return formatCurrency(value, precision, digits);
    }
    return FloatToStr(value);
}

} // namespace delphi
