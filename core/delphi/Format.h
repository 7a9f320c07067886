#pragma once

#include "core/delphi/Exceptions.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringView>
#include <initializer_list>
#include <span>
#include <variant>

namespace delphi {

// One argument of Format. The kinds keep what the specifiers need to tell apart: a
// 32-bit integer prints "%x" with 8 digits, a 64-bit one with 16.
class FormatArg
{
public:
    enum class Kind
    {
        Int32,
        Int64,
        UInt64,
        Float,
        Char,
        String,
        Pointer
    };

    FormatArg(int value) : FKind(Kind::Int32), FValue(qint64(value)) {}
    FormatArg(unsigned value) : FKind(Kind::Int64), FValue(qint64(value)) {}
    FormatArg(long value) : FKind(Kind::Int64), FValue(qint64(value)) {}
    FormatArg(unsigned long value) : FKind(Kind::UInt64), FValue(quint64(value)) {}
    FormatArg(long long value) : FKind(Kind::Int64), FValue(qint64(value)) {}
    FormatArg(unsigned long long value) : FKind(Kind::UInt64), FValue(quint64(value)) {}
    FormatArg(double value) : FKind(Kind::Float), FValue(value) {}
    FormatArg(long double value) : FKind(Kind::Float), FValue(double(value)) {}
    FormatArg(QChar value) : FKind(Kind::Char), FValue(QString(value)) {}
    // A single 8-bit character, read as Windows-1252.
    FormatArg(char value);
    // UTF-8 text.
    FormatArg(const char* value) : FKind(Kind::String), FValue(QString::fromUtf8(value)) {}
    FormatArg(const char16_t* value) : FKind(Kind::String), FValue(QString::fromUtf16(value)) {}
    FormatArg(const QString& value) : FKind(Kind::String), FValue(value) {}
    FormatArg(QStringView value) : FKind(Kind::String), FValue(value.toString()) {}
    // 8-bit text, read as Windows-1252.
    FormatArg(const QByteArray& value);
    FormatArg(const void* value) : FKind(Kind::Pointer), FValue(quint64(quintptr(value))) {}
    // The platform has no Boolean specifier.
    FormatArg(bool) = delete;

    Kind kind() const { return FKind; }
    qint64 signedValue() const { return std::get<qint64>(FValue); }
    quint64 unsignedValue() const { return std::get<quint64>(FValue); }
    double floatValue() const { return std::get<double>(FValue); }
    const QString& text() const { return std::get<QString>(FValue); }

private:
    Kind FKind;
    std::variant<qint64, quint64, double, QString> FValue;
};

// The argument list: Format("%s=%d", {name, 3}), or a list built at run time.
class FormatArgs
{
public:
    FormatArgs() = default;
    // The list lives until the end of the full expression that calls Format.
    FormatArgs(std::initializer_list<FormatArg> args) : FArgs(args) {}
    FormatArgs(const QList<FormatArg>& args) : FArgs(args) {}

    qsizetype size() const { return qsizetype(FArgs.size()); }
    const FormatArg& operator[](qsizetype index) const { return FArgs[size_t(index)]; }

private:
    std::span<const FormatArg> FArgs;
};

// The platform's Format with invariant settings. A bad specifier, a missing argument or
// one of the wrong kind raises EConvertError.
QString Format(const QString& format, FormatArgs args);

} // namespace delphi
