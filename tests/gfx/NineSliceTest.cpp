/*
 * Checks nine-slice drawing: the picture is split by margins of 3 left, 9 top, 3 right and 2
 * bottom. In the 11×20 source that gives columns 0-2, 3-7 and 8-10 and rows 0-8, 9-17 and 18-19.
 * Corners are copied at their own size to the matching corners of the destination, edges stretch
 * along one axis and the middle cell along both. Cells that end up with no width or height are
 * skipped.
 */
#include "gfx/NineSlice.h"
#include "gfx/TQZGDIPPicture.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// 11 × 20 pixels in nine single-colour cells that match the skin margins (3, 9, 3, 2).
TQZGDIPPicture nineCells()
{
    return TQZGDIPPicture(QImage(QStringLiteral(LINGROVE_TEST_DATA "/gfx/nineslice_9cell.png")));
}

QImage drawnInto(const TQZGDIPPicture& picture, int width, int height)
{
    QImage canvas(width, height, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    DrawGDIPPicture(painter, canvas.rect(), &picture);
    painter.end();
    return canvas;
}

} // namespace

TEST(NineSlice, CornersKeepTheirColoursWhenStretched)
{
    const TQZGDIPPicture picture = nineCells();
    ASSERT_FALSE(picture.Empty());
    const QImage& source = picture.Image();
    const QImage canvas = drawnInto(picture, 100, 40);
    EXPECT_EQ(canvas.pixel(0, 0), source.pixel(0, 0));
    // At 100×40 each corner of the destination shows the colour of the matching source corner.
    EXPECT_EQ(canvas.pixel(99, 0), source.pixel(10, 0));
    EXPECT_EQ(canvas.pixel(0, 39), source.pixel(0, 19));
    EXPECT_EQ(canvas.pixel(99, 39), source.pixel(10, 19));
    // (2, 8) is inside the unscaled 3×9 top-left corner, so it is copied to the same place.
    EXPECT_EQ(canvas.pixel(2, 8), source.pixel(2, 8));
    // The middle cell fills the middle.
    EXPECT_EQ(canvas.pixel(50, 20), source.pixel(5, 12));
}

TEST(NineSlice, DestinationSmallerThanTheMarginsDrawsOnlyNonEmptyCells)
{
    const TQZGDIPPicture picture = nineCells();
    const QImage& source = picture.Image();
    // At width 4 the left margin takes 3 columns and leaves 1 for the right corner. The whole
    // height of 4 goes to the 9-row top margin, leaving the middle and bottom rows empty.
    const QImage canvas = drawnInto(picture, 4, 4);
    // Only the top row of cells survives: the top-left cell three pixels wide, the top-right one.
    EXPECT_EQ(canvas.pixel(0, 3), source.pixel(0, 0));
    EXPECT_EQ(canvas.pixel(2, 0), source.pixel(0, 0));
    EXPECT_EQ(canvas.pixel(3, 0), source.pixel(10, 0));
}

TEST(NineSlice, EmptyOrMissingPictureDrawsNothing)
{
    QImage canvas(10, 10, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    const TQZGDIPPicture empty;
    DrawGDIPPicture(painter, canvas.rect(), &empty);
    DrawGDIPPicture(painter, canvas.rect(), nullptr);
    DrawGDIPPictureSliced(painter, canvas.rect(), QImage(), QRect(0, 0, 4, 4), QMargins(1, 1, 1, 1));
    painter.end();
    // An empty picture, a null picture and a null image with explicit slices must all leave the
    // canvas transparent.
    EXPECT_EQ(canvas.pixel(5, 5), qRgba(0, 0, 0, 0));
}
