/*
 * Checks the size arithmetic: unit conversion to points or em, equality within a tolerance,
 * nearest and exact named steps, and the minimum of two sizes. It also checks scaling lengths by a
 * step, the stream form of a size and clamped pixel rounding. Most tests run a table of rows
 * through one function and print each row's inputs on failure.
 */
#include "equation/foundations/MathSizes.h"

#include "core/QZComponentStream.h"
#include "core/delphi/MemoryStream.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

TEST(EqFoundationsSizes, ConvertsUnitsToPointsOrEm)
{
    // Worked rows: 2 px at 96 pixels per inch is 2 / 96 × 72.27 = 1.505625 pt, and a big point is
    // 72.27 / 72 = 1.00375 pt. Ex becomes em by the given factor, so 2 × 0.5 = 1 em. Em, points
    // and an unknown unit pass through unchanged.
    const struct
    {
        TMathSizeEx size;
        int pixelsPerInch;
        double exToEm;
        TMathSizeEx expected;
    } cases[] = {
        {{1, sdCicero}, 72, 0.43, {12 * 1238.0 / 1157.0, sdPoint}},
        {{1, sdDidotPoint}, 72, 0.43, {1238.0 / 1157.0, sdPoint}},
        {{1, sdBigPoint}, 72, 0.43, {1.00375, sdPoint}},
        {{65536, sdScaledPoint}, 72, 0.43, {1, sdPoint}},
        {{2, sdPixel}, 96, 0.43, {1.505625, sdPoint}},
        {{72, sdPixel}, 72, 0.43, {72.27, sdPoint}},
        {{2, sdPica}, 72, 0.43, {24, sdPoint}},
        {{1, sdInch}, 72, 0.43, {72.27, sdPoint}},
        {{1, sdCentimeter}, 72, 0.43, {28.452755905511811, sdPoint}},
        {{10, sdMillimeter}, 72, 0.43, {28.452755905511811, sdPoint}},
        {{2, sdEx}, 72, 0.5, {1, sdEm}},
        {{18, sdMu}, 72, 0.43, {1, sdEm}},
        {{3, sdEm}, 72, 0.43, {3, sdEm}},
        {{5, sdPoint}, 72, 0.43, {5, sdPoint}},
        {{5, TSizeDimension(13)}, 72, 0.43, {5, TSizeDimension(13)}},
    };
    // The size is copied first because ConvertMathSizeEx rewrites its argument in place.
    for (const auto& c : cases) {
        TMathSizeEx size = c.size;
        ConvertMathSizeEx(size, c.pixelsPerInch, c.exToEm);
        EXPECT_EQ(size.Dimension, c.expected.Dimension) << c.size.Value << ' ' << int(c.size.Dimension);
        EXPECT_DOUBLE_EQ(size.Value, c.expected.Value) << c.size.Value << ' ' << int(c.size.Dimension);
    }
    // NormalizeMathSizeEx takes no factor and turns 1 ex into 0.43 em.
    TMathSizeEx ex = MathSizeEx(1, sdEx);
    NormalizeMathSizeEx(ex);
    EXPECT_TRUE(SameMathSizeEx(ex, MathSizeEx(0.43, sdEm)));
}

TEST(EqFoundationsSizes, SameSizeNeedsTheSameUnit)
{
    // Sizes in different units never compare equal, even one inch against 72.27 pt. Within one
    // unit a relative gap of 1e-13 passes and 1e-11 fails. The test of 0 against 1e-13 shows the
    // tolerance is not purely relative.
    EXPECT_FALSE(SameMathSizeEx(MathSizeEx(1, sdInch), MathSizeEx(72.27, sdPoint)));
    EXPECT_TRUE(SameMathSizeEx(MathSizeEx(1000, sdEm), MathSizeEx(1000 * (1 + 1e-13), sdEm)));
    EXPECT_FALSE(SameMathSizeEx(MathSizeEx(1000, sdEm), MathSizeEx(1000 * (1 + 1e-11), sdEm)));
    EXPECT_TRUE(SameMathSizeEx(MathSizeEx(0, sdPoint), MathSizeEx(1e-13, sdPoint)));
}

TEST(EqFoundationsSizes, NearestStepOfCustomSizes)
{
    // Ties go to the larger step. 2.281 em lies halfway between 2.074 and 2.488, so it gives
    // msHuge2, while 2.28 gives msHuge1; the 0.95 and 0.55 pairs behave the same way. Other units
    // are converted first: 10 pt counts as 1 em and 10 mu as about 0.56 em.
    const struct
    {
        TMathSizeEx size;
        TMathSize expected;
    } cases[] = {
        {{1, sdEm}, msNormal},     {{1.1, sdEm}, msLarge1},
        {{2.3, sdEm}, msHuge2},    {{0.5, sdEm}, msTiny1},
        {{10, sdPoint}, msNormal}, {{18, sdMu}, msNormal},
        {{2.281, sdEm}, msHuge2},  {{2.28, sdEm}, msHuge1},
        {{0.95, sdEm}, msNormal},  {{0.9499, sdEm}, msFootnote},
        {{0.55, sdEm}, msTiny2},   {{0.5499, sdEm}, msTiny1},
        {{2, sdEx}, msFootnote},   {{10, sdMu}, msTiny2},
        {{1, sdInch}, msNormal},   {{3, TSizeDimension(40)}, msNormal},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearestMathSize(c.size), c.expected) << c.size.Value << ' ' << int(c.size.Dimension);
}

TEST(EqFoundationsSizes, MinimumIsNormalizedAndCountsAPointAsATenthEm)
{
    const struct
    {
        TMathSizeEx a;
        TMathSizeEx b;
        TMathSizeEx expected;
    } cases[] = {
        {{12, sdPoint}, {1, sdEm}, {1, sdEm}},
        {{1, sdInch}, {1, sdEm}, {1, sdEm}},
        {{5, sdPoint}, {1, sdEm}, {0.5, sdEm}},
        {{1, sdPica}, {13, sdPoint}, {12, sdPoint}},
        {{36, sdMu}, {3, sdEm}, {2, sdEm}},
        {{7, TSizeDimension(20)}, {9, sdPoint}, {9, sdPoint}},
        {{2, sdEm}, {7, TSizeDimension(20)}, {2, sdEm}},
    };
    // 12 pt counts as 1.2 em, so 1 em wins. 5 pt comes back as 0.5 em, and a pica against 13 pt
    // stays in points. A size in an unknown unit loses to the other side in either order.
    for (const auto& c : cases) {
        const TMathSizeEx min = MinMathSizeEx(c.a, c.b);
        EXPECT_TRUE(SameMathSizeEx(min, c.expected))
            << c.a.Value << ' ' << int(c.a.Dimension) << " -> " << min.Value << ' ' << int(min.Dimension);
    }
}

TEST(EqFoundationsSizes, StepsAndTheirEmFactors)
{
    const struct
    {
        TMathSizeEx size;
        TMathSize exact;
    } exactCases[] = {
        {{0.6, sdEm}, msTiny2},   {{0.73, sdEm}, msCustom}, {{0.8, sdEm}, msSmall},
        {{1, sdEm}, msNormal},    {{2.488, sdEm}, msHuge2}, {{2.48832, sdEm}, msCustom},
        {{1, sdPoint}, msCustom},
    };
    // Only an em value equal to a step's own factor maps to that step. 0.73 em, 2.48832 em and any
    // point size give msCustom.
    for (const auto& c : exactCases)
        EXPECT_EQ(MathSizeExToMathSize(c.size), c.exact) << c.size.Value;

    // The integers are the script-script and script percentages, so msFontScript with 73 gives
    // 0.73 em. Fixed steps ignore them, and msCustom gives 1.
    EXPECT_DOUBLE_EQ(MathSizeToMathSizeEx(msFontScript, 60, 73).Value, 0.73);
    EXPECT_DOUBLE_EQ(MathSizeToMathSizeEx(msFontScriptScript, 55, 73).Value, 0.55);
    EXPECT_DOUBLE_EQ(MathSizeToMathSizeEx(msHuge1, 60, 73).Value, 2.074);
    EXPECT_DOUBLE_EQ(MathSizeToMathSizeEx(msCustom, 60, 73).Value, 1);
    EXPECT_EQ(MathSizeToMathSizeEx(msSmall, 60, 73).Dimension, sdEm);
}

// MathML sizes come back as named steps both from the step factors and from the texts
// the MathML writer gives the small and huge steps.
TEST(EqFoundationsSizes, TryGetMathSizeTakesTheWritersOwnFactors)
{
    const struct
    {
        double em;
        TMathSize expected;
    } cases[] = {
        {0.5, msTiny1},     {0.6, msTiny2},    {0.7, msScript},   {0.8, msSmall},
        {0.85, msSmall},    {0.9, msFootnote}, {1, msNormal},     {1.2, msLarge1},
        {1.44, msLarge2},   {1.728, msLarge3}, {2.0736, msHuge1}, {2.074, msHuge1},
        {2.48832, msHuge2}, {2.488, msHuge2},  {0.73, msCustom},  {1.1, msCustom},
    };
    // 2.0736 is 1.2 to the fourth power, and it lands on msHuge1 together with the writer's 2.074.
    // 0.85 joins 0.8 as msSmall.
    for (const auto& c : cases)
        EXPECT_EQ(TMathSizeEx::TryGetMathSize(MathSizeEx(c.em, sdEm)), c.expected) << c.em;
    EXPECT_EQ(TMathSizeEx::TryGetMathSize(MathSizeEx(1, sdPoint)), msCustom);
}

TEST(EqFoundationsSizes, ScaleByStepRoundsHalvesToEven)
{
    const struct
    {
        int length;
        TMathSize size;
        TMathSizeEx custom;
        int expected;
    } cases[] = {
        {10, msNormal, {}, 10},
        {10, msSmall, {}, 8},
        {5, msTiny1, {}, 2},
        {7, msTiny1, {}, 4},
        {100, msFontScript, {}, 73},
        {100, msFontScriptScript, {}, 60},
        {1000, msHuge2, {}, 2488},
        {10, msCustom, {1.5, sdEm}, 15},
        {10, msCustom, {18, sdMu}, 10},
        {10, msCustom, {1, sdEx}, 4},
        {10, msCustom, {12.5, sdPoint}, 12},
        {10, msCustom, {1, sdInch}, 72},
        {10, msCustom, {2, TSizeDimension(30)}, 10},
    };
    // Half results round to even: 5 × 0.5 = 2.5 gives 2, and 7 × 0.5 = 3.5 gives 4. With msCustom,
    // 1 ex gives 10 × 0.43 = 4.3, rounded to 4, and 12.5 pt counts as 1.25 em, so 12.5 rounds to
    // 12. An unknown unit leaves the length unscaled.
    for (const auto& c : cases)
        EXPECT_EQ(ScaleByMathSize(c.length, c.size, c.custom), c.expected) << c.length << ' ' << int(c.size);
}

TEST(EqFoundationsSizes, StreamFormIsADoubleAndARawUnitByte)
{
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    WriteMathSizeEx(writer, MathSizeEx(2.5, sdMu));
    const QByteArray bytes = stream.Memory();
    // The tag byte sits at offset 0 and the raw unit byte at offset 9, with the double between
    // them. Cutting off only the unit byte must throw EReadError.
    ASSERT_EQ(bytes.size(), SizeOfMathSizeEx);
    EXPECT_EQ(quint8(bytes[0]), vaDouble);
    EXPECT_EQ(quint8(bytes[9]), sdMu);

    delphi::TMemoryStream input(bytes);
    TValueReader reader(input);
    const TMathSizeEx read = ReadMathSizeEx(reader);
    EXPECT_EQ(read.Value, 2.5);
    EXPECT_EQ(read.Dimension, sdMu);

    delphi::TMemoryStream truncated(bytes.left(9));
    TValueReader shortReader(truncated);
    EXPECT_THROW(ReadMathSizeEx(shortReader), EReadError);
}

TEST(EqFoundationsSizes, LayoutPixelsStayInRangeForAnyLength)
{
    const struct
    {
        double pixels;
        int expected;
    } cases[] = {
        {2.5, 2},
        {-3.5, -4},
        {std::nan(""), 0},
        {1e300, MathMaxLayoutPixels},
        {-std::numeric_limits<double>::infinity(), -MathMaxLayoutPixels},
    };
    // Halves round to even, so 2.5 gives 2 and -3.5 gives -4. NaN gives 0, and huge values or
    // infinities clamp to plus or minus MathMaxLayoutPixels.
    for (const auto& c : cases)
        EXPECT_EQ(RoundLayoutPixels(c.pixels), c.expected) << c.pixels;
}
