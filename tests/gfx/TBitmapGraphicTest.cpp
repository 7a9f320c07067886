/*
 * Checks TBitmapGraphic's kept screen and scaled forms against its plain image. Each form is
 * drawn, like a repaint, at an offset through a clip over a striped background, and must match the
 * plain image drawn the same way, scaled while drawing with smooth transforms. Comparing drawn
 * results lets a form use another format, such as RGB32 for an opaque picture, as long as what
 * reaches the screen is the same. Loading a new picture, or failing to load one, must replace both
 * forms.
 */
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

QImage Stripes()
{
    QImage target(40, 30, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x)
            target.setPixel(x, y, x % 3 ? qRgb(200, 30, 60) : qRgb(20, 220, 140));
    return target;
}

// A repaint's clip, cutting through the picture.
const QRect Clip(5, 6, 28, 20);

// The image drawn at an offset over a striped background, as a screen repaint does.
QImage DrawnOverStripes(const QImage& image)
{
    QImage target = Stripes();
    QPainter painter(&target);
    painter.setClipRect(Clip);
    // The clip cuts through the picture placed at (2, 3), so its edges are only partly drawn.
    painter.drawImage(QPoint(2, 3), image);
    return target;
}

QImage ScaledOverStripes(const QImage& image, QSize size)
{
    QImage target = Stripes();
    QPainter painter(&target);
    painter.setClipRect(Clip);
    // Smooth scaling while drawing is the reference that ScaledImage must match pixel for pixel.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(2, 3), size), image);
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

TEST(TBitmapGraphicTest, ScaledImageDrawsWhatScalingWhileDrawingDraws)
{
    // The sizes enlarge, shrink one side while growing the other, keep the original 24×16, and use
    // odd sizes.
    const QSize sizes[] = {{36, 24}, {13, 27}, {24, 16}, {37, 23}};
    for (const int alpha : {255, -1}) {
        const TBitmapGraphic graphic(Gradient(alpha));
        for (const QSize size : sizes) {
            SCOPED_TRACE(testing::Message() << alpha << " " << size.width() << "x" << size.height());
            EXPECT_EQ(DrawnOverStripes(graphic.ScaledImage(size)), ScaledOverStripes(graphic.Image(), size));
        }
    }
    // A size with zero width gives a null image.
    EXPECT_TRUE(TBitmapGraphic(Gradient(255)).ScaledImage(QSize(0, 5)).isNull());
}

TEST(TBitmapGraphicTest, KeptImagesFollowANewlyLoadedPicture)
{
    const QSize zoomed(36, 24);
    TBitmapGraphic graphic;
    ASSERT_TRUE(graphic.LoadFromData(ImageToPNG(Gradient(255))));
    // An opaque picture gets an RGB32 screen form.
    EXPECT_EQ(graphic.ScreenImage().format(), QImage::Format_RGB32);
    // Building a scaled form for the first picture gives the reload below a kept form that it must
    // replace.
    graphic.ScaledImage(zoomed);
    ASSERT_TRUE(graphic.LoadFromData(ImageToPNG(Gradient(-1))));
    EXPECT_EQ(DrawnOverStripes(graphic.ScreenImage()), DrawnOverStripes(graphic.Image()));
    EXPECT_EQ(DrawnOverStripes(graphic.ScaledImage(zoomed)), ScaledOverStripes(graphic.Image(), zoomed));
    // A failed load leaves no picture, so both forms become null.
    EXPECT_FALSE(graphic.LoadFromData("no picture"));
    EXPECT_TRUE(graphic.ScreenImage().isNull());
    EXPECT_TRUE(graphic.ScaledImage(zoomed).isNull());
}

} // namespace
