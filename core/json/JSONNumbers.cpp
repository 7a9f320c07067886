/*
 * Number parsing, rounding and formatting for JSON values, all through std::from_chars and
 * std::to_chars so the result does not depend on the locale. Text arrives as UTF-16 and is
 * narrowed to ASCII before parsing; formatted text is written as UTF-16 into a caller-supplied
 * buffer, and each Format function returns the count of characters it wrote. Currency amounts are
 * handled throughout as 64-bit integers scaled by 10000.
 */
#include "core/json/JSONNumbers.h"
#include "core/json/JSONTypes.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace jsonnumbers {

namespace {

// Numbers are ASCII; anything else makes the text unreadable as a number.
bool ToAscii(QStringView text, std::string& out)
{
    // The buffer is sized first so each character can be stored by index; on the first non-ASCII
    // character the function returns false and leaves out partly filled.
    out.resize(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80)
            return false;
        out[size_t(i)] = char(c);
    }
    return true;
}

int CopyAscii(const char* from, int count, char16_t* out)
{
    for (int i = 0; i < count; ++i)
        out[i] = char16_t(from[i]);
    return count;
}

} // namespace

qint64 RoundToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // nearbyint rounds in the current rounding mode, which by default sends ties to the even
    // neighbour, so 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // 2^63 is exactly representable as a double, while INT64_MAX is not, so the bounds are
    // compared as doubles before the cast to keep that cast in range.
    if (rounded >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (rounded < -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(rounded);
}

qint64 RoundScaledCurrency(qint64 scaled)
{
    // Division and remainder truncate toward zero, so whole and rest share the sign of scaled:
    // -35000 gives whole -3 and rest -5000.
    const qint64 whole = scaled / 10000;
    const qint64 rest = scaled % 10000;
    const qint64 magnitude = rest < 0 ? -rest : rest;
    const qint64 step = scaled < 0 ? -1 : 1;
    // Ties move away from zero only when whole is odd: 25000 stays 2, 35000 becomes 4 and -35000
    // becomes -4.
    if (magnitude > 5000 || (magnitude == 5000 && whole % 2 != 0))
        return whole + step;
    return whole;
}

std::optional<qint64> ParseDecimalInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    std::string ascii;
    if (!ToAscii(text.mid(i), ascii) || ascii.empty())
        return std::nullopt;
    size_t start = ascii[0] == '+' ? 1 : 0;
    qint64 value = 0;
    const char* end = ascii.data() + ascii.size();
    const auto [ptr, ec] = std::from_chars(ascii.data() + start, end, value);
    // from_chars accepts "-" but not "+", so a leading "+" is skipped by hand; "+-5" would then
    // pass as -5, so that form is refused explicitly.
    if (ec != std::errc() || ptr != end || (start == 1 && ascii.size() > 1 && ascii[1] == '-'))
        return std::nullopt;
    return value;
}

double StrictDecimalToDouble(QStringView text)
{
    std::string ascii;
    if (!ToAscii(text, ascii))
        return 0;
    size_t start = 0;
    if (!ascii.empty() && (ascii[0] == '+' || ascii[0] == '-'))
        start = 1;
    bool dotSeen = false;
    bool digitSeen = false;
    // The digit test refuses blanks, exponent letters and a second "."; the sign was skipped above
    // and is applied after parsing.
    for (size_t i = start; i < ascii.size(); ++i) {
        if (ascii[i] == '.' && !dotSeen) {
            dotSeen = true;
            continue;
        }
        if (ascii[i] < '0' || ascii[i] > '9')
            return 0;
        digitSeen = true;
    }
    if (!digitSeen)
        return 0;
    double value = 0;
    // Precision 14 in scientific form gives one digit before the point and 14 after, 15
    // significant digits in all.
    std::from_chars(ascii.data() + start, ascii.data() + ascii.size(), value);
    return ascii[0] == '-' ? -value : value;
}

std::optional<double> ParseDecimalNumber(QStringView text)
{
    std::string ascii;
    if (!ToAscii(text.trimmed(), ascii) || ascii.empty())
        return std::nullopt;
    size_t start = ascii[0] == '+' ? 1 : 0;
    double value = 0;
    const char* end = ascii.data() + ascii.size();
    const auto [ptr, ec] = std::from_chars(ascii.data() + start, end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

int FormatDouble(double value, char16_t* out)
{
    if (value == 0)
        return CopyAscii("0", 1, out);
    // 15 significant digits, correctly rounded: d.dddddddddddddde±x
    char digits[32];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific, 14);
    const char* p = digits;
    int n = 0;
    if (*p == '-') {
        out[n++] = u'-';
        ++p;
    }
    char mantissa[16];
    int count = 0;
    // Collects the digits without the point: 1.5e-7 comes out as "150000000000000" with exponent
    // -7, and trailing zeros are then trimmed to leave "15".
    for (; *p != 'e'; ++p)
        if (*p != '.')
            mantissa[count++] = *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), result.ptr, exponent);
    while (count > 1 && mantissa[count - 1] == '0')
        --count;
    // Plain notation from 1E-5 up to 15 integer digits, as the general format does.
    const int decimalExponent = exponent + 1;
    // decimalExponent is the count of digits before the point; 1.5e-7 gives -6 and prints
    // "1.5E-7", 1e20 gives 21 and prints "1E20".
    if (decimalExponent > 15 || decimalExponent < -3) {
        out[n++] = char16_t(mantissa[0]);
        if (count > 1) {
            out[n++] = u'.';
            n += CopyAscii(mantissa + 1, count - 1, out + n);
        }
        out[n++] = u'E';
        if (exponent < 0)
            out[n++] = u'-';
        char expText[8];
        const auto expEnd = std::to_chars(expText, expText + sizeof expText, std::abs(exponent)).ptr;
        return n + CopyAscii(expText, int(expEnd - expText), out + n);
    }
    // For 0.001 the exponent is -3, so decimalExponent is -2: "0." plus two zeros plus the digit
    // "1" gives "0.001".
    if (decimalExponent <= 0) {
        out[n++] = u'0';
        out[n++] = u'.';
        for (int i = decimalExponent; i < 0; ++i)
            out[n++] = u'0';
        return n + CopyAscii(mantissa, count, out + n);
    }
    // Integer digits past the significant ones are padded with zeros, so 123.45 prints "123" and
    // then ".45".
    for (int i = 0; i < decimalExponent; ++i)
        out[n++] = i < count ? char16_t(mantissa[i]) : u'0';
    if (count > decimalExponent) {
        out[n++] = u'.';
        n += CopyAscii(mantissa + decimalExponent, count - decimalExponent, out + n);
    }
    return n;
}

int FormatInt(qint64 value, char16_t* out)
{
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return CopyAscii(text, int(end - text), out);
}

int FormatCurrency(qint64 scaled, char16_t* out)
{
    int n = 0;
    // The magnitude is negated in unsigned arithmetic, so the most negative value does not
    // overflow.
    quint64 magnitude = scaled < 0 ? 0 - quint64(scaled) : quint64(scaled);
    if (scaled < 0)
        out[n++] = u'-';
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, magnitude / 10000).ptr;
    n += CopyAscii(text, int(end - text), out + n);
    quint64 fraction = magnitude % 10000;
    if (fraction == 0)
        return n;
    out[n++] = u'.';
    int digits = 4;
    // Trailing zeros are removed from the four decimals: fraction 500 of 10500 becomes 5 with two
    // digits, printed as "1.05".
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    // The digits are written from the last one backwards, so leading zeros of the fraction are
    // kept.
    for (int i = digits - 1; i >= 0; --i) {
        out[n + i] = char16_t(u'0' + fraction % 10);
        fraction /= 10;
    }
    return n + digits;
}

} // namespace jsonnumbers

TJSONCurrency TJSONCurrency::FromDouble(double amount)
{
    return TJSONCurrency{jsonnumbers::RoundToInt64(amount * 10000.0)};
}
