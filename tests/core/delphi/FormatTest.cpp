/*
 * Tests Format, which expands % specifiers from a list of FormatArg values. Covers each conversion
 * letter, an optional index, width and precision with * taken from the arguments, and
 * EConvertError whenever a specifier lacks an argument, gets the wrong type or has no valid
 * letter.
 */
#include "core/delphi/Format.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace delphi;

// bool must not convert to FormatArg, so a Boolean argument is rejected at compile time.
static_assert(!std::is_convertible_v<bool, FormatArg>, "the platform has no Boolean specifier");

namespace {

struct FormatCase
{
    const char* format;
    QList<FormatArg> args;
    QString expected;
};

} // namespace

TEST(Format, WritesEachSpecifier)
{
    const qint64 minusOne64 = -1;
    // %u and %x show the bits of -1 at 32 or 64 bits depending on the argument's type, and an
    // unsigned 64-bit value prints in full under %d. Byte arrays are converted to text and %p
    // writes sixteen hex digits. %e defaults to 15 significant digits and a three-digit exponent,
    // and %f rounds halves away from zero, so 2.5 gives 3.
    const FormatCase cases[] = {
        {"%d", {42}, "42"},
        {"%D and %d", {1, -2}, "1 and -2"},
        {"%.3d", {-5}, "-005"},
        {"%u", {-1}, "4294967295"},
        {"%u", {minusOne64}, "18446744073709551615"},
        {"%d", {quint64(18446744073709551615ULL)}, "18446744073709551615"},
        {"%x", {255}, "FF"},
        {"%.4x", {255}, "00FF"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%x", {minusOne64}, "FFFFFFFFFFFFFFFF"},
        {"%s", {"abc"}, "abc"},
        {"%.2s", {QStringLiteral("abc")}, "ab"},
        {"%s%s", {QChar(u'x'), 'y'}, "xy"},
        {"%s", {QByteArray("caf\xe9 \x80")}, QString::fromUtf8("café €")},
        {"%p", {reinterpret_cast<const void*>(0x1234)}, "0000000000001234"},
        {"100%%", {}, "100%"},
        {"%e", {1000.0}, "1.00000000000000E+003"},
        {"%.3e", {-0.00123}, "-1.23E-003"},
        {"%f", {1.0}, "1.00"},
        {"%.1f", {0.25}, "0.3"},
        {"%.0f", {2.5}, "3"},
        {"%g", {0.1}, "0.1"},
        {"%g", {1e20}, "1E20"},
        {"%.3g", {1234.5}, "1.23E3"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%.0n", {-999.5}, "-1,000"},
        {"%m", {3.0}, QString::fromUtf8("¤3.00")},
        {"%m", {-1234.5}, QString::fromUtf8("(¤1,234.50)")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(QString::fromUtf8(c.format), c.args), c.expected) << c.format;
}

TEST(Format, AppliesIndexWidthAndPrecision)
{
    // A star takes the width or precision from the next argument. An index n: sets the position
    // and later plain specifiers continue from it, so %1:s %s prints b then c. Unused arguments
    // are ignored, and a narrow width never truncates.
    const FormatCase cases[] = {
        {"%5d|", {42}, "   42|"},
        {"%-5d|", {42}, "42   |"},
        {"%2d", {12345}, "12345"},
        {"%*d|", {4, 7}, "   7|"},
        {"%-*d|", {4, 7}, "7   |"},
        {"%.*f", {1, 2.25}, "2.3"},
        {"%*.*f|", {6, 2, 3.14159}, "  3.14|"},
        {"%1:s %0:s", {"a", "b"}, "b a"},
        {"%1:s %s", {"a", "b", "c"}, "b c"},
        {"%0:s-%0:s", {"x"}, "x-x"},
        {"%*:s", {1, "a", "b"}, "a"},
        {"%s", {"used", "extra"}, "used"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(QString::fromUtf8(c.format), c.args), c.expected) << c.format;
}

TEST(Format, RaisesOnMismatchedMissingOrBadSpecifiers)
{
    // Every case must raise: a wrong type for the letter, too few arguments, an index past the
    // list, an unknown letter, a lone % or a missing letter, or a non-integer for a star.
    const FormatCase cases[] = {
        {"%d", {"x"}, {}},        {"%d", {1.5}, {}}, {"%x", {1.5}, {}},    {"%s", {1}, {}},
        {"%s", {2.0}, {}},        {"%f", {1}, {}},   {"%e", {"1"}, {}},    {"%m", {qint64(1)}, {}},
        {"%p", {1}, {}},          {"%d", {}, {}},    {"%s %s", {"a"}, {}}, {"%2:d", {1}, {}},
        {"%y", {1}, {}},          {"%", {}, {}},     {"%5", {1}, {}},      {"%*d", {"x", 1}, {}},
        {"%.*f", {1.0, 2.0}, {}},
    };
    for (const auto& c : cases)
        EXPECT_THROW(Format(QString::fromUtf8(c.format), c.args), EConvertError) << c.format;
}

// The message quotes the whole format string, not just the failing specifier.
TEST(Format, ErrorNamesTheFormat)
{
    try {
        Format(QStringLiteral("%d items"), {"many"});
        FAIL() << "no exception";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Format '%d items' invalid or incompatible with argument"));
    }
}
