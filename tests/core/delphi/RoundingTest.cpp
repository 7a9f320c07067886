/*
 * Checks the rounding helpers. Round sends exact halves to the even neighbour and Trunc cuts
 * toward zero, and both raise EInvalidOp outside the 64-bit range. MulDiv scales an int by a
 * fraction, rounds halves away from zero and returns -1 when it cannot give an answer.
 */
#include "core/delphi/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace delphi;

TEST(Rounding, RoundTiesGoToTheEvenNeighbour)
{
    const struct
    {
        double value;
        qint64 expected;
    } cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {-0.5, 0},     {-1.5, -2},
                 {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {1e15 + 0.5, qint64(1e15)}};
    // 1e15 + 0.5 is exact in a double, because doubles near 1e15 are 0.125 apart, so it is a true
    // tie and goes to the even 1e15.
    for (const auto& c : cases)
        EXPECT_EQ(Round(c.value), c.expected) << c.value;
}

TEST(Rounding, TruncCutsTowardZero)
{
    EXPECT_EQ(Trunc(2.9), 2);
    EXPECT_EQ(Trunc(-2.9), -2);
    EXPECT_EQ(Trunc(-0.1), 0);
}

TEST(Rounding, ValuesOutsideTheInt64RangeRaise)
{
    for (double value : {std::nan(""), std::numeric_limits<double>::infinity(), 9.3e18, -9.3e18}) {
        EXPECT_THROW(Round(value), EInvalidOp) << value;
        EXPECT_THROW(Trunc(value), EInvalidOp) << value;
    }
    // -2^63 fits qint64 exactly and must not raise, while 9.3e18 lies just past 2^63 and must.
    EXPECT_EQ(Trunc(-9223372036854775808.0), std::numeric_limits<qint64>::min());
}

TEST(Rounding, MulDivRoundsHalfAwayFromZero)
{
    const struct
    {
        int number, numerator, denominator, expected;
    } cases[] = {
        {10, 1, 4, 3},                                        // 2.5
        {-10, 1, 4, -3},                                      // -2.5
        {10, 1, -4, -3},                                      // -2.5
        {-10, -1, -4, -3},                                    // -2.5
        {7, 1, 3, 2},                                         // 2.33
        {8, 1, 3, 3},                                         // 2.67
        {96, 144, 96, 144}, {100000, 100000, 100000, 100000}, // the product needs 64 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << "*" << c.numerator << "/" << c.denominator;
}

TEST(Rounding, MulDivGivesMinusOneForZeroDivisorAndOverflow)
{
    EXPECT_EQ(MulDiv(5, 3, 0), -1);
    EXPECT_EQ(MulDiv(std::numeric_limits<int>::max(), 2, 1), -1);
    // Negating the int minimum gives 2^31, one past the int range, so MulDiv overflows and yields
    // -1.
    EXPECT_EQ(MulDiv(std::numeric_limits<int>::min(), -1, 1), -1);
    EXPECT_EQ(MulDiv(std::numeric_limits<int>::min(), 1, 1), std::numeric_limits<int>::min());
}
