/*
 * Format runs the format string once through a Formatter, which copies plain characters, turns
 * "%%" into one "%", and replaces each specifier with the text of an argument. readSpecifier
 * parses the optional "index:", "-", width, ".precision" and type letter. convert then takes the
 * argument at FArgIndex, checks its kind and renders it through FloatToStrF, UIntToHex or
 * QString::number, and appendSpecifier pads the result to the width. An "index:" moves the shared
 * argument cursor, so later specifiers without an index carry on from there. A malformed
 * specifier, a missing argument or a kind mismatch all end in fail, which throws EConvertError.
 */
#include "core/delphi/Format.h"

#include "core/delphi/FloatText.h"
#include "core/delphi/FormatSettings.h"
#include "platform/codepage/Windows1252.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace delphi {

// The byte goes through the Windows-1252 table to one QChar, stored as text so that "%s" prints it
// like a string.
FormatArg::FormatArg(char value)
    : FKind(Kind::Char), FValue(QString(QChar(platform::codepage::windows1252::toUnicode(uchar(value)))))
{}

FormatArg::FormatArg(const QByteArray& value)
    : FKind(Kind::String), FValue(platform::codepage::windows1252::decode(value))
{}

namespace {

// Widths and precisions beyond this would only ask for absurd amounts of padding.
constexpr qint64 kMaxCount = 1 << 20;

// %f, %n and %m write a value in full up to this many digits before the point.
constexpr int kFixedPrecision = 18;

// One "%[index:][-][width][.precision]type" specifier.
struct Specifier
{
    // A width of 0 adds no padding, because justifying to 0 leaves the text unchanged.
    bool leftJustify = false;
    int width = 0;
    // -1 means no precision was given; each type letter then picks its own default.
    int precision = -1;
    QChar type;
};

class Formatter
{
public:
    // FFormat keeps a reference to the caller's string, and FArgs only views the caller's list, so
    // a Formatter must not outlive the Format call.
    Formatter(const QString& format, FormatArgs args) : FFormat(format), FArgs(args) {}

    QString run()
    {
        while (FIndex < FFormat.size()) {
            const QChar c = FFormat.at(FIndex++);
            // A lone "%" at the end reaches appendSpecifier, where readSpecifier fails because no
            // type letter is left.
            if (c != u'%')
                FResult += c;
            else if (peek() == u'%')
                FResult += FFormat.at(FIndex++);
            else
                appendSpecifier();
        }
        return FResult;
    }

private:
    // The message quotes the whole format, not only the specifier that failed.
    [[noreturn]] void fail() const
    {
        throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(FFormat));
    }

    // Returns a null QChar past the end, which matches none of the characters the parsers test
    // for, so every scan stops there.
    QChar peek() const { return FIndex < FFormat.size() ? FFormat.at(FIndex) : QChar(); }

    const FormatArg& nextArg()
    {
        // A negative cursor can only come from an "*" index whose argument is negative.
        if (FArgIndex < 0 || FArgIndex >= FArgs.size())
            fail();
        return FArgs[FArgIndex++];
    }

    // A number written in the format, or "*" for the next argument, which must be an
    // integer.
    std::optional<qint64> readCount()
    {
        if (peek() == u'*') {
            // The "*" uses up an argument of its own before the one the specifier converts.
            ++FIndex;
            const FormatArg& arg = nextArg();
            if (arg.kind() != FormatArg::Kind::Int32 && arg.kind() != FormatArg::Kind::Int64)
                fail();
            return arg.signedValue();
        }
        if (!(peek() >= u'0' && peek() <= u'9'))
            return std::nullopt;
        qint64 value = 0;
        while (peek() >= u'0' && peek() <= u'9')
            value = std::min<qint64>(value * 10 + (FFormat.at(FIndex++).unicode() - u'0'), kMaxCount);
        return value;
    }

    Specifier readSpecifier()
    {
        Specifier specifier;
        const qsizetype start = FIndex;
        const qsizetype argIndexBefore = FArgIndex;
        // When the count is not followed by ":", both cursors are rewound, because readCount may
        // already have consumed an "*" argument. So "%3:s" sets the argument index to 3, while
        // "%10s" is read again from the start with 10 as the width.
        if (const auto index = readCount(); index && peek() == u':') {
            ++FIndex;
            FArgIndex = qsizetype(*index);
        } else {
            FIndex = start;
            FArgIndex = argIndexBefore;
        }
        if (peek() == u'-') {
            specifier.leftJustify = true;
            ++FIndex;
        }
        if (const auto width = readCount()) {
            // A negative width from "*" left-justifies, as "-" does.
            specifier.leftJustify = specifier.leftJustify || *width < 0;
            specifier.width = int(std::abs(std::clamp<qint64>(*width, -kMaxCount, kMaxCount)));
        }
        if (peek() == u'.') {
            ++FIndex;
            // A negative precision from "*" counts as none given.
            const qint64 precision = readCount().value_or(0);
            // A "." with no digits after it gives precision 0.
            specifier.precision = precision < 0 ? -1 : int(std::min(precision, kMaxCount));
        }
        if (FIndex >= FFormat.size())
            fail();
        // Lower-cased so that "%D" behaves like "%d".
        specifier.type = FFormat.at(FIndex++).toLower();
        return specifier;
    }

    void appendSpecifier()
    {
        const Specifier specifier = readSpecifier();
        const QString text = convert(specifier);
        // Pads with spaces and never truncates, so text longer than the width is kept whole.
        FResult += specifier.leftJustify ? text.leftJustified(specifier.width)
                                         : text.rightJustified(specifier.width);
    }

    QString convert(const Specifier& specifier)
    {
        const FormatArg& arg = nextArg();
        switch (specifier.type.unicode()) {
        case u'd':
            return decimal(arg, specifier.precision);
        case u'u':
            return unsignedDecimal(arg, specifier.precision);
        case u'x':
            return hexadecimal(arg, specifier.precision);
        case u'e':
            // For %e and %g the precision, 15 by default, is FloatToStrF's precision; for %f, %n
            // and %m it is the digits argument, defaulting to 2 or to the currency decimals of the
            // invariant settings.
            return FloatToStrF(floatOf(arg), ffExponent, specifier.precision < 0 ? 15 : specifier.precision,
                               3);
        case u'f':
            return FloatToStrF(floatOf(arg), ffFixed, kFixedPrecision,
                               specifier.precision < 0 ? 2 : specifier.precision);
        case u'g':
            return FloatToStrF(floatOf(arg), ffGeneral, specifier.precision < 0 ? 15 : specifier.precision,
                               0);
        case u'n':
            return FloatToStrF(floatOf(arg), ffNumber, kFixedPrecision,
                               specifier.precision < 0 ? 2 : specifier.precision);
        case u'm':
            return FloatToStrF(floatOf(arg), ffCurrency, kFixedPrecision,
                               specifier.precision < 0 ? InvariantFormatSettings().CurrencyDecimals
                                                       : specifier.precision);
        case u'p':
            if (arg.kind() != FormatArg::Kind::Pointer)
                fail();
            // A pointer always gets 16 hex digits; the precision is ignored.
            return UIntToHex(arg.unsignedValue(), 16);
        case u's':
            if (arg.kind() != FormatArg::Kind::String && arg.kind() != FormatArg::Kind::Char)
                fail();
            // For %s, a precision keeps at most that many characters.
            return specifier.precision < 0 ? arg.text() : arg.text().left(specifier.precision);
        }
        // Any type letter not listed above fails.
        fail();
    }

    double floatOf(const FormatArg& arg) const
    {
        if (arg.kind() != FormatArg::Kind::Float)
            fail();
        return arg.floatValue();
    }

    bool isInteger(const FormatArg& arg) const
    {
        return arg.kind() == FormatArg::Kind::Int32 || arg.kind() == FormatArg::Kind::Int64 ||
               arg.kind() == FormatArg::Kind::UInt64;
    }

    // Precision is the least number of digits; the sign stays in front of the zeros.
    static QString withMinDigits(bool negative, const QString& digits, int precision)
    {
        return (negative ? QStringLiteral("-") : QString()) + digits.rightJustified(precision, u'0');
    }

    QString decimal(const FormatArg& arg, int precision) const
    {
        if (!isInteger(arg))
            fail();
        if (arg.kind() == FormatArg::Kind::UInt64)
            return withMinDigits(false, QString::number(arg.unsignedValue()), precision);
        const qint64 value = arg.signedValue();
        // The magnitude is computed in unsigned arithmetic, so the most negative qint64 negates
        // without overflow: 0 - 2^63 wraps to 2^63.
        const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
        return withMinDigits(value < 0, QString::number(magnitude), precision);
    }

    // The bits of the argument's own width: a negative int shows as 32 bits.
    quint64 unsignedBits(const FormatArg& arg) const
    {
        if (!isInteger(arg))
            fail();
        if (arg.kind() == FormatArg::Kind::UInt64)
            return arg.unsignedValue();
        // An Int32 keeps only 32 bits: -1 becomes 4294967295, so "%x" shows "FFFFFFFF" and "%u"
        // shows "4294967295".
        if (arg.kind() == FormatArg::Kind::Int32)
            return quint32(arg.signedValue());
        return quint64(arg.signedValue());
    }

    QString unsignedDecimal(const FormatArg& arg, int precision) const
    {
        return withMinDigits(false, QString::number(unsignedBits(arg)), precision);
    }

    QString hexadecimal(const FormatArg& arg, int precision) const
    {
        // The precision is passed to UIntToHex as its digit count.
        return UIntToHex(unsignedBits(arg), precision);
    }

    const QString& FFormat;
    FormatArgs FArgs;
    qsizetype FIndex = 0;
    qsizetype FArgIndex = 0;
    QString FResult;
};

} // namespace

// Each call builds a fresh Formatter, so no state is carried from one call to the next.
QString Format(const QString& format, FormatArgs args)
{
    return Formatter(format, args).run();
}

} // namespace delphi
