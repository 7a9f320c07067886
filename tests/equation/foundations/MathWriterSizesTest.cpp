/*
 * Checks that the precomputed byte counts for integers, strings and doubles agree with fixed
 * expected sizes and with what TValueWriter actually writes to a memory stream.
 */
#include "equation/foundations/MathWriterSizes.h"

#include "core/QZComponentStream.h"
#include "core/delphi/MemoryStream.h"

#include <gtest/gtest.h>

TEST(EqFoundationsWriterSizes, IntegerAndStringSizes)
{
    const struct
    {
        qint32 value;
        int size;
    } integers[] = {{0, 2},     {127, 2},    {-128, 2},  {128, 3},   {-129, 3},
                    {32767, 3}, {-32768, 3}, {32768, 5}, {40000, 5}, {-40000, 5}};
    for (const auto& c : integers)
        EXPECT_EQ(SizeOfWriterInteger(c.value), c.size) << c.value;

    const struct
    {
        QString text;
        int size;
    } strings[] = {
        {QString(), 5},
        {QStringLiteral("abc"), 5},
        {QString(255, u'x'), 257},
        {QString(256, u'x'), 261},
        {QStringLiteral("é"), 7},
        {QStringLiteral("aé"), 8},
        {QStringLiteral("α"), 7},
        {QStringLiteral("∑"), 7},
        {QStringLiteral("ab∑"), 10},
    };
    for (const auto& c : strings)
        EXPECT_EQ(SizeOfWriterString(c.text), c.size) << c.text.toStdString();
}

// The sizes are precomputed for atoms' stream data, so they must match the writer byte
// for byte.
TEST(EqFoundationsWriterSizes, MatchWhatTheStreamWriterWrites)
{
    // The values straddle each size boundary, up to the largest qint32.
    for (const qint32 value : {0, 100, -100, 200, -200, 30000, 70000, -70000, 2147483647}) {
        delphi::TMemoryStream stream;
        // A fresh stream per value makes Size() exactly the bytes of that one value.
        TValueWriter(stream).WriteInteger(value);
        EXPECT_EQ(SizeOfWriterInteger(value), stream.Size()) << value;
    }
    // The texts cover empty, long, accented, non-Latin and astral characters.
    const QString texts[] = {QString(),
                             QStringLiteral("abc"),
                             QString(300, u'y'),
                             QStringLiteral("aé"),
                             QStringLiteral("€uro"),
                             QStringLiteral("x𝑎y"),
                             QStringLiteral("∑∫")};
    for (const QString& text : texts) {
        delphi::TMemoryStream stream;
        TValueWriter(stream).WriteString(text);
        EXPECT_EQ(SizeOfWriterString(text), stream.Size()) << text.toStdString();
    }
    delphi::TMemoryStream stream;
    TValueWriter(stream).WriteDouble(2.5);
    // SizeOfWriterDouble is a constant, not a function of the value.
    EXPECT_EQ(SizeOfWriterDouble, stream.Size());
}
