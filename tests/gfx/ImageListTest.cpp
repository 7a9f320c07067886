/*
 * Checks TCustomImageList: a PNG strip cut into 16×16 cells, drawing scaled from the list's own
 * resolution to the screen's, the drawing styles and image types, and change links. The screen
 * resolution set by SetScreenPixelsPerInch is global, so the fixture puts it back to 96 after each
 * test. drawnForScreen draws at (5, 5) on a transparent 40×40 canvas, so coveredRect measures the
 * drawn size.
 */
#include "gfx/ImageListForScreen.h"
#include "gfx/ScreenDPI.h"
#include "gfx/TCustomImageList.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Two 16×16 images made for 96 pixels per inch: an opaque red square and a blue disc.
TCustomImageList list16()
{
    TCustomImageList list(16, 16);
    // AddImages cuts the strip into cells of the list's 16×16 size, one image per cell.
    list.AddImages(QImage(QStringLiteral(LINGROVE_TEST_DATA "/gfx/list16.png")));
    return list;
}

QImage transparentCanvas(int size)
{
    // The canvas starts fully transparent so that only drawn pixels count as covered.
    QImage canvas(size, size, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    return canvas;
}

// The smallest rectangle around every pixel that is not fully transparent.
QRect coveredRect(const QImage& canvas)
{
    QRect covered;
    for (int row = 0; row < canvas.height(); ++row) {
        for (int column = 0; column < canvas.width(); ++column) {
            // Any alpha above zero counts, so faint edge pixels widen the box as much as opaque
            // ones.
            if (qAlpha(canvas.pixel(column, row)) > 0)
                covered |= QRect(column, row, 1, 1);
        }
    }
    return covered;
}

class ImageList : public ::testing::Test
{
protected:
    void TearDown() override { SetScreenPixelsPerInch(96); }

    static QImage drawnForScreen(const TCustomImageList& list, int index, bool enabled = true)
    {
        QImage canvas = transparentCanvas(40);
        QPainter painter(&canvas);
        // Draws image index at (5, 5) with the normal style and image type, enabled unless the
        // caller asks otherwise.
        DrawImageListImageForScreen(list, painter, 5, 5, index, dsNormal, itImage, enabled);
        painter.end();
        return canvas;
    }
};

} // namespace

TEST_F(ImageList, PngStripGivesOneImagePerCell)
{
    const TCustomImageList list = list16();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Image(1).size(), QSize(16, 16));
    EXPECT_EQ(list.Image(0).pixel(0, 0), qRgba(220, 40, 40, 255));
    // An index past the last image gives a null image rather than failing.
    EXPECT_TRUE(list.Image(2).isNull());
}

TEST_F(ImageList, ListMadeForAnotherResolutionFillsTheScaledRectangle)
{
    const TCustomImageList list = list16();
    const struct
    {
        int pixelsPerInch;
        QRect covered;
    } cases[] = {
        {96, QRect(5, 5, 16, 16)},
        {144, QRect(5, 5, 24, 24)},
        {192, QRect(5, 5, 32, 32)},
    };
    // A list made at 96 pixels per inch is scaled by screen / 96, so 16 becomes 24 at 144 and 32
    // at 192. The red centre pixel shows the image is stretched over that rectangle.
    for (const auto& c : cases) {
        SetScreenPixelsPerInch(c.pixelsPerInch);
        EXPECT_EQ(ImageListWidthForScreen(list), c.covered.width());
        EXPECT_EQ(ImageListHeightForScreen(list), c.covered.height());
        const QImage canvas = drawnForScreen(list, 0);
        EXPECT_EQ(coveredRect(canvas), c.covered) << c.pixelsPerInch;
        EXPECT_EQ(canvas.pixel(5 + c.covered.width() / 2, 5 + c.covered.height() / 2),
                  qRgba(220, 40, 40, 255));
    }
}

TEST_F(ImageList, ListMadeForTheScreenDrawsAtItsOwnSize)
{
    // The third argument makes this a 32×32 list for 192 pixels per inch. The 16×16 image added to
    // it still covers 32×32 at 192 and is halved to 16×16 at 96.
    TCustomImageList list(32, 32, 192);
    list.Add(QImage(QStringLiteral(LINGROVE_TEST_DATA "/gfx/list16.png")).copy(0, 0, 16, 16));
    SetScreenPixelsPerInch(192);
    EXPECT_EQ(coveredRect(drawnForScreen(list, 0)), QRect(5, 5, 32, 32));
    SetScreenPixelsPerInch(96);
    EXPECT_EQ(coveredRect(drawnForScreen(list, 0)), QRect(5, 5, 16, 16));
}

TEST_F(ImageList, StylesBlendGreyOrMaskTheImage)
{
    const TCustomImageList list = list16();
    // Draws image 1, the blue disc, at the corner of a 16×16 transparent canvas.
    const auto drawn = [&](TDrawingStyle style, TImageType type, bool enabled) {
        QImage canvas = transparentCanvas(16);
        QPainter painter(&canvas);
        list.Draw(painter, 0, 0, 1, style, type, enabled);
        painter.end();
        return canvas;
    };
    const QRgb disc = qRgba(30, 90, 200, 255);
    EXPECT_EQ(drawn(dsNormal, itImage, true).pixel(8, 8), disc);
    EXPECT_EQ(drawn(dsSelected, itImage, true).pixel(8, 8), qRgba(15, 105, 207, 255));

    const QRgb grey = drawn(dsNormal, itImage, false).pixel(8, 8);
    // Disabled drawing turns each channel into the disc's grey level and roughly halves its alpha.
    EXPECT_EQ(qRed(grey), qGray(disc));
    EXPECT_EQ(qBlue(grey), qGray(disc));
    EXPECT_NEAR(qAlpha(grey), 127, 1);

    const QImage mask = drawn(dsNormal, itMask, true);
    // The mask type draws opaque black where the image has colour and white where it is
    // transparent, such as the corner outside the disc.
    EXPECT_EQ(mask.pixel(8, 8), qRgb(0, 0, 0));
    EXPECT_EQ(mask.pixel(0, 0), qRgb(255, 255, 255));

    QImage untouched = transparentCanvas(16);
    QPainter painter(&untouched);
    // Index 5 is past the end, so drawing it leaves the canvas untouched.
    list.Draw(painter, 0, 0, 5);
    painter.end();
    EXPECT_TRUE(coveredRect(untouched).isEmpty());
}

TEST_F(ImageList, ChangeLinksHearOfChangesAndOfTheEnd)
{
    int changes = 0;
    // The link runs its callback once for each change its sender reports.
    TChangeLink link([&] { ++changes; });
    auto list = std::make_unique<TCustomImageList>(16, 16);
    link.SetSender(list.get());
    list->Add(QImage(16, 16, QImage::Format_ARGB32));
    EXPECT_EQ(changes, 1);
    // Copying the list does not reach the link; the count stays at 1 until the original is
    // destroyed.
    const TCustomImageList copy = *list;
    EXPECT_EQ(copy.Count(), 1);
    list.reset();
    // Destroying the sender notifies the link once more and clears its sender, so the link is not
    // left pointing at a deleted list.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(link.Sender(), nullptr);
}
