/*
 * Checks the pixel helpers on small images whose pixels all differ, so colour byte order and row
 * order show in the results. GetBitmapPixelColor returns one colour with red in the low byte.
 * ReadBitmapPixels and WriteBitmapPixels copy every pixel top-down or bottom-up. SetBitmapAlpha
 * replaces the alpha of each pixel.
 */
#include "gfx/BitmapPixels.h"

#include <gtest/gtest.h>

namespace {

// Two rows: top red and green, bottom blue and half-transparent white.
QImage twoByTwo()
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 255, 0, 255));
    image.setPixel(0, 1, qRgba(0, 0, 255, 255));
    image.setPixel(1, 1, qRgba(255, 255, 255, 128));
    return image;
}

} // namespace

TEST(BitmapPixels, PixelColourHasRedInTheLowByte)
{
    QImage image(3, 1, QImage::Format_RGB888);
    image.setPixel(1, 0, qRgb(0x11, 0x22, 0x33));
    // Qt stores this pixel as 0xFF112233. The helper reverses the three colour bytes and keeps
    // alpha on top: 0xFF, then blue 0x33, green 0x22 and red 0x11 in the low byte.
    EXPECT_EQ(GetBitmapPixelColor(image, 1, 0), 0xFF332211u);
    // Reading a pixel leaves the RGB888 image converted to ARGB32, so the helper changes the image
    // it is given.
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    // Column 3 is one past the width of 3, and a null image has no pixels; both give 0 rather than
    // failing.
    EXPECT_EQ(GetBitmapPixelColor(image, 3, 0), 0u);
    QImage none;
    EXPECT_EQ(GetBitmapPixelColor(none, 0, 0), 0u);
}

TEST(BitmapPixels, RowsReadAndWriteTopDownOrBottomUp)
{
    const QImage image = twoByTwo();
    TRGBColors pixels;
    ASSERT_TRUE(ReadBitmapPixels(image, pixels, true));
    // Unlike GetBitmapPixelColor, the list keeps Qt's order with red in bits 16 to 23. The
    // half-transparent white keeps its 0x80 alpha because ARGB32 is not premultiplied.
    EXPECT_EQ(pixels, (TRGBColors{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80FFFFFFu}));
    ASSERT_TRUE(ReadBitmapPixels(image, pixels, false));
    EXPECT_EQ(pixels, (TRGBColors{0xFF0000FFu, 0x80FFFFFFu, 0xFFFF0000u, 0xFF00FF00u}));

    QImage written(2, 2, QImage::Format_RGB32);
    // Writing the bottom-up list with false flips the rows back. Equality with the ARGB32 fixture
    // also needs the 0x80 alpha to survive in the RGB32 target.
    ASSERT_TRUE(WriteBitmapPixels(written, pixels, false));
    EXPECT_EQ(written, image);
}

TEST(BitmapPixels, WritingRefusesAnEmptyBitmapOrTooFewPixels)
{
    QImage image = twoByTwo();
    // Three values for four pixels is refused, and the image must come back unchanged.
    EXPECT_FALSE(WriteBitmapPixels(image, TRGBColors{0u, 0u, 0u}, true));
    EXPECT_EQ(image, twoByTwo());
    QImage empty;
    TRGBColors pixels;
    EXPECT_FALSE(ReadBitmapPixels(empty, pixels, true));
    EXPECT_FALSE(WriteBitmapPixels(empty, pixels, true));
}

TEST(BitmapPixels, AlphaIsSetOnEveryPixelKeepingItsColour)
{
    QImage image = twoByTwo();
    SetBitmapAlpha(image, 0x40);
    TRGBColors pixels;
    ASSERT_TRUE(ReadBitmapPixels(image, pixels, true));
    // Each alpha becomes 0x40 while red, green and blue stay as they were, even the white that had
    // alpha 0x80.
    EXPECT_EQ(pixels, (TRGBColors{0x40FF0000u, 0x4000FF00u, 0x400000FFu, 0x40FFFFFFu}));
}
