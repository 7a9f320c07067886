/*
 * Implements the platform-style variant: each value pairs a VarType with one stored alternative.
 * Integer kinds other than UInt64 are stored as qint64, as are Currency units; UInt64 is quint64,
 * Single, Double and Date are double, Boolean is bool, and the string kinds are QString or
 * Windows-1252 bytes. Conversions run through integerValue and floatValue, which handle each kind
 * and fall back to the number parsers for text. Equality and VarCompareValue reduce numeric kinds
 * to long double through numberValue. Failures raise EVariantTypeCastError, naming both kinds, or
 * EVariantOverflowError.
 */
#include "core/delphi/Variant.h"

#include "core/delphi/FloatText.h"
#include "core/delphi/Rounding.h"
#include "platform/codepage/Windows1252.h"

#include <cmath>
#include <limits>
#include <optional>

namespace delphi {

namespace {

// Currency values store an integer count of ten-thousandths, so 1.25 is held as 12500.
constexpr qint64 kCurrencyScale = 10000;

// Integer division of currency units that rounds half to even, like the platform.
qint64 roundCurrencyUnits(qint64 units)
{
    // Division truncates toward zero and the size of the remainder decides the rounding. 35000
    // gives 3 remainder 5000 with an odd quotient, so 4; 25000 stays 2; -35000 gives -3 and moves
    // away from zero to -4.
    qint64 quotient = units / kCurrencyScale;
    const qint64 remainder = std::abs(units % kCurrencyScale);
    const qint64 away = units < 0 ? -1 : 1;
    if (remainder > kCurrencyScale / 2 || (remainder == kCurrencyScale / 2 && quotient % 2 != 0))
        quotient += away;
    return quotient;
}

QString currencyText(qint64 units)
{
    // The magnitude is taken as unsigned so that the most negative units value negates without
    // overflow.
    const quint64 magnitude = units < 0 ? quint64(0) - quint64(units) : quint64(units);
    QString text = QString::number(magnitude / kCurrencyScale);
    QString fraction = QString::number(magnitude % kCurrencyScale).rightJustified(4, u'0');
    // Trailing zeros of the four fraction digits are dropped, and the point with them when none
    // remain: 12500 gives "1.25", 10000 gives "1", and -5 gives "-0.0005".
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    return units < 0 ? u'-' + text : text;
}

std::optional<bool> booleanText(const QString& text)
{
    if (text.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

bool fitsInt64(double value)
{
    // The upper bound is exclusive because 2^63 is exactly representable as a double but not as a
    // qint64. NaN fails both comparisons, so it never fits.
    return value >= -9223372036854775808.0 && value < 9223372036854775808.0;
}

qint64 roundToInt64(double value)
{
    if (!fitsInt64(value))
        throw EVariantOverflowError();
    return Round(value);
}

} // namespace

QString VarTypeAsText(VarType type)
{
    switch (type) {
    case VarType::Empty:
        return QStringLiteral("Empty");
    case VarType::Null:
        return QStringLiteral("Null");
    case VarType::SmallInt:
        return QStringLiteral("Smallint");
    case VarType::Integer:
        return QStringLiteral("Integer");
    case VarType::Single:
        return QStringLiteral("Single");
    case VarType::Double:
        return QStringLiteral("Double");
    case VarType::Currency:
        return QStringLiteral("Currency");
    case VarType::Date:
        return QStringLiteral("Date");
    case VarType::OleStr:
        return QStringLiteral("OleStr");
    case VarType::Boolean:
        return QStringLiteral("Boolean");
    case VarType::ShortInt:
        return QStringLiteral("ShortInt");
    case VarType::Byte:
        return QStringLiteral("Byte");
    case VarType::Word:
        return QStringLiteral("Word");
    case VarType::LongWord:
        return QStringLiteral("LongWord");
    case VarType::Int64:
        return QStringLiteral("Int64");
    case VarType::UInt64:
        return QStringLiteral("UInt64");
    case VarType::String:
        return QStringLiteral("String");
    case VarType::UString:
        return QStringLiteral("UnicodeString");
    }
    // Codes not listed appear as a dollar sign and four hex digits, e.g. code 9 as "$0009".
    return QStringLiteral("$%1").arg(int(type), 4, 16, QChar(u'0'));
}

EVariantTypeCastError::EVariantTypeCastError(VarType from, VarType to)
    : EConvertError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                        .arg(VarTypeAsText(from), VarTypeAsText(to)))
{}

EVariantOverflowError::EVariantOverflowError() : EConvertError(QStringLiteral("Variant overflow")) {}

Variant Variant::Null()
{
    return Variant(VarType::Null, std::monostate());
}

Variant Variant::FromDate(TDateTime value)
{
    return Variant(VarType::Date, value);
}

Variant Variant::FromOleStr(const QString& value)
{
    return Variant(VarType::OleStr, value);
}

Variant Variant::FromCurrency(double value)
{
    // The scaled value is range-checked before rounding, so amounts beyond about 922 trillion
    // raise an overflow instead of wrapping.
    if (!fitsInt64(value * kCurrencyScale))
        throw EVariantOverflowError();
    return FromCurrencyUnits(Round(value * kCurrencyScale));
}

Variant Variant::FromCurrencyUnits(qint64 units)
{
    return Variant(VarType::Currency, units);
}

bool Variant::isNumeric() const
{
    // This tests the stored alternative, not the kind: Currency and Date count as numeric, Boolean
    // does not.
    return std::holds_alternative<qint64>(FValue) || std::holds_alternative<quint64>(FValue) ||
           std::holds_alternative<double>(FValue);
}

bool Variant::isText() const
{
    return FType == VarType::String || FType == VarType::UString || FType == VarType::OleStr;
}

QString Variant::textValue() const
{
    // Valid only for the text kinds; String bytes are decoded from Windows-1252 on every call.
    if (FType == VarType::String)
        return platform::codepage::windows1252::decode(std::get<QByteArray>(FValue));
    return std::get<QString>(FValue);
}

void Variant::failCast(VarType target) const
{
    throw EVariantTypeCastError(FType, target);
}

QString Variant::toString() const
{
    switch (FType) {
    case VarType::Empty:
    case VarType::Null:
        return QString();
    case VarType::Boolean:
        return std::get<bool>(FValue) ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Single:
    case VarType::Double:
        return FloatToStr(std::get<double>(FValue));
    case VarType::Date:
        return DateTimeToStr(std::get<double>(FValue));
    case VarType::Currency:
        return currencyText(std::get<qint64>(FValue));
    case VarType::UInt64:
        return QString::number(std::get<quint64>(FValue));
    case VarType::String:
    case VarType::UString:
    case VarType::OleStr:
        return textValue();
    default:
        // The remaining kinds are the signed and small unsigned integers, all stored as qint64.
        return QString::number(std::get<qint64>(FValue));
    }
}

qint64 Variant::integerValue(VarType target) const
{
    switch (FType) {
    case VarType::Empty:
        return 0;
    case VarType::Null:
        // failCast never returns, so control does not fall into the Boolean case.
        failCast(target);
    case VarType::Boolean:
        // True converts to -1, the platform's all-bits-set Boolean.
        return std::get<bool>(FValue) ? -1 : 0;
    case VarType::Single:
    case VarType::Double:
    case VarType::Date:
        return roundToInt64(std::get<double>(FValue));
    case VarType::Currency:
        return roundCurrencyUnits(std::get<qint64>(FValue));
    case VarType::UInt64:
        if (std::get<quint64>(FValue) > quint64(std::numeric_limits<qint64>::max()))
            throw EVariantOverflowError();
        return qint64(std::get<quint64>(FValue));
    case VarType::String:
    case VarType::UString:
    case VarType::OleStr:
        break;
    default:
        return std::get<qint64>(FValue);
    }
    // Text: an integer, else a float rounded, else "True"/"False".
    const QString text = textValue();
    qint64 integer = 0;
    // Text is tried in order: first as an integer, hex included, so "$10" gives 16; then as a
    // float rounded to an integer; then as True or False. Anything else raises a cast error naming
    // target.
    if (TryStrToInt64(text, integer))
        return integer;
    double number = 0;
    if (TryStrToFloat(text, number))
        return roundToInt64(number);
    if (const auto flag = booleanText(text))
        return *flag ? -1 : 0;
    failCast(target);
}

double Variant::floatValue(VarType target) const
{
    switch (FType) {
    case VarType::Empty:
        return 0;
    case VarType::Null:
        failCast(target);
    case VarType::Boolean:
        return std::get<bool>(FValue) ? -1 : 0;
    case VarType::Single:
    case VarType::Double:
    case VarType::Date:
        return std::get<double>(FValue);
    case VarType::Currency:
        return double(std::get<qint64>(FValue)) / kCurrencyScale;
    case VarType::UInt64:
        return double(std::get<quint64>(FValue));
    case VarType::String:
    case VarType::UString:
    case VarType::OleStr:
        break;
    default:
        return double(std::get<qint64>(FValue));
    }
    const QString text = textValue();
    double number = 0;
    if (TryStrToFloat(text, number))
        return number;
    if (const auto flag = booleanText(text))
        return *flag ? -1 : 0;
    failCast(target);
}

qint64 Variant::toInt64() const
{
    return integerValue(VarType::Int64);
}

int Variant::toInt() const
{
    const qint64 value = integerValue(VarType::Integer);
    // The range check comes after the 64-bit conversion, so text such as "3000000000" parses but
    // then raises an overflow.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw EVariantOverflowError();
    return int(value);
}

double Variant::toDouble() const
{
    return floatValue(VarType::Double);
}

bool Variant::toBool() const
{
    if (FType == VarType::Boolean)
        return std::get<bool>(FValue);
    // "True" and "False" text is read first so it need not be numeric. Other text must read as a
    // number, nonzero meaning true; text that does not read as one raises a cast error naming
    // Boolean.
    if (isText()) {
        if (const auto flag = booleanText(textValue()))
            return *flag;
    }
    return floatValue(VarType::Boolean) != 0;
}

qint64 Variant::toCurrencyUnits() const
{
    if (FType == VarType::Currency)
        return std::get<qint64>(FValue);
    // Integer kinds are scaled exactly, without a trip through double, after checking that the
    // product with 10000 stays in range.
    if (std::holds_alternative<qint64>(FValue)) {
        const qint64 value = std::get<qint64>(FValue);
        if (std::abs(value) > std::numeric_limits<qint64>::max() / kCurrencyScale)
            throw EVariantOverflowError();
        return value * kCurrencyScale;
    }
    // Every other kind goes through its double value, which is scaled and rounded, so 1.23456
    // becomes 12346 units.
    const double scaled = floatValue(VarType::Currency) * kCurrencyScale;
    if (!fitsInt64(scaled))
        throw EVariantOverflowError();
    return Round(scaled);
}

QByteArray Variant::toByteArray() const
{
    if (FType == VarType::String)
        return std::get<QByteArray>(FValue);
    return platform::codepage::windows1252::encode(toString());
}

bool operator==(const Variant& a, const Variant& b)
{
    // Any two text kinds compare by decoded text, so a String and a UnicodeString with the same
    // characters are equal.
    if (a.isText() && b.isText())
        return a.textValue() == b.textValue();
    // When the kinds are the same, or either is not numeric (Boolean, for example), both the kind
    // and the stored value must match, so Boolean True never equals Integer -1.
    if (a.FType == b.FType || !a.isNumeric() || !b.isNumeric())
        return a.FType == b.FType && a.FValue == b.FValue;
    // Different numeric kinds compare by value: Integer 1, Double 1.0 and Currency with 10000
    // units are all equal.
    return a.numberValue() == b.numberValue();
}

long double Variant::numberValue() const
{
    // Currency is checked first because its qint64 units would otherwise be taken as the whole
    // value.
    if (FType == VarType::Currency)
        return static_cast<long double>(std::get<qint64>(FValue)) / kCurrencyScale;
    if (const auto* unsignedValue = std::get_if<quint64>(&FValue))
        return static_cast<long double>(*unsignedValue);
    if (const auto* signedValue = std::get_if<qint64>(&FValue))
        return static_cast<long double>(*signedValue);
    if (const auto* flag = std::get_if<bool>(&FValue))
        return *flag ? -1 : 0;
    return std::get<double>(FValue);
}

namespace {

template <class T> VariantRelationship relationOf(const T& a, const T& b)
{
    // Only operator< is needed, which lets the text branch reuse this by comparing
    // QString::compare's result against 0.
    if (a < b)
        return vrLessThan;
    return b < a ? vrGreaterThan : vrEqual;
}

} // namespace

VariantRelationship VarCompareValue(const Variant& a, const Variant& b)
{
    const auto unordered = [](const Variant& value) {
        return value.isEmpty() || value.isNull();
    };
    // Empty and Null equal only their own kind: Null against Null is Equal, but Null against Empty
    // or any value is NotEqual.
    if (unordered(a) || unordered(b))
        return a.FType == b.FType ? vrEqual : vrNotEqual;
    if (a.isText() && b.isText())
        return relationOf(QString::compare(a.textValue(), b.textValue(), Qt::CaseSensitive), 0);
    const auto number = [](const Variant& value) -> std::optional<long double> {
        if (!value.isText())
            return value.numberValue();
        try {
            // Text facing a non-text value is read as a Double, so "True" counts as -1. Text that
            // cannot be converted gives no value, and the result is NotEqual.
            return static_cast<long double>(value.toDouble());
        } catch (const EConvertError&) {
            return std::nullopt;
        }
    };
    const std::optional<long double> left = number(a);
    const std::optional<long double> right = number(b);
    // NaN on either side has no order, so the result is NotEqual rather than Equal or a direction.
    if (!left || !right || std::isnan(double(*left)) || std::isnan(double(*right)))
        return vrNotEqual;
    return relationOf(*left, *right);
}

} // namespace delphi
