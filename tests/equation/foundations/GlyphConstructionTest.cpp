#include "equation/foundations/MathFontFace.h"
#include "equation/foundations/MathTable.h"
#include "tests/equation/foundations/MathFontTestFonts.h"

#include <gtest/gtest.h>

using namespace eqfonttest;

namespace {

// The synthetic font has 1000 units per em, so at 1000 pixels per em design units are
// pixels; its minimum connector overlap is 10.
class EqFontsConstruction : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto face = TMathFontFace::Open(SyntheticFont("mathtest.ttf"));
        ASSERT_TRUE(face);
        ASSERT_TRUE(table.FillTable(*face));
    }

    TGlyphConstruction WithVariants(std::initializer_list<quint16> AAdvances)
    {
        TGlyphConstruction c(&table);
        quint16 glyph = 100;
        for (quint16 a : AAdvances)
            c.AddVariant(a, glyph++);
        return c;
    }

    TMathTable table;
};

} // namespace

TEST_F(EqFontsConstruction, PicksTheVariantForASize)
{
    const struct
    {
        std::initializer_list<quint16> advances;
        int request;
        quint16 glyph;
        bool needAssembly;
        int realSize;
    } cases[] = {
        // Threshold 12: 10 is near, 12 and 20 reach it.
        {{10, 12, 20}, 11, 100, false, 10},
        // Threshold 11: nothing near, the smallest large one.
        {{14, 20}, 10, 100, false, 14},
        // Nothing reaches 110 %: the nearest, and an assembly is needed.
        {{10, 12}, 30, 101, true, 12},
        {{}, 10, 0, true, 0},
    };
    for (const auto& c : cases) {
        const auto construction = WithVariants(c.advances);
        bool needAssembly = false;
        int realSize = -1;
        EXPECT_EQ(construction.GetGlyphBySize(c.request, 1000, needAssembly, realSize), c.glyph) << c.request;
        EXPECT_EQ(needAssembly, c.needAssembly) << c.request;
        EXPECT_EQ(realSize, c.realSize) << c.request;
    }
}

TEST_F(EqFontsConstruction, MinimumSizesAndDuplicateAdvances)
{
    auto c = WithVariants({1000, 1500});
    EXPECT_EQ(c.GetMinGlyph(1000), 101);
    EXPECT_EQ(c.GetMinGlyph(999), 100);
    EXPECT_EQ(c.GetMinGlyph(1500), 0);
    bool needAssembly = false;
    int realSize = 0;
    EXPECT_EQ(c.GetGlyphByMinSize(1200, 1000, needAssembly, realSize), 101);
    EXPECT_FALSE(needAssembly);
    EXPECT_EQ(realSize, 1500);
    EXPECT_EQ(c.GetGlyphByMinSize(1600, 1000, needAssembly, realSize), 0);
    EXPECT_TRUE(needAssembly);
    EXPECT_EQ(realSize, 0);
    // A later variant of the same advance replaces the earlier one.
    c.AddVariant(1000, 7);
    EXPECT_EQ(c.GetMinGlyph(0), 7);
    EXPECT_EQ(c.Variants().size(), 2u);
}

TEST_F(EqFontsConstruction, DistributesOverlapsOverTheJoints)
{
    auto assembly = [&](quint16 AMiddleEnd) {
        TGlyphConstruction c(&table);
        c.AddAssemblyPart({1, 0, 50, 600, false});
        c.AddAssemblyPart({2, 50, AMiddleEnd, 500, false});
        c.AddAssemblyPart({3, AMiddleEnd, 0, 600, false});
        return c;
    };
    std::vector<TGlyphAssemblyPosition> positions;
    int real = 0;
    // Joints of 50 and 200, 120 to lose: 60 each at first; the first joint stops at 50,
    // the second takes the other 70.
    assembly(200).GetAssembly(1580, real, positions);
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_EQ(positions[1].Offset, 550);
    EXPECT_EQ(positions[2].Offset, 980);
    EXPECT_EQ(real, 1580);
    // Joints of 50 and 50 cannot lose 120: both take their largest overlap.
    assembly(50).GetAssembly(1580, real, positions);
    EXPECT_EQ(real, 1700 - 100);
    EXPECT_EQ(positions[2].Offset, 1000);
}

TEST_F(EqFontsConstruction, GrowsWithExtendersAndStopsAtTheLimits)
{
    TGlyphConstruction c(&table);
    c.AddAssemblyPart({1, 0, 50, 600, false});
    c.AddAssemblyPart({2, 50, 50, 500, true});
    c.AddAssemblyPart({3, 50, 0, 600, false});
    std::vector<TGlyphAssemblyPosition> positions;
    int real = 0;
    c.GetAssembly(2500, real, positions);
    ASSERT_EQ(positions.size(), 5u);
    EXPECT_EQ(positions[1].Glyph, 2);
    EXPECT_EQ(positions[3].Glyph, 2);
    EXPECT_EQ(positions[4].Glyph, 3);
    EXPECT_EQ(real, 2500);

    // A huge request ends at the part limit.
    c.GetAssembly(20000000, real, positions);
    EXPECT_LE(positions.size(), size_t(TGlyphConstruction::MaxAssemblyParts));
    EXPECT_GT(positions.size(), 900u);

    // The font's assembly without extender ends at once with its two parts.
    HbFile hb{SyntheticFont("mathtest.ttf")};
    const auto& plain = table.Variants().VertGlyphConstruction.value(quint16(hb.Glyph("B")));
    ASSERT_TRUE(plain.CanAssembly());
    plain.GetAssembly(1000000, real, positions);
    EXPECT_EQ(positions.size(), 2u);
    EXPECT_EQ(real, 1190);

    // An extender that gains nothing over the minimum overlap stops the growth too.
    TGlyphConstruction flat(&table);
    flat.AddAssemblyPart({1, 0, 10, 600, false});
    flat.AddAssemblyPart({2, 10, 10, 10, true});
    flat.GetAssembly(5000, real, positions);
    EXPECT_LE(positions.size(), 2u);

    // Without parts nothing is laid out and the size stays.
    real = 42;
    TGlyphConstruction(&table).GetAssembly(100, real, positions);
    EXPECT_TRUE(positions.empty());
    EXPECT_EQ(real, 42);
}
