/*
 * Renders each kind of drawing object into its own DrawDIB picture and checks chosen pixels. It
 * also checks compositing into a parent picture, lens magnification, extreme stored values and a
 * sample file. Objects are made through Rendered, which sets Updating while a test configures them
 * so the object draws once in its final state. Pixels are 32-bit words read straight from scan
 * lines and split with PIAlpha and PIColorOf, with colours given red in the low byte.
 * PaintToParent blends an object into a TDIBData at an offset, and the checks read the raw result.
 */
#include "core/delphi/MemoryStream.h"
#include "formats/PIImage.h"
#include "formats/PIObjects.h"
#include "formats/PIPixelOps.h"
#include "gfx/SystemColors.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace {

// This marks a check that tests alpha only.
constexpr qint64 anyColor = -1;

// One pixel of an object's rendered picture: its alpha and colour (red in the low byte).
struct RenderCheck
{
    int x, y;
    int alpha;
    qint64 color = anyColor;
};

struct RenderCase
{
    const char* name;
    std::function<std::unique_ptr<TPIBase>()> make;
    std::vector<RenderCheck> checks;
};

quint32 RenderedPixel(const QImage& picture, int x, int y)
{
    // This reads the stored 32-bit word directly, so no QImage format conversion takes part.
    return reinterpret_cast<const quint32*>(picture.constScanLine(y))[x];
}

QImage PictureOf(std::initializer_list<std::initializer_list<quint32>> rows)
{
    // The width comes from the first row, so later rows must be no longer.
    QImage picture = NewPIPicture(int(rows.begin()->size()), int(rows.size()));
    int y = 0;
    for (const auto& row : rows) {
        int x = 0;
        for (quint32 pixel : row)
            reinterpret_cast<quint32*>(picture.scanLine(y))[x++] = pixel;
        ++y;
    }
    return picture;
}

qint64 SystemColor(int index)
{
    return gfx::systemColor(index);
}

template <class T> std::unique_ptr<TPIBase> Rendered(std::function<void(T&)> configure = {})
{
    auto object = std::make_unique<T>();
    // Updating is set around configure so that the object draws once, by the RepaintSelf below, in
    // its final state.
    object->Updating = true;
    if (configure)
        configure(*object);
    object->Updating = false;
    object->RepaintSelf();
    return object;
}

// PIPixel takes red, green, blue and alpha; all three source colours have alpha 0.
const quint32 green = PIPixel(0, 255, 0, 0);
const quint32 grey = PIPixel(90, 90, 90, 0);
const quint32 dark = PIPixel(0, 0, 0, 0);

} // namespace

TEST(PIObjectsPaintTest, EachKindRendersItsPicture)
{
    const RenderCase cases[] = {
        {"default callout: transparent outside its ellipse, filled inside, the pointer at the bottom left",
         [] { return Rendered<TPICallout>(); },
         {{0, 0, 0}, {199, 0, 0}, {199, 99, 0}, {103, 70, 255, 0xE6FFFF}, {10, 94, 255}}},
        {"rectangular callout without pointer fills its box with a border",
         [] {
             return Rendered<TPICallout>([](TPICallout& callout) {
                 callout.SetPointerOffset(0);
                 callout.SetCalloutShape(csRectangle);
                 callout.SetBorderColor(0x00FF00);
             });
         },
         {{0, 0, 255, 0x00FF00}, {199, 99, 255, 0x00FF00}, {100, 90, 255, 0xE6FFFF}}},
        {"line across the middle",
         [] { return Rendered<TPILine>(); },
         {{30, 32, 255, 0x0000FF}, {30, 10, 0}, {2, 34, 0}}},
        {"line with a start arrow of twelve pixels",
         [] { return Rendered<TPILine>([](TPILine& line) { line.SetStartCap(2); }); },
         {{10, 34, 255, 0x0000FF}, {10, 30, 255}, {20, 34, 0}}},
        {"vertical line with square caps",
         [] {
             // Rotation 90 stands the default line upright, moving its pixels from row 32 to
             // column 32. Start cap 7 gives square ends.
             return Rendered<TPILine>([](TPILine& line) {
                 line.SetRotation(90);
                 line.SetStartCap(7);
             });
         },
         {{32, 30, 255, 0x0000FF}, {30, 62, 255}, {20, 30, 0}}},
        {"shape with a solid brush clipped to its ellipse",
         [] {
             return Rendered<TPIShapeObject>([](TPIShapeObject& shape) {
                 shape.Brush()->SetStyle(pbsSolid);
                 shape.Brush()->SetStartColor(0x0000FF);
                 shape.Shape()->SetStyle(pssEllipse);
             });
         },
         {{0, 0, 0}, {64, 64, 0}, {32, 32, 255, 0x0000FF}}},
        {"shape with a clear brush shows only its pen",
         [] {
             return Rendered<TPIShapeObject>([](TPIShapeObject& shape) {
                 shape.Shape()->SetPenWidth(2);
                 shape.Shape()->SetPenColor(0xFF0000);
             });
         },
         {{1, 1, 255, 0xFF0000}, {32, 32, 0}}},
        {"button face in the system colours",
         [] { return Rendered<TPIButton>(); },
         {{0, 0, 255, SystemColor(gfx::COLOR_BTNHIGHLIGHT)},
          {74, 24, 255, SystemColor(gfx::COLOR_3DDKSHADOW)},
          {4, 12, 255, SystemColor(gfx::COLOR_BTNFACE)}}},
        {"focused button pushed down",
         [] {
             return Rendered<TPIButton>([](TPIButton& button) {
                 button.SetFocused(true);
                 button.SetDown(true);
             });
         },
         {{0, 0, 255, SystemColor(gfx::COLOR_WINDOWFRAME)},
          {4, 4, 255, SystemColor(gfx::COLOR_BTNHIGHLIGHT)},
          {5, 4, 255, SystemColor(gfx::COLOR_BTNFACE)}}},
        {"picture keyed by its bottom-left pixel",
         [] {
             // With no mask colour set, the bottom-left pixel, green here, keys transparency. Both
             // green pixels come out clear and the dark ones opaque.
             return Rendered<TPIBitmap>([](TPIBitmap& bitmap) {
                 bitmap.OriginalDIB.SetDIB(PictureOf({{dark, green}, {green, dark}}));
                 bitmap.Shape()->SetStyle(pssMask);
             });
         },
         {{0, 0, 255, 0}, {1, 0, 0}, {0, 1, 0}}},
        {"picture keyed by its mask colour",
         [] {
             // Naming green as the mask colour keys the same pixels by colour.
             return Rendered<TPIBitmap>([](TPIBitmap& bitmap) {
                 bitmap.OriginalDIB.SetDIB(PictureOf({{dark, green}, {green, dark}}));
                 bitmap.Shape()->SetStyle(pssMask);
                 bitmap.SetMaskColor(0x00FF00);
             });
         },
         {{0, 0, 255, 0}, {1, 0, 0}, {1, 1, 255}}},
        {"tiled picture",
         [] {
             // A 2 x 1 source tiled across 5 x 2 repeats every two columns, so columns 2 and 4 are
             // green and column 3 is dark.
             return Rendered<TPIBitmap>([](TPIBitmap& bitmap) {
                 bitmap.OriginalDIB.SetDIB(PictureOf({{green, dark}}));
                 bitmap.SetDrawStyle(pdsTile);
                 bitmap.SetBounds(0, 0, 5, 2);
             });
         },
         {{2, 1, 255, 0x00FF00}, {3, 0, 255, 0}, {4, 1, 255, 0x00FF00}}},
        {"shape cut by its own mask, tiled",
         [] {
             // The mask's first pixel is non-zero and its second is zero. Tiled, the even columns
             // are kept, so columns 0 and 64 are opaque white and column 1 is clear.
             return Rendered<TPIShapeObject>([](TPIShapeObject& shape) {
                 shape.Brush()->SetStyle(pbsSolid);
                 shape.Shape()->SetStyle(pssMask);
                 shape.Shape()->Mask.SetDIB(PictureOf({{0x00FF0000, 0}}));
                 shape.Shape()->SetMaskAlign(maTile);
             });
         },
         {{0, 0, 255, 0xFFFFFF}, {1, 0, 0}, {64, 64, 255}}},
        {"stretched picture with a flat transparency",
         [] {
             // Flat transparency gives alpha 205 to the stretched pixel checked.
             return Rendered<TPIBitmap>([](TPIBitmap& bitmap) {
                 bitmap.OriginalDIB.SetDIB(PictureOf({{green}}));
                 bitmap.SetDrawStyle(pdsStretch);
                 bitmap.SetBounds(0, 0, 3, 2);
                 bitmap.Transparency()->SetStyle(ptsFlat);
             });
         },
         {{2, 1, 205, 0x00FF00}}},
        {"dazzle of no colour keeps its colours and glows by brightness",
         [] {
             // With no colour, the dazzle keeps the source colour and takes alpha from brightness:
             // grey 90 gives alpha 90 and black gives 0.
             return Rendered<TPIDazzle>([](TPIDazzle& dazzle) {
                 dazzle.OriginalDIB.SetDIB(PictureOf({{grey, dark}}));
                 dazzle.SetColor(PIColorNone);
             });
         },
         {{0, 0, 90, 0x5A5A5A}, {1, 0, 0}}},
        {"dazzle in a colour",
         [] {
             // With a colour, every pixel takes that colour, still with alpha from brightness.
             return Rendered<TPIDazzle>([](TPIDazzle& dazzle) {
                 dazzle.OriginalDIB.SetDIB(PictureOf({{grey, dark}}));
                 dazzle.SetColor(0x0000FF);
             });
         },
         {{0, 0, 90, 0x0000FF}, {1, 0, 0, 0}}},
        {"cursor takes its alpha from its mask",
         [] {
             // Only mask pixel (5, 3) is set, so only that cursor pixel is opaque.
             return Rendered<TPICursorBitmap>([](TPICursorBitmap& cursor) {
                 QImage mask = NewPIPicture(32, 32);
                 reinterpret_cast<quint32*>(mask.scanLine(3))[5] = 0x00FF0000;
                 cursor.Shape()->Mask.SetDIB(mask);
             });
         },
         {{5, 3, 255}, {6, 3, 0}}},
    };
    for (const RenderCase& item : cases) {
        const std::unique_ptr<TPIBase> object = item.make();
        const QImage& picture = object->DrawDIB.DIB();
        // Each picture must match its object's size; a mismatch stops the case before any pixels
        // are read.
        ASSERT_EQ(picture.size(), QSize(object->Width(), object->Height())) << item.name;
        for (const RenderCheck& check : item.checks) {
            const quint32 pixel = RenderedPixel(picture, check.x, check.y);
            EXPECT_EQ(PIAlpha(pixel), check.alpha) << item.name << " at " << check.x << "," << check.y;
            if (check.color != anyColor) {
                EXPECT_EQ(PIColorOf(pixel), check.color) << item.name << " at " << check.x << "," << check.y;
            }
        }
    }
}

TEST(PIObjectsPaintTest, TextGlyphsAreOpaqueInTheirResolvedColourOnATransparentGround)
{
    for (TPIAntiAlias antiAlias : {paaNone, paaTriple}) {
        const auto object = Rendered<TPIText>([antiAlias](TPIText& text) {
            TStreamFont font;
            // The high bit marks the colour as a system colour index, which rendering resolves
            // through gfx::systemColor.
            font.Color = qint32(0x80000000u | gfx::COLOR_WINDOWTEXT);
            font.Height = -16;
            font.Style = fsBold;
            text.SetFont(font);
            text.SetLines({QStringLiteral("Wide")});
            text.SetAntiAlias(antiAlias);
        });
        const QImage& picture = object->DrawDIB.DIB();
        // Every pixel, glyph or ground, carries the resolved colour and differs only in alpha.
        // Alpha reaches 255 somewhere and is 0 at the bottom-right corner.
        int strongest = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const quint32 pixel = RenderedPixel(picture, x, y);
                EXPECT_EQ(PIColorOf(pixel), gfx::systemColor(gfx::COLOR_WINDOWTEXT));
                strongest = std::max(strongest, PIAlpha(pixel));
            }
        }
        EXPECT_EQ(strongest, 255) << antiAlias;
        EXPECT_EQ(PIAlpha(RenderedPixel(picture, 99, 59)), 0) << antiAlias;
    }
}

TEST(PIObjectsPaintTest, CompositingBlendsTheObjectOverItsShadow)
{
    TDIBData parent;
    parent.SetDIB(NewPIPicture(20, 20));
    parent.DIB().fill(PIPixel(255, 255, 255, 255));
    TPIBitmap bitmap;
    // As in Rendered, Updating holds off drawing until every setting is in place.
    bitmap.Updating = true;
    bitmap.OriginalDIB.SetDIB(PictureOf({{green, green}, {green, green}}));
    bitmap.SetLeft(5);
    bitmap.SetTop(5);
    bitmap.Shadow()->SetStyle(pssDropShadow);
    bitmap.Updating = false;
    bitmap.RepaintSelf();

    // The offset 1, 0 shifts the bitmap's left edge from 5 to column 6.
    bitmap.PaintToParent(parent, 1, 0);

    // The opaque green replaces the white parent.
    EXPECT_EQ(RenderedPixel(parent.DIB(), 6, 5), PIPixel(0, 255, 0, 255));
    // A pixel darkened by the drop shadow stays opaque, and a far corner stays white.
    const quint32 shaded = RenderedPixel(parent.DIB(), 10, 8);
    EXPECT_LT(PIRed(shaded), 255);
    EXPECT_EQ(PIAlpha(shaded), 255);
    EXPECT_EQ(RenderedPixel(parent.DIB(), 19, 0), PIPixel(255, 255, 255, 255));
}

TEST(PIObjectsPaintTest, ALensMagnifiesItsImageAndReusesItsPictureElsewhere)
{
    TPIImage image(8, 8);
    auto* lens = new TPILens;
    lens->Updating = true;
    // The lens covers 4, 4 to 8, 8, zooms by 2 and looks 4 pixels up and to the left.
    lens->SetBounds(4, 4, 4, 4);
    lens->SetZoom(2);
    lens->SetOffsetX(-4);
    lens->SetOffsetY(-4);
    lens->Updating = false;
    image.AddObject("Lens1", lens);
    image.Repaint();
    QImage& composite = image.PaintDIB.DIB();
    // Overwriting the composite after Repaint gives the lens a known picture: black, with one red
    // pixel at 1, 1.
    composite.fill(PIPixel(0, 0, 0, 255));
    reinterpret_cast<quint32*>(composite.scanLine(1))[1] = PIPixel(255, 0, 0, 255);

    lens->PaintToParent(image.PaintDIB, 0, 0);

    // The source (1, 1, 3, 3) doubled: its first pixel covers the lens's top-left 2 x 2.
    EXPECT_EQ(RenderedPixel(composite, 4, 4), PIPixel(255, 0, 0, 255));
    EXPECT_EQ(RenderedPixel(composite, 5, 5), PIPixel(255, 0, 0, 255));
    EXPECT_EQ(RenderedPixel(composite, 6, 6), PIPixel(0, 0, 0, 255));

    // A blank parent still gets the red pixel, because the lens draws what it took from the
    // image's composite.
    TDIBData other;
    other.SetDIB(NewPIPicture(8, 8));
    lens->PaintToParent(other, 0, 0);
    EXPECT_EQ(RenderedPixel(other.DIB(), 4, 4), PIPixel(255, 0, 0, 255));
}

TEST(PIObjectsPaintTest, ExtremeStoredValuesRenderAndCompositeWithoutFault)
{
    // INT_MAX is used for pointer offset, line width, pen width, margin, position and paint
    // offsets. The only requirement is that rendering and compositing finish and leave the parent
    // at its size.
    constexpr int huge = std::numeric_limits<int>::max();
    const std::function<std::unique_ptr<TPIBase>()> makers[] = {
        [] { return Rendered<TPICallout>([](TPICallout& callout) { callout.SetPointerOffset(huge); }); },
        [] {
            return Rendered<TPILine>([](TPILine& line) {
                line.SetLineWidth(huge);
                line.SetStartCap(3);
                line.SetEndCap(6);
            });
        },
        [] {
            return Rendered<TPIText>([](TPIText& text) {
                text.SetMargin(-huge);
                text.SetLeftOffset(huge);
                text.SetLines({QStringLiteral("x")});
            });
        },
        [] {
            return Rendered<TPIShapeObject>([](TPIShapeObject& shape) {
                shape.Shape()->SetPenWidth(huge);
                shape.Shape()->SetRotationAngle(30);
                shape.SetLeft(huge);
                shape.Shadow()->SetStyle(pssSunShadow);
            });
        },
    };
    for (const auto& make : makers) {
        const std::unique_ptr<TPIBase> object = make();
        TDIBData parent;
        parent.SetDIB(NewPIPicture(30, 30));
        // Painting happens first at INT_MAX and its negative as offsets, then at 0, 0.
        object->PaintToParent(parent, huge, -huge);
        object->PaintToParent(parent, 0, 0);
        EXPECT_EQ(parent.DIB().size(), QSize(30, 30));
    }
}

TEST(PIObjectsPaintTest, TheSampleImageRendersAgainWithItsCalloutTransparentOutsideTheEllipse)
{
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/formats/ipp/callout_line_text.ipp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TPIImage image(1, 1);
    delphi::TMemoryStream stream(file.readAll());
    image.LoadFromStream(stream, true, true);
    // Each object is repainted from its loaded properties before the composite is built.
    for (int i = 0; i < image.ObjectCount(); ++i)
        image.Object(i)->RepaintSelf();
    image.Repaint();

    const QImage& callout = image.Object(0)->DrawDIB.DIB();
    // The callout is transparent at its corners outside the ellipse and opaque 0xE6FFFF inside. In
    // the composite, the white ground shows at 31, 21 and the callout fill at 90, 72.
    EXPECT_EQ(PIAlpha(RenderedPixel(callout, 0, 0)), 0);
    EXPECT_EQ(PIAlpha(RenderedPixel(callout, 119, 59)), 0);
    EXPECT_EQ(RenderedPixel(callout, 60, 52), PIPixel(0xFF, 0xFF, 0xE6, 255));
    const QImage& composite = image.PaintDIB.DIB();
    EXPECT_EQ(PIColorOf(RenderedPixel(composite, 31, 21)), 0xFFFFFF);
    EXPECT_EQ(PIColorOf(RenderedPixel(composite, 90, 72)), 0xE6FFFF);
}
