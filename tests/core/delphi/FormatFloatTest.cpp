/*
 * Checks FormatFloat's pattern language. 0 forces a digit, # writes one only when needed, a comma
 * turns on thousands grouping, and E or e with a sign picks exponent form. Quoted text is literal,
 * and up to three semicolon sections give patterns for positive, negative and zero values.
 */
#include "core/delphi/FloatText.h"

#include <gtest/gtest.h>

#include <limits>

using namespace delphi;

// A value that rounds to zero uses the zero section, so -0.001 prints as zero. An empty negative
// section falls back to the first section with a minus sign, and an empty pattern or 1e20 gives
// general format.
TEST(FormatFloat, FollowsThePatternLanguage)
{
    const struct
    {
        const char* pattern;
        double value;
        const char* expected;
    } cases[] = {
        {"0.00", 1234.567, "1234.57"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0.00", 0.5, "0.50"},
        {"#,##0", 999.5, "1,000"},
        {"#.##", 0.5, ".5"},
        {"#.##", 2, "2"},
        {"0.0#", 1.2, "1.2"},
        {"0.0#", 1.234, "1.23"},
        {"000", 7, "007"},
        {"0", -2.5, "-3"},
        {"0", 0.4, "0"},
        {".00", 5.5, "5.50"},
        {"0.00E+00", 1234.5, "1.23E+03"},
        {"0.00E-00", 1234.5, "1.23E03"},
        {"0.0e+0", 0.00012, "1.2e-4"},
        {"00.0E+0", 1234.5, "12.3E+2"},
        {"0.0E+00", 0, "0.0E+00"},
        {"\"Total: \"0.00", 3, "Total: 3.00"},
        {"'#'0", 5, "#5"},
        {"0 kg", 5, "5 kg"},
        {"0.00;(0.00)", -1.5, "(1.50)"},
        {"0.00;(0.00)", 1.5, "1.50"},
        {"0.00;;\"zero\"", 0, "zero"},
        {"0.00;(0.00);\"zero\"", -0.001, "zero"},
        {"0.0;", -1, "-1.0"},
        {"0.00", -0.001, "0.00"},
        {"", 0.1, "0.1"},
        {"0.00", 1e20, "1E20"},
        {"0.00", std::numeric_limits<double>::infinity(), "INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected))
            << c.pattern << " with " << c.value;
}
