/*
 * Checks the global screen resolution: the size classes drawn from it, rounding when design sizes
 * are scaled to it and back, and change links that hear only real changes. The fixture puts the
 * resolution back to 96 because other tests read it.
 */
#include "gfx/ScreenDPI.h"

#include <gtest/gtest.h>

namespace {

class ScreenDPI : public ::testing::Test
{
protected:
    void TearDown() override { SetScreenPixelsPerInch(96); }
};

} // namespace

TEST_F(ScreenDPI, SizeClassesFollowTheScreenResolution)
{
    // The general size class reaches 2 at 170 pixels per inch, but the image-list class waits
    // until 192, so 170 to 191 differ.
    const struct
    {
        int pixelsPerInch;
        int sizeClass;
        int imageListClass;
    } cases[] = {
        {96, 0, 0},  {143, 0, 0}, {144, 1, 1}, {168, 1, 1}, {169, 1, 1},
        {170, 2, 1}, {180, 2, 1}, {191, 2, 1}, {192, 2, 2}, {240, 2, 2},
    };
    for (const auto& c : cases) {
        SetScreenPixelsPerInch(c.pixelsPerInch);
        EXPECT_EQ(DPISizeClass(), c.sizeClass) << c.pixelsPerInch;
        EXPECT_EQ(DPIImageListClass(), c.imageListClass) << c.pixelsPerInch;
    }
}

TEST_F(ScreenDPI, DesignSizesScaleToTheNearestPixel)
{
    EXPECT_EQ(ScaleToScreenDPI(16), 16);
    SetScreenPixelsPerInch(144);
    EXPECT_EQ(ScaleToScreenDPI(16), 24);
    EXPECT_EQ(ScaleFromScreenDPI(24), 16);
    // Scaling rounds halves up: 5 × 1.5 = 7.5 gives 8, 385 × 1.5 = 577.5 gives 578, and 41 × 2.5 =
    // 102.5 gives 103.
    EXPECT_EQ(ScaleToScreenDPI(5), 8);
    EXPECT_EQ(ScaleToScreenDPI(385), 578);
    SetScreenPixelsPerInch(240);
    EXPECT_EQ(ScaleToScreenDPI(41), 103);
}

TEST_F(ScreenDPI, ChangeLinksHearOfChangesWhileTheyLive)
{
    std::vector<int> heard;
    {
        TScreenDPIChangeLink link([&](int pixelsPerInch) { heard.push_back(pixelsPerInch); });
        SetScreenPixelsPerInch(144);
        // Setting the value it already has does not notify, so 144 is heard once.
        SetScreenPixelsPerInch(144);
        SetScreenPixelsPerInch(96);
    }
    // The link has been destroyed by now, so 192 is not heard.
    SetScreenPixelsPerInch(192);
    EXPECT_EQ(heard, (std::vector<int>{144, 96}));
}
