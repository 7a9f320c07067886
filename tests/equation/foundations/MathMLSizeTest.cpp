/*
 * Checks TMathMLSize, a length as MathML writes it, against the TeX-side sizes. It covers
 * conversion from TTeXSize, sums of two sizes, conversion back to TTeXSize and to TMathSizeEx, and
 * text output. A size has a value, a unit and a value type, and mvtIncrement marks a change that
 * ToMathML can write with a leading +. Several conversions depend on whether a base size exists.
 */
#include "equation/foundations/MathMLSize.h"

#include "equation/foundations/MathSizes.h"
#include "equation/foundations/TeXSize.h"

#include <gtest/gtest.h>

namespace {

// GetSize sets value and unit; this also marks the result as an increment.
TMathMLSize IncrementMathMLSize(double AValue, TMathMLUnit AUnit)
{
    TMathMLSize size = TMathMLSize::GetSize(AValue, AUnit);
    size.ValueType = mvtIncrement;
    return size;
}

} // namespace

TEST(EqFoundationsMathMLSize, FromTeXSizes)
{
    TTeXSize increment = TTeXSize::GetSize(2, sdEm);
    increment.ValueType = mvtIncrement;
    const struct
    {
        TTeXSize size;
        bool haveBase;
        const char* text;
    } cases[] = {
        {TTeXSize::GetSize(3, sdMu), false, "thinmathspace"},
        {TTeXSize::GetSize(1, sdMu), false, "veryverythinmathspace"},
        {TTeXSize::GetSize(7, sdMu), false, "veryverythickmathspace"},
        {TTeXSize::GetSize(-2, sdMu), false, "negativeverythinmathspace"},
        {TTeXSize::GetSize(2.5, sdMu), false, "0.138888888888889em"},
        {TTeXSize::GetSize(8, sdMu), false, "0.444444444444444em"},
        {TTeXSize::GetSize(1.5, sdBigPoint), false, "1.5pt"},
        {TTeXSize::GetSize(1, sdDidotPoint), false, "1.07000864304235pt"},
        {TTeXSize::GetSize(1, sdCicero), false, "1.07000864304235pc"},
        {TTeXSize::GetSize(32768, sdScaledPoint), false, "0.5pt"},
        {TTeXSize::GetSize(4, sdPixel), false, "4px"},
        {increment, false, "+2em"},
        {TTeXSize::Default(), false, "1"},
        {TTeXSize::GetEntity(2, mcBaseLineHeight), true, "2"},
        {TTeXSize::GetEntity(2, mcBaseLineHeight), false, "2.3447265625em"},
        {TTeXSize::GetEntity(2, mcAxisHeight), true, "0.5712890625em"},
        {TTeXSize::GetRelative(0.5, rsTotalHeight), false, "0.5height"},
        {TTeXSize::GetRelative(0.5, rsDepth), false, "0.5depth"},
        {TTeXSize::GetRelative(0.5, rsBase), false, "0.5"},
    };
    // Mu lengths with a MathML name become that name: 3mu is thinmathspace and -2mu is
    // negativeverythinmathspace. Others are written in em at 18mu per em, so 2.5mu gives 2.5/18 =
    // 0.1388...em. Didot points and ciceros scale by 1238/1157, with ciceros written in picas.
    // 32768sp is half of 65536sp per point.
    for (const auto& c : cases) {
        // The last argument names the constant that counts as the base. With haveBase, a
        // \baselineskip entity stays a bare multiple, 2; without it, the entity is converted to
        // em. Another constant is converted even when there is a base.
        const TMathMLSize size = TMathMLSize::FromTeXSize(c.size, c.haveBase, mcBaseLineHeight);
        // Increments are printed with their sign, as in +2em.
        EXPECT_EQ(size.ToMathML(size.ValueType == mvtIncrement), QLatin1String(c.text)) << c.text;
    }
}

TEST(EqFoundationsMathMLSize, SumsInOneUnitOrInEm)
{
    const struct
    {
        TMathMLSize first;
        TMathMLSize second;
        TMathMLSize sum;
    } cases[] = {
        {TMathMLSize::GetSize(1, mmuPoint), TMathMLSize::GetSize(1, mmuEm), TMathMLSize::GetSize(1.1, mmuEm)},
        {TMathMLSize::GetSize(2, mmuPoint), IncrementMathMLSize(3, mmuPoint),
         TMathMLSize::GetSize(5, mmuPoint)},
        {TMathMLSize::GetSize(1, mmuInch), TMathMLSize::GetSize(1, mmuPoint),
         TMathMLSize::GetSize(73, mmuPoint)},
        {TMathMLSize::GetSize(1, mmuNeg3MuSpace), TMathMLSize::GetSize(2, mmuEx),
         TMathMLSize::GetSize(-3.0 / 18 + 0.86, mmuEm)},
        {TMathMLSize::GetSize(1, mmuPoint), TMathMLSize::GetSize(50, mmuPercent),
         TMathMLSize::GetSize(0.1, mmuEm)},
    };
    // Sums stay in one unit where both parts convert to it, as 1in + 1pt = 73pt, and otherwise go
    // to em. 1pt + 1em = 1.1em implies 10pt per em, and -3mu + 2ex = -3/18 + 0.86em implies 0.43em
    // per ex. A 50% term adds nothing to 1pt. Every sum here is exact, even when a part is an
    // increment.
    for (const auto& c : cases) {
        const TMathMLSize sum = TMathMLSize::SumSizes(c.first, c.second);
        EXPECT_EQ(sum.SizeUnit, c.sum.SizeUnit);
        EXPECT_DOUBLE_EQ(sum.Value, c.sum.Value);
        EXPECT_EQ(sum.ValueType, mvtExact);
    }
}

TEST(EqFoundationsMathMLSize, ToTeXSizes)
{
    const TMathMLSize percent = IncrementMathMLSize(50, mmuPercent);
    const struct
    {
        TMathMLSize size;
        bool padded;
        bool haveBase;
        bool baseEm;
        TTeXSize expected;
    } cases[] = {
        {TMathMLSize::GetSize(3, mmuCentimeter), false, false, false, TTeXSize::GetSize(3, sdCentimeter)},
        {TMathMLSize::GetSize(3, mmuPixel), false, false, false, TTeXSize::GetSize(3, sdPixel)},
        {percent, true, true, true, TTeXSize::GetRelative(0.5, rsBase)},
        {percent, false, true, true, TTeXSize::GetEntity(0.5, mcAxisHeight)},
        {percent, false, false, true, TTeXSize::GetSize(0.5, sdEm)},
        {percent, false, false, false, TTeXSize::Empty()},
        {TMathMLSize::GetSize(2, mmuBaseSize), false, false, true, TTeXSize::GetSize(2, sdEm)},
        {TMathMLSize::GetSize(2, mmuDepth), false, false, false, TTeXSize::GetRelative(2, rsDepth)},
        {TMathMLSize::GetSize(50, mmuPWidth), false, false, false, TTeXSize::GetRelative(0.5, rsWidth)},
        {TMathMLSize::GetSize(1, mmuNeg2MuSpace), false, false, false, TTeXSize::GetSize(-2, sdMu)},
        {TMathMLSize::GetSize(2, mmu5MuSpace), false, false, false, TTeXSize::GetSize(10, sdMu)},
    };
    for (const auto& c : cases) {
        // The flags decide what a percentage becomes. Padded with a base gives a fraction of the
        // base. A base alone gives a multiple of the given constant, mcAxisHeight. baseEm alone
        // gives em, and none of them gives an empty size. Percent-of-width divides by 100, and
        // named mu spaces multiply, so 2 of the 5mu space gives 10mu.
        const TTeXSize size = c.size.ToTeXSize(c.padded, c.haveBase, c.baseEm, mcAxisHeight);
        EXPECT_TRUE(size.IsEqual(c.expected))
            << c.size.ToMathML(false).toStdString() << " -> " << size.ToLatex().toStdString();
        // The increment or exact type carries over unchanged.
        EXPECT_EQ(size.ValueType, c.size.ValueType);
    }
}

TEST(EqFoundationsMathMLSize, ToCustomSizes)
{
    const struct
    {
        TMathMLSize size;
        TMathSizeEx expected;
    } cases[] = {
        {TMathMLSize::GetSize(2, mmuMillimeter), {2, sdMillimeter}},
        {TMathMLSize::GetSize(2, mmuBaseSize), {2, sdEm}},
        {TMathMLSize::GetSize(150, mmuPercent), {1.5, sdEm}},
        {TMathMLSize::GetSize(3, mmuPHeight), {1, sdEm}},
        {TMathMLSize::GetSize(1, mmuNeg7MuSpace), {-7, sdMu}},
    };
    // Percentages become em fractions, with 150% giving 1.5em, and the base size unit becomes em.
    // 3 of the percent-of-height unit gives 1em.
    for (const auto& c : cases)
        EXPECT_TRUE(SameMathSizeEx(c.size.ToMathSizeEx(), c.expected))
            << c.size.ToMathML(false).toStdString();

    TMathMLSize fromCustom = IncrementMathMLSize(1, mmuEm);
    // FromSizeEx replaces value and unit, turning 9mu into 9/18 = 0.5em, and keeps the increment
    // type, hence the +.
    fromCustom.FromSizeEx(MathSizeEx(9, sdMu));
    EXPECT_EQ(fromCustom.ToMathML(true), QLatin1String("+0.5em"));
}

TEST(EqFoundationsMathMLSize, NamedSpacesOutsidePaddedLengthsOnly)
{
    // A named space of value 1 is the bare name only when not padded; padded output or any other
    // value puts the number in front.
    EXPECT_EQ(TMathMLSize::GetSize(1, mmu3MuSpace).ToMathML(false), QLatin1String("thinmathspace"));
    EXPECT_EQ(TMathMLSize::GetSize(1, mmu3MuSpace).ToMathML(true), QLatin1String("1thinmathspace"));
    EXPECT_EQ(TMathMLSize::GetSize(2, mmu3MuSpace).ToMathML(false), QLatin1String("2thinmathspace"));
    // The padded flag also decides whether an increment shows its +.
    EXPECT_EQ(IncrementMathMLSize(25, mmuPHeight).ToMathML(true), QLatin1String("+25%height"));
    EXPECT_EQ(IncrementMathMLSize(25, mmuPHeight).ToMathML(false), QLatin1String("25%height"));
}
