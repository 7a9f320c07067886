/*
 * Tests three pieces of process-wide state: the global unit used by PixelsToUnits and
 * UnitsToPixels, the resolver behind ColorToRGB for system colours, and the symbol font list that
 * IsSymbolFont checks. Each test sets the state it needs and restores the default: TearDown resets
 * the units, and the colour and font tests reset their own settings inline.
 */
#include "richtext/model/RVUnits.h"
#include "richtext/model/RVColor.h"
#include "richtext/model/RVSymbolFonts.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

class RVUnitsTest : public ::testing::Test
{
protected:
    void TearDown() override { SetGlobalUnits(rvuPixels); }
};

TEST_F(RVUnitsTest, PixelsAreTheInitialUnitAndConvertUnchanged)
{
    EXPECT_EQ(GlobalUnits(), rvuPixels);
    EXPECT_EQ(PixelsToUnits(12), 12);
    EXPECT_EQ(UnitsToPixels(187), 187);
}

// One twip is 1/1440 inch, so at 96 pixels per inch a pixel is 15 twips. Going back rounds to the
// nearest pixel: 7/15 ≈ 0.47 gives 0, 8/15 ≈ 0.53 gives 1, 187 gives 12, 188 gives 13, and
// negatives mirror this.
TEST_F(RVUnitsTest, TwipsAreFifteenPerPixelAndRoundBack)
{
    SetGlobalUnits(rvuTwips);
    const struct
    {
        int Units;
        int Pixels;
    } back[] = {{180, 12}, {6000, 400}, {7, 0}, {8, 1}, {187, 12}, {188, 13}, {-8, -1}, {-7, 0}};
    EXPECT_EQ(PixelsToUnits(12), 180);   // a 12-pixel line height
    EXPECT_EQ(PixelsToUnits(400), 6000); // a 400-pixel table width
    EXPECT_EQ(PixelsToUnits(-50), -750);
    for (const auto& c : back)
        EXPECT_EQ(UnitsToPixels(c.Units), c.Pixels) << c.Units;
}

TEST(RVColorTest, SystemColoursResolveThroughTheInstalledTable)
{
    EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
    EXPECT_EQ(ColorToRGB(TColor(0x80000005)), clWhite);
    EXPECT_EQ(ColorToRGB(RGBColor(1, 2, 3)), RGBColor(1, 2, 3));

    // A resolver receives a system colour's index. clWindowText comes out as RGBColor(8, 0, 0),
    // which shows its index is 8. Passing nullptr returns to the built-in table.
    SetSystemColorResolver([](int index) { return RGBColor(index, 0, 0); });
    EXPECT_EQ(ColorToRGB(clWindowText), RGBColor(8, 0, 0));
    SetSystemColorResolver(nullptr);
    EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
}

TEST(RVSymbolFontsTest, InstalledListAndTheKnownSymbolFontsDecideIgnoringCase)
{
    SetSymbolFontList({"OpenSymbol"});
    EXPECT_TRUE(IsSymbolFont("opensymbol"));
    EXPECT_FALSE(IsSymbolFont("Arial"));
    SetSymbolFontList({});
    EXPECT_FALSE(IsSymbolFont("OpenSymbol"));
    // Besides the installed list, a fixed set of known symbol fonts is recognised in any case. A
    // name outside that set, such as "Wingdings 4", is not.
    for (const char* known : {"symbol", "Wingdings", "WINGDINGS 2", "Wingdings 3", "Webdings", "Marlett"})
        EXPECT_TRUE(IsSymbolFont(known)) << known;
    EXPECT_FALSE(IsSymbolFont("Wingdings 4"));
}

} // namespace
