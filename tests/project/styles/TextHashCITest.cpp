/*
 * Checks TextHashCI against fixed expected values and checks that it ignores letter case, both for
 * byte text and for UTF-16 text with accented letters.
 */
#include "project/styles/TextHashCI.h"

#include <gtest/gtest.h>

// Values of an independent lookup2 implementation over the upper-cased bytes.
TEST(TextHashCI, MatchesLookup2OfTheUpperCasedBytes)
{
    struct Case
    {
        const char* Text;
        quint32 Initial;
        quint32 Expected;
    };
    // The initial value changes the result even for empty text.
    const Case cases[] = {
        {"", 0, 0xbd49d10d},
        {"", 1, 0x6ddfb8c9},
        {"bold", 0, 0x47e0f899},
        {"WindowText", 0, 0x059c3c3c},
        {"inactivecaptiontext", 0, 0xdb5b3785},
        {"Four score and seven years ago", 0, 0xc766a11e},
        {"Four score and seven years ago", 1, 0x445f6040},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextHashCI(QByteArrayView(c.Text), c.Initial), c.Expected) << c.Text;
}

TEST(TextHashCI, IgnoresLetterCaseIncludingWindows1252Letters)
{
    EXPECT_EQ(TextHashCI(QByteArrayView("line-through")), TextHashCI(QByteArrayView("LINE-Through")));
    EXPECT_EQ(TextHashCI(QStringView(u"\u00e9t\u00e9")), TextHashCI(QStringView(u"\u00c9T\u00c9")));
    // A trailing space changes the hash: only case is ignored, not whitespace.
    EXPECT_NE(TextHashCI(QByteArrayView("bold")), TextHashCI(QByteArrayView("bold ")));
}
