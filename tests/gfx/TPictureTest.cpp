/*
 * Checks TPicture, which owns one graphic. A loaded bitmap saves back the bytes it was loaded
 * from, a failed load leaves the picture empty, and a non-bitmap graphic is saved as a bitmap of
 * its drawing.
 */
#include "gfx/TPicture.h"
#include "gfx/TBitmapGraphic.h"
#include "gfx/TQZSVGImageFile.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(TPictureTest, BitmapStreamsKeepTheirBytesAndBadOnesLeaveNoPicture)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QByteArray png = ImageToPNG(image);
    TPicture picture;
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(picture.SaveBitmapToData(), QByteArray());
    ASSERT_TRUE(picture.LoadBitmapFromData(png));
    EXPECT_EQ(picture.Width(), 3);
    // Saving returns exactly the PNG bytes that were loaded.
    EXPECT_EQ(picture.SaveBitmapToData(), png);
    EXPECT_FALSE(picture.LoadBitmapFromData("no picture"));
    // The failed load also dropped the picture loaded before it, so the width is 0 again.
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(picture.Width(), 0);
}

TEST(TPictureTest, OtherGraphicsAreStoredAsTheirDrawing)
{
    auto svg = std::make_unique<TQZSVGImageFile>();
    ASSERT_TRUE(
        svg->LoadFromText(QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='8' height='4'><rect "
                                         "width='8' height='4' fill='red'/></svg>")));
    TPicture picture;
    // The picture takes ownership of the SVG through the moved pointer.
    picture.SetGraphic(std::move(svg));
    // The SVG is saved as a bitmap drawn at its own 8×4 size.
    const QImage drawn = QImage::fromData(picture.SaveBitmapToData());
    ASSERT_EQ(drawn.size(), QSize(8, 4));
    EXPECT_EQ(drawn.pixelColor(4, 2), QColor(Qt::red));

    TPicture made;
    made.SetGraphic(std::make_unique<TBitmapGraphic>(drawn));
    EXPECT_EQ(QImage::fromData(made.SaveBitmapToData()).pixelColor(1, 1), QColor(Qt::red));
}

} // namespace
