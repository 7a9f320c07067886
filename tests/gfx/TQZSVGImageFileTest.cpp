/*
 * Loads SVG fixtures and checks what TQZSVGImageFile reports and paints. Gradients make a picture
 * complex even when nested, and the viewBox flag follows the file. Painting resizes the target
 * bitmap to the asked size, while a failed parse leaves no document and paints nothing. The last
 * test uses the shared extension registry, so it removes what it adds.
 */
#include "gfx/TQZSVGImageFile.h"
#include "gfx/PictureFormats.h"

#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Reads a fixture from the test data folder into a new picture.
std::unique_ptr<TQZSVGImageFile> loaded(const char* name)
{
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/gfx/") + QLatin1String(name));
    file.open(QIODevice::ReadOnly);
    auto picture = std::make_unique<TQZSVGImageFile>();
    picture->LoadFromData(file.readAll());
    return picture;
}

} // namespace

TEST(TQZSVGImageFile, GradientsAtAnyDepthMakeThePictureComplex)
{
    const auto nested = loaded("nested_gradient.svg");
    ASSERT_FALSE(nested->Empty());
    EXPECT_TRUE(nested->IsComplexImage());
    EXPECT_FALSE(nested->IsViewboxSpecified());
    const auto flat = loaded("flat_viewbox.svg");
    EXPECT_FALSE(flat->IsComplexImage());
    EXPECT_TRUE(flat->IsViewboxSpecified());
}

TEST(TQZSVGImageFile, PaintsIntoABitmapOfTheAskedSize)
{
    const auto flat = loaded("flat_viewbox.svg");
    QImage bitmap;
    flat->PaintToBitmap(bitmap, 20, 30);
    ASSERT_EQ(bitmap.size(), QSize(20, 30));
    EXPECT_EQ(QColor(bitmap.pixel(10, 15)), QColor(0xc0, 0, 0));

    TQZSVGImageFile empty;
    EXPECT_FALSE(empty.LoadFromText(QStringLiteral("<not svg")));
    QImage untouched(3, 3, QImage::Format_ARGB32);
    // With nothing loaded the bitmap keeps its 3x3 size rather than being resized to 20x30.
    empty.PaintToBitmap(untouched, 20, 30);
    EXPECT_EQ(untouched.size(), QSize(3, 3));
    EXPECT_EQ(empty.SVGDocument(), nullptr);
}

TEST(PictureFormats, SvgIsRegisteredAndOthersCanBeAdded)
{
    // Lookup ignores case and a leading dot, so ".SVG" and "pcx" are both accepted forms.
    const auto svg = CreateGraphicForExtension(QStringLiteral(".SVG"));
    ASSERT_TRUE(svg);
    EXPECT_NE(dynamic_cast<TQZSVGImageFile*>(svg.get()), nullptr);
    EXPECT_FALSE(CreateGraphicForExtension(QStringLiteral("pcx")));

    RegisterFileFormat(QStringLiteral("pcx"), QStringLiteral("PCX"),
                       [] { return std::unique_ptr<TGraphic>(std::make_unique<TQZSVGImageFile>()); });
    EXPECT_TRUE(CreateGraphicForExtension(QStringLiteral("PCX")));
    // Unregistering restores the earlier state, so the final lookup fails again.
    UnregisterFileFormat(QStringLiteral("pcx"));
    EXPECT_FALSE(CreateGraphicForExtension(QStringLiteral("pcx")));
}
