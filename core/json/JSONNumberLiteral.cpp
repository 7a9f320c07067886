#include "core/json/JSONNumberLiteral.h"
#include "core/delphi/FloatText.h"
#include "core/json/JSONObject.h"

#include <charconv>
#include <limits>
#include <string>
#include <string_view>

namespace {

// Literals are ASCII; the common short ones are narrowed on the stack.
class AsciiLiteral
{
public:
    AsciiLiteral(const char16_t* text, int size)
    {
        char* out = FShort;
        if (size_t(size) > sizeof(FShort)) {
            FLong.resize(size_t(size));
            out = FLong.data();
        }
        for (int i = 0; i < size; ++i)
            out[i] = char(text[i]);
        FText = std::string_view(out, size_t(size));
    }
    AsciiLiteral(const AsciiLiteral&) = delete;
    AsciiLiteral& operator=(const AsciiLiteral&) = delete;

    std::string_view Text() const { return FText; }

private:
    char FShort[40];
    std::string FLong;
    std::string_view FText;
};

// Sign first, digits, at most one "."; the amount times 10000, ties to even. Amounts
// beyond the 64-bit range saturate instead of overflowing.
qint64 CurrencyLiteral(std::string_view text)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    __int128 digits = 0;
    int fractionDigits = 0;
    bool dotSeen = false;
    bool saturated = false;
    for (; i < text.size(); ++i) {
        if (text[i] == '.' && !dotSeen) {
            dotSeen = true;
            continue;
        }
        if (!delphi::IsAsciiDigit(text[i]))
            return 0;
        if (digits > (__int128(1) << 100))
            saturated = true;
        else
            digits = digits * 10 + (text[i] - '0');
        if (dotSeen)
            ++fractionDigits;
    }
    __int128 amount = digits;
    // Up to four decimals scale exactly; more are rounded away.
    if (fractionDigits <= 4) {
        for (int f = fractionDigits; f < 4; ++f)
            amount *= 10;
    } else {
        __int128 divisor = 1;
        for (int f = 4; f < fractionDigits; ++f)
            divisor *= 10;
        const __int128 rest = amount % divisor;
        amount /= divisor;
        if (rest * 2 > divisor || (rest * 2 == divisor && amount % 2 != 0))
            ++amount;
    }
    constexpr qint64 Max = std::numeric_limits<qint64>::max();
    if (saturated || amount > Max)
        return negative ? std::numeric_limits<qint64>::min() : Max;
    return negative ? -qint64(amount) : qint64(amount);
}

// The leading valid part of a double literal; the conversion error is ignored.
double DoubleLiteral(std::string_view text)
{
    const size_t start = !text.empty() && text[0] == '+' ? 1 : 0;
    double value = 0;
    std::from_chars(text.data() + start, text.data() + text.size(), value);
    return value;
}

// Plain integers, and decimals of up to four places, with few enough digits that nothing
// can overflow: the common literals, read without the general conversions.
bool ReadShort(const char16_t* text, int size, TJSONNumberLiteral& literal)
{
    constexpr int MaxWholeDigits = 18;
    constexpr int MaxCurrencyDigits = 14;
    const bool negative = size > 0 && text[0] == u'-';
    int i = negative ? 1 : 0;
    const int first = i;
    qint64 digits = 0;
    for (; i < size && delphi::IsAsciiDigit(text[i]); ++i) {
        if (i - first == MaxWholeDigits)
            return false;
        digits = digits * 10 + (text[i] - u'0');
    }
    const int wholeDigits = i - first;
    if (wholeDigits == 0)
        return false;
    if (i == size) {
        literal.kind = stInt;
        literal.integer = negative ? -digits : digits;
        return true;
    }
    if (text[i] != u'.' || wholeDigits > MaxCurrencyDigits)
        return false;
    const int fractionStart = ++i;
    for (; i < size && delphi::IsAsciiDigit(text[i]); ++i) {
        if (i - fractionStart == 4 || wholeDigits + i - fractionStart == MaxCurrencyDigits)
            return false;
        digits = digits * 10 + (text[i] - u'0');
    }
    if (i != size)
        return false;
    for (int place = i - fractionStart; place < 4; ++place)
        digits *= 10;
    literal.kind = stCurrency;
    literal.integer = negative ? -digits : digits;
    return true;
}

} // namespace

TJSONNumberLiteral TJSONNumberLiteral::Read(const char16_t* text, int size)
{
    TJSONNumberLiteral literal;
    if (ReadShort(text, size, literal))
        return literal;
    bool real = false;
    // Digits after the last "."; -1 after an exponent or once there are too many for a
    // currency amount.
    int fractionDigits = -1;
    for (int i = 0; i < size; ++i) {
        const char16_t c = text[i];
        if (c == u'.') {
            real = true;
            fractionDigits = 0;
        } else if (c == u'E' || c == u'e') {
            real = true;
            fractionDigits = -1;
        } else if (c >= u'0' && c <= u'9' && fractionDigits >= 0 && ++fractionDigits > 10) {
            fractionDigits = -1;
        }
    }
    const AsciiLiteral ascii(text, size);
    const std::string_view all = ascii.Text();
    if (real && fractionDigits >= 0) {
        literal.kind = stCurrency;
        literal.integer = CurrencyLiteral(all);
        return literal;
    }
    if (real) {
        literal.kind = stDouble;
        literal.real = DoubleLiteral(all);
        return literal;
    }
    const std::string_view digits = all.substr(!all.empty() && all[0] == '+' ? 1 : 0);
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), literal.integer);
    // A literal beyond the 64-bit range keeps its magnitude as a double.
    if (ec == std::errc::result_out_of_range) {
        literal.kind = stDouble;
        literal.real = DoubleLiteral(all);
    }
    return literal;
}

IJSONObject TJSONNumberLiteral::Value() const
{
    switch (kind) {
    case stCurrency:
        return TJSONObject::CreateC(TJSONCurrency{integer});
    case stDouble:
        return TJSONObject::CreateD(real);
    default:
        return TJSONObject::CreateI(integer);
    }
}
