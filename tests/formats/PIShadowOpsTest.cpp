/*
 * Checks that PaintShadow shades the parent at the object's position plus the shadow shift,
 * weighting the shadow colour by the object's alpha and the intensity. An undithered shadow, last
 * value 0, covers exactly the shifted outline; a dithered one, last value 2, spreads around it and
 * is clipped to the parent.
 */
#include "formats/PIShadowOps.h"

#include "formats/PIPixelOps.h"

#include <gtest/gtest.h>

namespace {

const quint32 whiteGround = PIPixel(255, 255, 255, 255);

QImage OpaqueObject(int width, int height)
{
    QImage picture = NewPIPicture(width, height);
    picture.fill(PIPixel(0, 0, 255, 255));
    return picture;
}

quint32 ShadowedPixel(const QImage& parent, int x, int y)
{
    return reinterpret_cast<const quint32*>(parent.constScanLine(y))[x];
}

} // namespace

TEST(PIShadowOpsTest, AnUnditheredShadowMixesTheColourByAlphaAndIntensityAtTheShift)
{
    struct Case
    {
        int intensity;
        int channel;
    };
    // 101 % of 255 is 258, which wraps to 2.
    const Case cases[] = {{50, (255 * 127) >> 8}, {100, 0}, {101, (255 * 253) >> 8}, {0, 255}};
    for (const Case& item : cases) {
        QImage parent = NewPIPicture(6, 6);
        parent.fill(whiteGround);
        // The 2 by 2 object at 1, 1, shifted by 1, 2, shades columns 2 to 3 and rows 3 to 4; pixel
        // 1, 1 is covered by the object but not the shadow, so it stays white.
        PaintShadow(OpaqueObject(2, 2), parent, 1, 1, TPIShadowValues{QPoint(1, 2), 0, item.intensity, 0});
        const quint32 shaded = PIPixel(item.channel, item.channel, item.channel, 255);
        EXPECT_EQ(ShadowedPixel(parent, 2, 3), shaded) << item.intensity;
        EXPECT_EQ(ShadowedPixel(parent, 3, 4), shaded) << item.intensity;
        EXPECT_EQ(ShadowedPixel(parent, 1, 1), whiteGround) << item.intensity;
        EXPECT_EQ(ShadowedPixel(parent, 4, 4), whiteGround) << item.intensity;
    }
}

TEST(PIShadowOpsTest, ADitheredShadowSpreadsAroundTheObjectAndIsClippedToTheParent)
{
    QImage parent = NewPIPicture(60, 60);
    parent.fill(whiteGround);
    PaintShadow(OpaqueObject(20, 20), parent, 20, 20, TPIShadowValues{QPoint(3, 3), 0x0000FF, 50, 2});
    const quint32 centre = ShadowedPixel(parent, 33, 33);
    EXPECT_EQ(PIRed(centre), (255 * 255) >> 8);
    EXPECT_LT(PIGreen(centre), 160);
    EXPECT_EQ(PIAlpha(centre), 255);
    EXPECT_LT(PIGreen(ShadowedPixel(parent, 22, 33)), 255);
    EXPECT_EQ(ShadowedPixel(parent, 5, 5), whiteGround);

    QImage corner = NewPIPicture(10, 10);
    corner.fill(whiteGround);
    // The object starts at -15, -15, so most of its shadow falls outside the 10 by 10 parent, yet
    // the part that reaches 0, 0 is still painted.
    PaintShadow(OpaqueObject(20, 20), corner, -15, -15, TPIShadowValues{QPoint(3, 3), 0, 50, 2});
    EXPECT_LT(PIGreen(ShadowedPixel(corner, 0, 0)), 255);
}
