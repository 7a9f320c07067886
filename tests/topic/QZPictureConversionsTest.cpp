/*
 * Tests conversions from painted controls, bitmaps, SVG files and icons into pictures and pixel
 * buffers. A small control stub paints a blue 30 by 20 rectangle, or throws on request, so
 * ControlToMetafile can be checked both for a recording and for the empty result after a failed
 * paint. The icon test traces premultiplication by hand, and also the masked path that keeps
 * colours.
 */
#include "topic/QZPictureConversions.h"
#include "core/delphi/Exceptions.h"
#include "gfx/TBitmapGraphic.h"
#include "gfx/TQZGDIPPicture.h"
#include "gfx/TQZSVGImageFile.h"
#include "topic/QZLinkControl.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Fails makes PaintTo throw an EQZException so a control that cannot paint can be recorded; the
// other overrides do nothing.
class TPaintedControl : public IQZLinkControl
{
public:
    QSize Size() const override { return {30, 20}; }
    void PaintTo(QPainter& Painter) override
    {
        if (Fails)
            throw EQZException(QStringLiteral("cannot paint"));
        Painter.fillRect(QRect(0, 0, 30, 20), Qt::blue);
    }
    void SetClientWidth(int) override {}
    int DocumentHeight() override { return 0; }
    void DrawDocument(QPainter&, const QRect&) override {}
    void UpdateDPI(int) override {}
    bool Fails = false;
};

TEST(QZPictureConversionsTest, ControlsRecordThemselvesAtTheirSize)
{
    TPaintedControl control;
    const QPicture picture = ControlToMetafile(control);
    // The recording bounds match Size(), 30 by 20.
    EXPECT_EQ(picture.boundingRect(), QRect(0, 0, 30, 20));
    EXPECT_GT(picture.size(), 0u);
    control.Fails = true;
    // A paint that throws yields an empty picture instead of a partial one.
    EXPECT_EQ(ControlToMetafile(control).size(), 0u);
}

TEST(QZPictureConversionsTest, BitmapsAndSVGPicturesBecomeAlphaPictures)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The bitmap keeps its own width of 8 even though 2 by 2 is asked for, and it gains an alpha
    // channel.
    const auto bitmap = GraphicToPNGImage(TBitmapGraphic(image), 2, 2);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), 8);
    EXPECT_TRUE(bitmap->Image().hasAlphaChannel());

    TQZSVGImageFile svg;
    ASSERT_TRUE(svg.LoadFromText(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                                 R"(<rect width="10" height="10" fill="blue"/></svg>)"));
    const auto drawn = GraphicToPNGImage(svg, 40, 5);
    ASSERT_NE(drawn, nullptr);
    // The SVG is drawn at the asked width of 40 but comes out 10 high, not the asked 5.
    EXPECT_EQ(drawn->Width(), 40);
    EXPECT_EQ(drawn->Height(), 10);
    // An empty bitmap gives no picture at all.
    EXPECT_EQ(GraphicToPNGImage(TBitmapGraphic(), 1, 1), nullptr);
}

TEST(QZPictureConversionsTest, IconPixelsArePremultipliedOrMasked)
{
    QImage colour(2, 1, QImage::Format_ARGB32);
    colour.setPixel(0, 0, qRgba(200, 100, 50, 128));
    colour.setPixel(1, 0, qRgba(10, 20, 30, 0));
    std::vector<quint32> buffer;
    IconToPremultipliedBits(colour, QImage(), buffer);
    ASSERT_EQ(buffer.size(), 2u);
    // Premultiplied with truncation: 200 × 128 / 255 = 100.4, 100 × 128 / 255 = 50.2 and 50 × 128
    // / 255 = 25.1; alpha 0 clears the colour entirely.
    EXPECT_EQ(buffer[0], qRgba(100, 50, 25, 128));
    EXPECT_EQ(buffer[1], qRgba(0, 0, 0, 0));

    QImage opaque(2, 1, QImage::Format_RGB32);
    opaque.fill(QColor(10, 20, 30));
    QImage mask(2, 1, QImage::Format_RGB32);
    mask.setPixel(0, 0, qRgb(0, 0, 0));
    mask.setPixel(1, 0, qRgb(255, 255, 255));
    QImage transparentColour = opaque.convertToFormat(QImage::Format_ARGB32);
    transparentColour.fill(qRgba(10, 20, 30, 0));
    // With a mask, black mask pixels become fully opaque and white ones transparent; the colour is
    // kept as it is, even at alpha 0, unlike the premultiplied path.
    IconToPremultipliedBits(transparentColour, mask, buffer);
    EXPECT_EQ(buffer[0], qRgba(10, 20, 30, 255));
    EXPECT_EQ(buffer[1], qRgba(10, 20, 30, 0));
}

} // namespace
