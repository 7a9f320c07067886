/*
 * Checks AddImageStrip, which cuts a strip into cells of the list's size and makes transparent
 * either pixels matching a cell's bottom-left colour or those a mask glyph marks. It also checks
 * RescaleImageListToDPI, which resizes the list and its images to a new resolution.
 */
#include "gfx/QZImageListUtils.h"

#include <gtest/gtest.h>

TEST(QZImageListUtils, StripCellsAreAddedAndThePartialCellDropped)
{
    QImage strip(40, 16, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 255));
    strip.setPixel(5, 5, qRgb(10, 20, 30));
    TCustomImageList list(16, 16);
    // 40 columns hold two full 16-pixel cells, and the last 8 columns are dropped.
    AddImageStrip(list, strip);
    ASSERT_EQ(list.Count(), 2);
    // An opaque strip is transparent where a cell has its bottom-left colour.
    EXPECT_EQ(qAlpha(list.Image(0).pixel(0, 0)), 0);
    EXPECT_EQ(list.Image(0).pixel(5, 5), qRgb(10, 20, 30));
}

TEST(QZImageListUtils, MaskGlyphMarksTheTransparentPixels)
{
    QImage strip(16, 16, QImage::Format_RGB32);
    strip.fill(Qt::red);
    QImage mask(16, 16, QImage::Format_RGB32);
    mask.fill(Qt::black);
    mask.setPixel(1, 1, qRgb(255, 255, 255));
    TCustomImageList list(16, 16);
    // White mask pixels turn transparent, and all other pixels keep their colour opaque.
    AddImageStrip(list, strip, &mask);
    EXPECT_EQ(qAlpha(list.Image(0).pixel(1, 1)), 0);
    EXPECT_EQ(list.Image(0).pixel(0, 0), qRgb(255, 0, 0));
}

TEST(QZImageListUtils, RescalingToAnotherResolutionScalesTheImages)
{
    TCustomImageList list(16, 16);
    list.Add(QImage(16, 16, QImage::Format_ARGB32));
    // 16 × 144 / 96 = 24, for the cell size and the stored image alike.
    RescaleImageListToDPI(list, 144);
    EXPECT_EQ(list.Width(), 24);
    EXPECT_EQ(list.Height(), 24);
    EXPECT_EQ(list.SourceDPI(), 144);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Image(0).size(), QSize(24, 24));
    // The list already records 144, so a second call leaves it at 24 instead of scaling to 36.
    RescaleImageListToDPI(list, 144);
    EXPECT_EQ(list.Width(), 24);
}
