/*
 * Exercises TQZGDIPPicture's loaders and partial drawing. An object stream may carry a class name
 * before the PNG bytes or start straight with them, and a null stream or an unknown resource name
 * leaves the picture as it was. DrawPart copies a source rectangle pixel for pixel to a canvas
 * position.
 */
#include "gfx/TQZGDIPPicture.h"
#include "core/delphi/MemoryStream.h"
#include "gfx/RCData.h"
#include "gfx/TBitmapGraphic.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Opaque 6x6, so pixel (3,3) lies inside it whichever loader path produced the picture.
QImage redSquare()
{
    QImage image(6, 6, QImage::Format_ARGB32);
    image.fill(QColor(200, 10, 10));
    return image;
}

} // namespace

TEST(TQZGDIPPicture, ObjectStreamSkipsAShortClassNameAndTakesARawPicture)
{
    const QByteArray png = ImageToPNG(redSquare());
    struct
    {
        const char* name;
        QByteArray stream;
    } cases[] = {
        {"with class name", QByteArray("\x0bTdxPNGImage") + png},
        {"raw PNG (first byte 0x89)", png},
    };
    for (const auto& c : cases) {
        TQZGDIPPicture picture;
        delphi::TMemoryStream stream(c.stream);
        picture.LoadFromObjectStream(&stream);
        ASSERT_FALSE(picture.Empty()) << c.name;
        EXPECT_EQ(picture.Image().pixel(3, 3), qRgb(200, 10, 10)) << c.name;
    }
    TQZGDIPPicture untouched;
    untouched.LoadFromObjectStream(nullptr);
    EXPECT_TRUE(untouched.Empty());
}

TEST(TQZGDIPPicture, ResourcesLoadByNameAndMissingOnesLeaveThePicture)
{
    TQZGDIPPicture picture;
    picture.LoadFromResourceName(QStringLiteral("BTN2010_NORMAL"));
    ASSERT_FALSE(picture.Empty());
    const QSize skinSize = picture.Image().size();
    // The failed load must not clear the skin loaded before; the unchanged size shows it.
    picture.LoadFromResourceName(QStringLiteral("NO_SUCH_PICTURE"));
    EXPECT_EQ(picture.Image().size(), skinSize);
    EXPECT_TRUE(RCDataResource(QStringLiteral("NO_SUCH_PICTURE")).isEmpty());
}

TEST(TQZGDIPPicture, DrawPartCopiesTheSourceUnscaled)
{
    QImage source(4, 2, QImage::Format_ARGB32);
    source.fill(Qt::blue);
    source.setPixel(2, 0, qRgb(0, 255, 0));
    const TQZGDIPPicture picture(source);
    QImage canvas(10, 10, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // Source part (2,0)-(3,1) lands at (5,5)-(6,6): green source pixel (2,0) at (5,5), blue (3,1)
    // at (6,6), while (7,5), just past the 2-wide part, stays transparent.
    picture.DrawPart(painter, 5, 5, QRect(2, 0, 2, 2));
    painter.end();
    EXPECT_EQ(canvas.pixel(5, 5), qRgb(0, 255, 0));
    EXPECT_EQ(canvas.pixel(6, 6), qRgb(0, 0, 255));
    EXPECT_EQ(qAlpha(canvas.pixel(7, 5)), 0);
}
