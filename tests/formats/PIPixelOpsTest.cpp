/*
 * Checks the low-level picture helpers: integer arithmetic, the screen cursor, and creating,
 * filling and keying pictures. It also covers the downsample, colour-to-alpha, blur, blend, paint,
 * resize and stretch passes. The local helpers read and write the raw 32-bit word of a pixel
 * through scanLine, so expectations compare exactly what is stored, alpha included, with no
 * conversion by QImage::pixel. PIPixel takes four channel values with alpha last.
 */
#include "formats/PIPixelOps.h"

#include "gfx/SystemColors.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage SolidPicture(int width, int height, quint32 pixel)
{
    QImage picture = NewPIPicture(width, height);
    picture.fill(pixel);
    return picture;
}

quint32 PixelAt(const QImage& picture, int x, int y)
{
    return reinterpret_cast<const quint32*>(picture.constScanLine(y))[x];
}

void SetPixelAt(QImage& picture, int x, int y, quint32 pixel)
{
    reinterpret_cast<quint32*>(picture.scanLine(y))[x] = pixel;
}

} // namespace

TEST(PIIntegerRoutinesTest, MulDivRoundsHalvesAwayFromZeroAndAnswersMinusOneWhenItCannot)
{
    struct Case
    {
        int a, b, c, expected;
    };
    // Halves round away from zero: 7 * 3 / 2 = 10.5 gives 11 and the negated case gives -11, while
    // 200 / 3 = 66.7 gives 67. A zero divisor gives -1, and so does 0x7FFFFFFF * 4 / 2, whose
    // quotient exceeds int.
    const Case cases[] = {
        {7, 3, 2, 11},   {-7, 3, 2, -11}, {7, -3, -2, 11},     {5, 5, 0, -1},
        {100, 1, 3, 33}, {100, 2, 3, 67}, {255, 99, 100, 252}, {0x7FFFFFFF, 4, 2, -1},
    };
    for (const Case& item : cases)
        EXPECT_EQ(IntMulDiv(item.a, item.b, item.c), item.expected)
            << item.a << " " << item.b << " " << item.c;
    EXPECT_EQ(IntMax(3, -4), 3);
    EXPECT_EQ(IntMin(3, -4), -4);
}

TEST(PIIntegerRoutinesTest, SwapScreenCursorShowsTheNewCursorAndAnswersTheOldOne)
{
    SetScreenCursor(crDefault);
    EXPECT_EQ(SwapScreenCursor(crHourGlass), crDefault);
    EXPECT_EQ(GetScreenCursor(), crHourGlass);
    EXPECT_EQ(SwapScreenCursor(crDefault), crHourGlass);
    EXPECT_EQ(GetScreenCursor(), crDefault);
}

TEST(PIPixelOpsTest, PicturesBeyondTheLimitsAreRefusedAsNullPictures)
{
    EXPECT_FALSE(NewPIPicture(16384, 1).isNull());
    EXPECT_TRUE(NewPIPicture(16385, 1).isNull());
    EXPECT_TRUE(NewPIPicture(16384, 16384).isNull());
    EXPECT_TRUE(NewPIPicture(0, 5).isNull());
    const QImage fresh = NewPIPicture(2, 2);
    EXPECT_EQ(fresh.format(), QImage::Format_ARGB32);
    EXPECT_EQ(PixelAt(fresh, 1, 1), 0u);
}

TEST(PIPixelOpsTest, FillUsesAlphaZeroAndResolvesSystemColours)
{
    QImage picture = NewPIPicture(2, 1);
    FillPIPicture(picture, 0x00336699);
    // The input's low byte 0x99 moves to bits 16 to 23 and its third byte 0x33 to the low byte, so
    // the outer two colour bytes trade places, and alpha is 0.
    EXPECT_EQ(PixelAt(picture, 0, 0), 0x00996633u);
    FillPIPicture(picture, qint32(0x80000000 | gfx::COLOR_WINDOWTEXT));
    EXPECT_EQ(PixelAt(picture, 1, 0), PIPixelOf(gfx::systemColor(gfx::COLOR_WINDOWTEXT)));
    SetAlphaChannel(picture, 200);
    EXPECT_EQ(PIAlpha(PixelAt(picture, 0, 0)), 200);
}

TEST(PIPixelOpsTest, KeyMaskMarksEveryChannelDifferenceBeyondTheTolerance)
{
    QImage picture = NewPIPicture(3, 1);
    SetPixelAt(picture, 0, 0, PIPixel(0, 0, 0, 77));
    SetPixelAt(picture, 1, 0, PIPixel(0, 0, 1, 0));
    SetPixelAt(picture, 2, 0, PIPixel(3, 0, 0, 0));
    // With key 0 and tolerance 0, only an exact colour match becomes opaque black, and pixel 0's
    // alpha of 77 is ignored. A difference of 1 in one channel already gives transparent white.
    const QImage exact = MakeKeyMask(picture, 0);
    EXPECT_EQ(PixelAt(exact, 0, 0), 0xFF000000u);
    EXPECT_EQ(PixelAt(exact, 1, 0), 0x00FFFFFFu);
    EXPECT_EQ(PixelAt(exact, 2, 0), 0x00FFFFFFu);
    const QImage tolerant = MakeKeyMask(picture, 0, 2);
    EXPECT_EQ(PixelAt(tolerant, 1, 0), 0xFF000000u);
    EXPECT_EQ(PixelAt(tolerant, 2, 0), 0x00FFFFFFu);
}

TEST(PIPixelOpsTest, DownsampleAveragesBlocksCountedFromTheBottomAndLetsTransparentSamplesShowThePicture)
{
    // A 2 x 2 picture from a 4 x 5 work picture: the work's top row lies above every block.
    QImage work = SolidPicture(4, 5, PIPixel(200, 0, 0, 255));
    for (int x = 0; x < 4; ++x)
        SetPixelAt(work, x, 0, PIPixel(0, 0, 255, 255));
    SetPixelAt(work, 2, 3, PIPixel(0, 0, 0, 0));
    SetPixelAt(work, 3, 3, PIPixel(0, 0, 0, 0));
    QImage picture = SolidPicture(2, 2, PIPixel(0, 100, 0, 0));

    // Blocks are counted from the bottom, so work rows 1 and 2 feed picture row 0 and rows 3 and 4
    // feed row 1. In the lower right block, two samples are transparent and show the picture's (0,
    // 100, 0) instead: red (200 + 200) / 4 = 100, green (100 + 100) / 4 = 50, and alpha (255 +
    // 255) / 4 = 127.
    DownsampleInto(work, picture, 2);

    EXPECT_EQ(PixelAt(picture, 0, 0), PIPixel(200, 0, 0, 255));
    EXPECT_EQ(PixelAt(picture, 1, 0), PIPixel(200, 0, 0, 255));
    EXPECT_EQ(PixelAt(picture, 1, 1), PIPixel(100, 50, 0, 127));
}

TEST(PIPixelOpsTest, TextColourToAlphaTurnsTheKeyTransparentAndDistanceIntoAlpha)
{
    QImage work = NewPIPicture(3, 1);
    SetPixelAt(work, 0, 0, PIPixel(255, 255, 255, 0));
    SetPixelAt(work, 1, 0, PIPixel(0, 0, 0, 0));
    SetPixelAt(work, 2, 0, PIPixel(90, 90, 90, 0));
    // Every pixel takes colour 0x0000FF as PIPixel red 255. The white key becomes alpha 0, black
    // ends at 255 - 85 = 170, and grey 90 ends at 255 - 345 / 3 = 140.
    TextColorToAlpha(work, 0x00FFFFFF, 0x000000FF);
    EXPECT_EQ(PixelAt(work, 0, 0), PIPixel(255, 0, 0, 0));
    EXPECT_EQ(PixelAt(work, 1, 0), PIPixel(255, 0, 0, 255 - 255 / 3));
    EXPECT_EQ(PixelAt(work, 2, 0), PIPixel(255, 0, 0, 255 - (165 + 90 + 90) / 3));
}

TEST(PIPixelOpsTest, BlurWorksInPlaceFromTheBottomRowUpAndKeepsAlpha)
{
    // One bright pixel in the bottom row spreads to the row above it through the blurred row.
    QImage picture = SolidPicture(1, 3, PIPixel(0, 0, 0, 9));
    SetPixelAt(picture, 0, 2, PIPixel(0, 0, 160, 9));
    // Rows are blurred in place from the bottom, so each row mixes with the already blurred row
    // below: 160 becomes 80, then 40, then 20, while alpha 9 stays.
    BlurPIPicture(picture, 1);
    EXPECT_EQ(PixelAt(picture, 0, 2), PIPixel(0, 0, 80, 9));
    EXPECT_EQ(PixelAt(picture, 0, 1), PIPixel(0, 0, 40, 9));
    EXPECT_EQ(PixelAt(picture, 0, 0), PIPixel(0, 0, 20, 9));
}

TEST(PIPixelOpsTest, BlendsCopyOrMixByAlphaAndClipToBothPictures)
{
    QImage source = NewPIPicture(3, 1);
    SetPixelAt(source, 0, 0, PIPixel(255, 0, 0, 255));
    SetPixelAt(source, 1, 0, PIPixel(255, 0, 0, 128));
    SetPixelAt(source, 2, 0, PIPixel(255, 0, 0, 0));
    const quint32 ground = PIPixel(0, 0, 100, 40);

    QImage blended = SolidPicture(4, 2, ground);
    AlphaBlendAt(blended, source, 1, 1);
    EXPECT_EQ(PixelAt(blended, 0, 1), ground);
    EXPECT_EQ(PixelAt(blended, 1, 1), PIPixel(255, 0, 0, 255));
    // Alpha 128 weighs the source by 128 / 256 and the ground by 127 / 256, which gives red 127
    // and blue 49; the ground's alpha 40 stays.
    EXPECT_EQ(PixelAt(blended, 2, 1), PIPixel((255 * 128) >> 8, 0, (100 * 127) >> 8, 40));
    EXPECT_EQ(PixelAt(blended, 3, 1), ground);
    EXPECT_EQ(PixelAt(blended, 1, 0), ground);

    QImage copied = SolidPicture(2, 1, ground);
    // At x = -1 the first source column is clipped off. The other two words are copied as they
    // are, alpha 0 included, with no blending.
    CopyPictureAt(copied, source, -1, 0);
    EXPECT_EQ(PixelAt(copied, 0, 0), PIPixel(255, 0, 0, 128));
    EXPECT_EQ(PixelAt(copied, 1, 0), PIPixel(255, 0, 0, 0));
}

TEST(PIPixelOpsTest, PaintingChangesColoursOnly)
{
    QImage picture = SolidPicture(4, 4, PIPixel(0, 0, 0, 30));
    PaintColorsOnly(picture,
                    [](QPainter& painter) { painter.fillRect(QRect(0, 0, 2, 4), QColor(10, 20, 30)); });
    EXPECT_EQ(PixelAt(picture, 1, 2), PIPixel(10, 20, 30, 30));
    EXPECT_EQ(PixelAt(picture, 2, 2), PIPixel(0, 0, 0, 30));
}

TEST(PIPixelOpsTest, ResizeAndStretchKeepTheTargetInside)
{
    QImage source = NewPIPicture(2, 1);
    SetPixelAt(source, 0, 0, PIPixel(0, 0, 0, 255));
    SetPixelAt(source, 1, 0, PIPixel(200, 0, 0, 255));

    QImage resized = SolidPicture(4, 1, PIPixel(0, 0, 0, 7));
    // Resizing 2 pixels to 4 gives colours 0, 50 and 200 at columns 0, 1 and 3; the target's alpha
    // 7 stays and the source's 255 is not taken.
    ResizePIPicture(source, resized);
    EXPECT_EQ(PixelAt(resized, 0, 0), PIPixel(0, 0, 0, 7));
    EXPECT_EQ(PixelAt(resized, 1, 0), PIPixel(50, 0, 0, 7));
    EXPECT_EQ(PixelAt(resized, 3, 0), PIPixel(200, 0, 0, 7));

    QImage stretched = NewPIPicture(4, 2);
    // The target rectangle starts at 2, 1 and runs past the picture, so only columns 2 and 3 of
    // row 1 are written. They take the first source pixel, alpha 255 included, and the rest stays
    // zero.
    StretchPIPicture(source, source.rect(), stretched, QRect(2, 1, 4, 3));
    EXPECT_EQ(PixelAt(stretched, 1, 1), 0u);
    EXPECT_EQ(PixelAt(stretched, 3, 1), PIPixel(0, 0, 0, 255));
    EXPECT_EQ(PixelAt(stretched, 3, 0), 0u);
}
