/*
 * Writes a double as a plain decimal. NaN and infinities are spelled out and zero is "0". Any
 * other value takes 15 significant digits from to_chars, loses its trailing zeros, and has its
 * point set by the decimal exponent.
 */
#include "equation/foundations/MathFloatText.h"

#include <charconv>
#include <cmath>

QString MathFloatToStr(double AValue)
{
    if (std::isnan(AValue))
        return QStringLiteral("NAN");
    if (std::isinf(AValue))
        return AValue < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (AValue == 0)
        return QStringLiteral("0");

    // Fifteen significant digits as d.dddddddddddddde±x, then placed by the exponent.
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(AValue), std::chars_format::scientific, 14);
    const std::string_view text(buffer, result.ptr);
    const std::size_t exponentAt = text.find('e');
    std::string digits;
    digits += text[0];
    // The first digit, then the digits after the point, skipping the '.' at index 1.
    digits += text.substr(2, exponentAt - 2);
    int exponent = 0;
    // A '+' after the 'e' is skipped before from_chars reads the exponent.
    std::from_chars(text.data() + exponentAt + (text[exponentAt + 1] == '+' ? 2 : 1),
                    text.data() + text.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out;
    if (AValue < 0)
        out += '-';
    // 1234.5 gives digits 12345 and exponent 3, so pointAt is 4 and the text is "1234.5". 0.00123
    // gives pointAt -2, so the text is "0." plus two zeros plus "123".
    const int pointAt = exponent + 1;
    if (pointAt <= 0) {
        out += "0.";
        out.append(std::size_t(-pointAt), '0');
        out += digits;
    } else if (std::size_t(pointAt) >= digits.size()) {
        out += digits;
        out.append(std::size_t(pointAt) - digits.size(), '0');
    } else {
        out += digits.substr(0, std::size_t(pointAt));
        out += '.';
        out += digits.substr(std::size_t(pointAt));
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}
