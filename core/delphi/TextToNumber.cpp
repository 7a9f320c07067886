/*
 * Converts text to numbers and back with the platform's rules. parseFloat and parseInteger check
 * the whole string and return an empty optional on any bad input. Each public family wraps one of
 * them in three ways: Try* returns false and leaves the output untouched, StrTo* throws
 * EConvertError quoting the text, and *Def returns the given default. The int and Int64 families
 * share one integer parser, run at 32 or 64 bits, and the formatting helpers at the end delegate
 * to QString::number.
 */
#include "core/delphi/FloatText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace delphi {

namespace {

qsizetype skipBlanks(const QString& text, qsizetype index)
{
    // Only the space character counts as a blank here, so a tab or other whitespace stops the
    // scan.
    while (index < text.size() && text.at(index) == u' ')
        ++index;
    return index;
}

// The C-locale float syntax: [sign] digits [. digits] [E [sign] digits], blanks around;
// "INF", "-INF" and "NAN" as FloatToStr writes them.
std::optional<double> parseFloat(const QString& text)
{
    // The special words are matched on the trimmed text with case ignored, so surrounding
    // whitespace and spellings such as "inf" or "NaN" are accepted for them.
    const QString trimmed = text.trimmed();
    if (trimmed.compare(u"INF", Qt::CaseInsensitive) == 0 ||
        trimmed.compare(u"+INF", Qt::CaseInsensitive) == 0)
        return std::numeric_limits<double>::infinity();
    if (trimmed.compare(u"-INF", Qt::CaseInsensitive) == 0)
        return -std::numeric_limits<double>::infinity();
    if (trimmed.compare(u"NAN", Qt::CaseInsensitive) == 0)
        return std::numeric_limits<double>::quiet_NaN();

    qsizetype index = skipBlanks(text, 0);
    // The number is rebuilt as ASCII in the form from_chars accepts: a leading plus is dropped and
    // the exponent letter is written in lower case.
    QByteArray ascii;
    if (index < text.size() && (text.at(index) == u'+' || text.at(index) == u'-')) {
        if (text.at(index) == u'-')
            ascii += '-';
        ++index;
    }
    int mantissaDigits = 0;
    for (; index < text.size() && IsAsciiDigit(text.at(index).unicode()); ++index, ++mantissaDigits)
        ascii += char(text.at(index).unicode());
    if (index < text.size() && text.at(index) == u'.') {
        ascii += '.';
        for (++index; index < text.size() && IsAsciiDigit(text.at(index).unicode());
             ++index, ++mantissaDigits)
            ascii += char(text.at(index).unicode());
    }
    // Digits on either side of the point count, so ".5" and "5." pass while "." or a bare sign
    // does not.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (index < text.size() && (text.at(index) == u'E' || text.at(index) == u'e')) {
        ascii += 'e';
        ++index;
        if (index < text.size() && (text.at(index) == u'+' || text.at(index) == u'-'))
            ascii += char(text.at(index++).unicode());
        int exponentDigits = 0;
        for (; index < text.size() && IsAsciiDigit(text.at(index).unicode()); ++index, ++exponentDigits)
            ascii += char(text.at(index).unicode());
        // An exponent letter must be followed by digits, so "1E" and "1E+" are rejected rather
        // than read as 1.
        if (exponentDigits == 0)
            return std::nullopt;
    }
    // Only trailing spaces may follow the number; any other character makes the whole text
    // invalid.
    if (skipBlanks(text, index) != text.size())
        return std::nullopt;

    const char* begin = ascii.constData();
    const char* end = begin + ascii.size();
    double value = 0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec == std::errc() && result.ptr == end)
        return value;
    if (result.ec != std::errc::result_out_of_range)
        return std::nullopt;
    // Out of the double range: too small becomes 0, as the platform gives; too large is no value.
    long double wide = 0;
    // A second parse at long double width tells overflow from underflow. If it also fails, an
    // exponent without "e-" means too large, as in "1e99999". If it succeeds, a magnitude of at
    // least 1 means too large, so "1e400" is rejected where long double is wider, while "1e-400"
    // gives 0.
    const bool tooLarge = std::from_chars(begin, end, wide).ec == std::errc::result_out_of_range
                              ? !ascii.contains("e-")
                              : std::fabs(wide) >= 1;
    if (tooLarge)
        return std::nullopt;
    return 0.0;
}

// The platform's integer syntax: blanks, [sign], then decimal digits or "$", "0x" or "x"
// and hex digits; nothing after. Hex takes the full unsigned range of the type, so
// "$FFFFFFFF" is -1 as an int.
std::optional<qint64> parseInteger(const QString& text, int bits)
{
    // Leading spaces and one sign may come before the prefix, so "-$10" reads as minus sixteen.
    qsizetype index = skipBlanks(text, 0);
    bool negative = false;
    if (index < text.size() && (text.at(index) == u'+' || text.at(index) == u'-')) {
        negative = text.at(index) == u'-';
        ++index;
    }
    bool hex = false;
    if (index < text.size() && text.at(index) == u'$') {
        hex = true;
        ++index;
    } else if (index < text.size() && (text.at(index) == u'x' || text.at(index) == u'X')) {
        hex = true;
        ++index;
    } else if (index + 1 < text.size() && text.at(index) == u'0' &&
               (text.at(index + 1) == u'x' || text.at(index + 1) == u'X')) {
        hex = true;
        index += 2;
    }
    // Text that is empty, only blanks or a sign, or a prefix with no digits after it is invalid.
    if (index == text.size())
        return std::nullopt;

    const quint64 unsignedLimit = bits == 64 ? std::numeric_limits<quint64>::max() : (quint64(1) << bits) - 1;
    const quint64 signedLimit = quint64(1) << (bits - 1);
    // Decimal input must fit the signed range for its sign: at 32 bits, 2147483647 and -2147483648
    // pass and 2147483648 fails. Hex may use the full unsigned range.
    const quint64 limit = hex ? unsignedLimit : negative ? signedLimit : signedLimit - 1;
    const unsigned base = hex ? 16 : 10;
    quint64 magnitude = 0;
    for (; index < text.size(); ++index) {
        const int digit = hex                                      ? HexDigitValue(text.at(index).unicode())
                          : IsAsciiDigit(text.at(index).unicode()) ? text.at(index).unicode() - u'0'
                                                                   : -1;
        if (digit < 0)
            return std::nullopt;
        // The limit is checked before multiplying, so the magnitude never passes it. With limit
        // 2147483647 and magnitude 214748364, digit 7 gives (2147483647 - 7) / 10 = 214748364 and
        // passes; digit 8 gives 214748363 and fails.
        if (magnitude > (limit - quint64(digit)) / base)
            return std::nullopt;
        magnitude = magnitude * base + quint64(digit);
    }
    // Two's complement of the type's width: hex above the signed range wraps to negative.
    quint64 bitsValue = negative ? quint64(0) - magnitude : magnitude;
    if (bits < 64) {
        // Masking to the width and then filling the sign bit upward turns "$FFFFFFFF" at 32 bits
        // into 0xFFFFFFFF with bit 31 set, which fills to all ones, i.e. -1.
        bitsValue &= unsignedLimit;
        if (bitsValue & signedLimit)
            bitsValue |= ~unsignedLimit;
    }
    return qint64(bitsValue);
}

QString invalidInteger(const QString& text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

} // namespace

int HexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

bool TryStrToFloat(const QString& text, double& value)
{
    const auto parsed = parseFloat(text);
    if (!parsed)
        return false;
    value = *parsed;
    return true;
}

double StrToFloat(const QString& text)
{
    const auto parsed = parseFloat(text);
    if (!parsed)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return *parsed;
}

double StrToFloatDef(const QString& text, double defaultValue)
{
    return parseFloat(text).value_or(defaultValue);
}

bool TryStrToInt(const QString& text, int& value)
{
    const auto parsed = parseInteger(text, 32);
    if (!parsed)
        return false;
    value = int(*parsed);
    return true;
}

int StrToInt(const QString& text)
{
    const auto parsed = parseInteger(text, 32);
    if (!parsed)
        throw EConvertError(invalidInteger(text));
    return int(*parsed);
}

int StrToIntDef(const QString& text, int defaultValue)
{
    return int(parseInteger(text, 32).value_or(defaultValue));
}

bool TryStrToInt64(const QString& text, qint64& value)
{
    const auto parsed = parseInteger(text, 64);
    if (!parsed)
        return false;
    value = *parsed;
    return true;
}

qint64 StrToInt64(const QString& text)
{
    const auto parsed = parseInteger(text, 64);
    if (!parsed)
        throw EConvertError(invalidInteger(text));
    return *parsed;
}

qint64 StrToInt64Def(const QString& text, qint64 defaultValue)
{
    return parseInteger(text, 64).value_or(defaultValue);
}

QString IntToStr(qint64 value)
{
    return QString::number(value);
}

QString UIntToHex(quint64 value, int digits)
{
    // Pads with zeros to at least digits characters but never shortens: 255 with 4 gives "00FF",
    // while 0x12345 with 4 gives "12345".
    return QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

} // namespace delphi
