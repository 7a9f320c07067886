#pragma once

#include "core/delphi/DateTime.h"
#include "core/delphi/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <concepts>
#include <variant>

namespace delphi {

// The platform's variant kinds, with their type codes.
enum class VarType : quint16
{
    Empty = 0x0000,
    Null = 0x0001,
    SmallInt = 0x0002,
    Integer = 0x0003,
    Single = 0x0004,
    Double = 0x0005,
    Currency = 0x0006,
    Date = 0x0007,
    OleStr = 0x0008,
    Boolean = 0x000B,
    ShortInt = 0x0010,
    Byte = 0x0011,
    Word = 0x0012,
    LongWord = 0x0013,
    Int64 = 0x0014,
    UInt64 = 0x0015,
    String = 0x0100,
    UString = 0x0102,
};

// The platform's name of a kind, as conversion errors show it.
QString VarTypeAsText(VarType type);

// Integer types that are numbers; character types become text.
template <typename T>
concept VariantInteger =
    std::integral<T> && !std::same_as<T, char> && !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
    !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

// A conversion the value's kind or text does not allow.
class EVariantTypeCastError : public EConvertError
{
public:
    EVariantTypeCastError(VarType from, VarType to);
};

// A number that does not fit the kind asked for.
class EVariantOverflowError : public EConvertError
{
public:
    EVariantOverflowError();
};

// How two values stand to each other. Values without an order between them (Null or
// Empty against anything else, text that is no number against a number) are NotEqual.
enum VariantRelationship
{
    vrEqual,
    vrLessThan,
    vrGreaterThan,
    vrNotEqual
};

// A tagged value that tells Empty from Null and the string kinds apart.
class Variant
{
public:
    Variant() = default;
    // Each integer type keeps its own kind: int is Integer, qint64 Int64, quint8 Byte ...
    template <std::integral T> Variant(T value);
    Variant(float value) : FType(VarType::Single), FValue(double(value)) {}
    Variant(double value) : FType(VarType::Double), FValue(value) {}
    Variant(const QString& value) : FType(VarType::UString), FValue(value) {}
    // UTF-8 text; it would otherwise become a Boolean.
    Variant(const char* value) : FType(VarType::UString), FValue(QString::fromUtf8(value)) {}
    Variant(QChar value) : FType(VarType::UString), FValue(QString(value)) {}
    // 8-bit text, read as Windows-1252 where it becomes text.
    Variant(const QByteArray& value) : FType(VarType::String), FValue(value) {}
    Variant(char value) : FType(VarType::String), FValue(QByteArray(1, value)) {}

    static Variant Null();
    static Variant FromDate(TDateTime value);
    static Variant FromOleStr(const QString& value);
    // A currency amount counts units of 1/10000.
    static Variant FromCurrency(double value);
    static Variant FromCurrencyUnits(qint64 units);

    VarType type() const { return FType; }
    bool isEmpty() const { return FType == VarType::Empty; }
    bool isNull() const { return FType == VarType::Null; }
    bool isNumeric() const;
    bool isText() const;

    // Empty and Null give ""; Boolean "True"/"False"; floats and dates as the platform
    // writes them.
    QString toString() const;
    // Empty gives 0 (False); Null raises; True is -1; floats round half to even.
    qint64 toInt64() const;
    int toInt() const;
    double toDouble() const;
    bool toBool() const;
    qint64 toCurrencyUnits() const;
    // The 8-bit text of a String variant, or the text of any other kind in Windows-1252.
    QByteArray toByteArray() const;

    // Same kind and value; numeric kinds compare by value, the string kinds by text.
    friend bool operator==(const Variant& a, const Variant& b);
    friend VariantRelationship VarCompareValue(const Variant& a, const Variant& b);

private:
    Variant(VarType type,
            std::variant<std::monostate, qint64, quint64, double, bool, QString, QByteArray> value)
        : FType(type), FValue(std::move(value))
    {}

    QString textValue() const;
    // The conversions behind the public ones; `target` is the kind an error names.
    qint64 integerValue(VarType target) const;
    double floatValue(VarType target) const;
    [[noreturn]] void failCast(VarType target) const;
    // The value of a numeric kind; long double holds every 64-bit integer exactly.
    long double numberValue() const;

    VarType FType = VarType::Empty;
    std::variant<std::monostate, qint64, quint64, double, bool, QString, QByteArray> FValue;
};

// Numbers (Booleans among them) compare by value, texts ordinally, text against a number
// as the number it reads as.
VariantRelationship VarCompareValue(const Variant& a, const Variant& b);

template <std::integral T> Variant::Variant(T value)
{
    if constexpr (std::same_as<T, bool>) {
        FType = VarType::Boolean;
        FValue = value;
    } else if constexpr (std::is_signed_v<T>) {
        constexpr VarType kinds[] = {VarType::ShortInt, VarType::SmallInt, VarType::Integer, VarType::Int64};
        FType = kinds[sizeof(T) == 1 ? 0 : sizeof(T) == 2 ? 1 : sizeof(T) == 4 ? 2 : 3];
        FValue = qint64(value);
    } else if constexpr (sizeof(T) == 8) {
        FType = VarType::UInt64;
        FValue = quint64(value);
    } else {
        constexpr VarType kinds[] = {VarType::Byte, VarType::Word, VarType::LongWord};
        FType = kinds[sizeof(T) == 1 ? 0 : sizeof(T) == 2 ? 1 : 2];
        FValue = qint64(value);
    }
}

} // namespace delphi
