#include "gfx/TBitmapGraphic.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage Gradient(int alpha)
{
    QImage image(24, 16, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(10 * x, 15 * y, 90, alpha < 0 ? 11 * x : alpha));
    return image;
}

// The image drawn at an offset over a striped background, as a screen repaint does.
QImage DrawnOverStripes(const QImage& image)
{
    QImage target(40, 30, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x)
            target.setPixel(x, y, x % 3 ? qRgb(200, 30, 60) : qRgb(20, 220, 140));
    QPainter painter(&target);
    painter.drawImage(QPoint(7, 5), image);
    return target;
}

TEST(TBitmapGraphicTest, ScreenImageDrawsThePicturesOwnPixels)
{
    // Opaque, partly transparent, and alpha rising from fully transparent.
    for (const int alpha : {255, 128, -1}) {
        SCOPED_TRACE(alpha);
        const TBitmapGraphic graphic(Gradient(alpha));
        EXPECT_EQ(DrawnOverStripes(graphic.ScreenImage()), DrawnOverStripes(graphic.Image()));
    }
}

TEST(TBitmapGraphicTest, ScreenImageFollowsANewlyLoadedPicture)
{
    TBitmapGraphic graphic;
    ASSERT_TRUE(graphic.LoadFromData(ImageToPNG(Gradient(255))));
    EXPECT_EQ(graphic.ScreenImage().format(), QImage::Format_RGB32);
    ASSERT_TRUE(graphic.LoadFromData(ImageToPNG(Gradient(-1))));
    EXPECT_EQ(DrawnOverStripes(graphic.ScreenImage()), DrawnOverStripes(graphic.Image()));
    EXPECT_FALSE(graphic.LoadFromData("no picture"));
    EXPECT_TRUE(graphic.ScreenImage().isNull());
}

} // namespace
