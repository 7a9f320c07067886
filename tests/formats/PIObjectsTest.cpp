/*
 * Exercises the PI object classes through their setters, bounds, hit tests, hints, published
 * property names, stream records and cursor loading, and each test builds its own objects.
 * RoundTripped writes an object as a component record into a memory stream and reads it back
 * through TPIReader, so each round-trip check compares what the writer stores with what the reader
 * restores. PaintOpaque gives an object a picture of its own size, so bounds and hit tests that
 * look at alpha have known opaque pixels.
 */
#include "formats/PIObjects.h"
#include "core/delphi/MemoryStream.h"

#include <gtest/gtest.h>

namespace {

// Returns the record read back, cast to T, or null when that record is not a T. Classes are
// registered first so the reader can build the record's class.
template <class T> std::unique_ptr<T> RoundTripped(const T& AObject)
{
    RegisterPIClasses();
    delphi::TMemoryStream stream;
    WriteComponentRecord(stream, AObject);
    stream.SetPosition(0);
    std::unique_ptr<TStreamComponent> read = TPIReader(stream).ReadRecord();
    return std::unique_ptr<T>(dynamic_cast<T*>(read.release()));
}

// A picture of the size whose pixels are opaque inside AOpaque and fully transparent elsewhere.
void PaintOpaque(TPIBase& AObject, const QRect& AOpaque)
{
    AObject.DrawDIB.SetSize(AObject.Width(), AObject.Height());
    // QRect's right() and bottom() are inclusive, so QRect(2, 3, 5, 4) paints columns 2 to 6 and
    // rows 3 to 6.
    for (int y = AOpaque.top(); y <= AOpaque.bottom(); ++y)
        for (int x = AOpaque.left(); x <= AOpaque.right(); ++x)
            AObject.DrawDIB.DIB().setPixel(x, y, 0xff102030);
}

} // namespace

TEST(PIObjectsTest, SettersCorrectAndPresetValues)
{
    TPICallout callout;
    callout.SetBorderWidth(25);
    EXPECT_EQ(callout.BorderWidth(), 10);
    callout.SetBorderWidth(-3);
    EXPECT_EQ(callout.BorderWidth(), 0);
    callout.SetFillColor(0);
    EXPECT_EQ(callout.FillColor(), 0x010000);

    TPILine line;
    line.SetRotation(90);
    line.SetRotation(360);
    EXPECT_EQ(line.Rotation(), 0);

    TPIBitmap bitmap;
    EXPECT_FALSE(bitmap.Sizeable());
    // While the bitmap is not sizeable, SetBounds answers false; the position still moves to 5, 6
    // but the size stays 0 by 0.
    EXPECT_FALSE(bitmap.SetBounds(5, 6, 40, 30));
    EXPECT_EQ(QRect(bitmap.Left(), bitmap.Top(), bitmap.Width(), bitmap.Height()), QRect(5, 6, 0, 0));
    bitmap.SetDrawStyle(pdsStretch);
    EXPECT_TRUE(bitmap.Sizeable());
    EXPECT_TRUE(bitmap.SetBounds(5, 6, 40, 30));
    EXPECT_EQ(bitmap.Width(), 40);

    TPITransparency& transparency = *bitmap.Transparency();
    transparency.SetOffset(7);
    transparency.SetEndValue(9);
    transparency.SetStyle(ptsLinear);
    // Choosing the linear style overwrites the offset 7 and end value 9 set above with its preset
    // 0, 125 and 255.
    EXPECT_EQ(std::tuple(transparency.Bias(), transparency.Offset(), transparency.EndValue()),
              std::tuple(quint8(0), quint8(125), quint8(255)));
    transparency.SetStyle(ptsFlat);
    EXPECT_EQ(transparency.Bias(), 50);

    TPIShape& shape = *bitmap.Shape();
    shape.SetStyle(pssEllipse);
    shape.Mask.SetSize(2, 2);
    shape.SetMaskAlign(maTile);
    shape.SetInvertMask(true);
    // The fresh 2 by 2 mask pixel reads 0, so complementing every byte gives all ones.
    EXPECT_EQ(shape.Mask.DIB().pixel(0, 0), 0xffffffffu) << "every byte complemented";
    shape.SetStyle(pssSquare);
    EXPECT_FALSE(shape.HasCustomMask());
    EXPECT_EQ(shape.MaskAlign(), maNone);
    EXPECT_FALSE(shape.InvertMask());
}

TEST(PIObjectsTest, ShadowsWidenTheBounds)
{
    TPIShapeObject shape;
    shape.SetBounds(10, 20, 65, 65);
    shape.Shadow()->SetStyle(pssDropShadow);
    EXPECT_EQ(shape.Shadow()->GetXY(), QPoint(3, 3));
    // TRect takes right and bottom, so the 65-wide object at 10 ends at 75; the drop shadow at 3,
    // 3 adds 1 before and 7 after on each axis.
    EXPECT_EQ(shape.Bounds(), TRect(9, 19, 10 + 65 + 7, 20 + 65 + 7));

    shape.Shadow()->SetStyle(pssSunShadow);
    EXPECT_EQ(shape.Shadow()->GetXY(), QPoint(0, 6)) << "270 degrees points straight down";

    TPIHotspot hotspot;
    hotspot.SetBounds(1, 2, 3, 4);
    EXPECT_EQ(hotspot.Bounds(), TRect(1, 2, 4, 6)) << "no shadow record";
}

TEST(PIObjectsTest, MaskedPicturesNarrowTheirBoundsToOpaquePixels)
{
    TPIBitmap bitmap;
    bitmap.SetDrawStyle(pdsStretch);
    bitmap.SetBounds(100, 100, 20, 10);
    bitmap.Shape()->SetStyle(pssMask);
    // The opaque pixels give left 102 and top 103. The right edge would be 107, but centre column
    // 10 pushes it to 110; the bottom, 107, already passes centre row 5.
    PaintOpaque(bitmap, QRect(2, 3, 5, 4));
    // The box grows from the picture's centre (10, 5), so it reaches at least that far.
    EXPECT_EQ(bitmap.Bounds(), TRect(102, 103, 110, 107));
    bitmap.DrawDIB.SetSize(20, 10);
    EXPECT_EQ(bitmap.Bounds(), TRect(110, 105, 110, 105)) << "an empty picture collapses to the centre";
}

TEST(PIObjectsTest, HitTestsRefineTheRectangleByAlpha)
{
    TPICallout callout;
    callout.SetBounds(50, 50, 200, 100);
    // The opaque pixels sit at object columns 20 to 179 and rows 20 to 79, which is screen columns
    // 70 to 229 and rows 70 to 129; the cases at 69, 70, 231 and 232 show how far past them a hit
    // still counts.
    PaintOpaque(callout, QRect(20, 20, 160, 60));
    // No picture is painted for the text object, and its expected hits follow its rectangle alone:
    // columns 50 to 149 and rows 50 to 109.
    TPIText text;
    text.SetBounds(50, 50, 100, 60);
    const struct
    {
        int x;
        int y;
        bool calloutHit;
        bool textHit;
    } cases[] = {
        {100, 100, true, true}, // inside both
        {52, 52, false, true},  // transparent corner of the callout
        {70, 80, true, true},   // the window of nine pixels ends one column before the point's
        {69, 80, false, true},
        {231, 80, true, false}, // last opaque column 179 lies under the window of 231
        {232, 80, false, false},
        {250, 80, false, false}, // right edge excluded
        {49, 80, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(callout.HitTest(c.x, c.y), c.calloutHit) << c.x << "," << c.y;
        EXPECT_EQ(text.HitTest(c.x, c.y), c.textHit) << c.x << "," << c.y;
    }
}

TEST(PIObjectsTest, HintsAndPublishedProperties)
{
    TPIHotspot hotspot;
    hotspot.HLPData = "intro";
    // The hint starts with the display name; a hotspot adds ', target = ' and its HLPData.
    EXPECT_EQ(hotspot.Hint(), "Hotspot1, target = intro");
    TPIText text;
    EXPECT_EQ(text.Hint(), "Text1");

    TPIBitmap bitmap;
    EXPECT_TRUE(bitmap.HasProperty("drawstyle"));
    EXPECT_TRUE(bitmap.HasProperty("Visible"));
    EXPECT_FALSE(bitmap.HasProperty("Caption"));
    EXPECT_FALSE(bitmap.HasProperty("Brush")) << "only shapes publish a brush";
    EXPECT_TRUE(TPIShapeObject().HasProperty("Brush"));
    EXPECT_FALSE(TPIShapeObject().HasProperty("Effect"));
}

TEST(PIObjectsTest, RecordsRoundTripWithTheirDefaults)
{
    TPICallout callout;
    callout.SetAntiAlias(paaNone);
    callout.SetLines({QStringLiteral("Zwei"), QStringLiteral("\u8a9e")});
    callout.Shadow()->SetStyle(pssDropShadow);
    callout.Transparency()->SetStyle(ptsLinear);
    callout.Transparency()->SetOffset(40);
    const auto calloutCopy = RoundTripped(callout);
    ASSERT_TRUE(calloutCopy);
    EXPECT_EQ(calloutCopy->AntiAlias(), paaNone);
    EXPECT_EQ(calloutCopy->Lines(), callout.Lines());
    EXPECT_EQ(calloutCopy->Transparency()->Offset(), 40) << "stored after the style's preset";
    EXPECT_EQ(calloutCopy->Shadow()->Direction, 315);

    TPIBitmap bitmap;
    bitmap.SetAntiAlias(paaNone);
    // The bitmap's paaNone is not written, so the reader leaves the class default paaTriple in
    // place.
    EXPECT_EQ(RoundTripped(bitmap)->AntiAlias(), paaTriple) << "paaNone is the stream default";

    TPIHotspot hotspot;
    hotspot.SetDisplayName("Caf\xe9");
    hotspot.HLPData = "topic.htm";
    hotspot.HLPType = 3;
    const auto hotspotCopy = RoundTripped(hotspot);
    EXPECT_EQ(hotspotCopy->DisplayName(), "Caf\xe9");
    EXPECT_EQ(hotspotCopy->HLPData, "topic.htm");
    EXPECT_EQ(hotspotCopy->HLPType, 3);
    EXPECT_FALSE(hotspotCopy->Visible());
}

TEST(PIObjectsTest, CursorsDrawOnWhiteAndMaskWhereTheyAreOpaque)
{
    // A red cursor whose left half is see-through.
    QImage arrow(8, 8, QImage::Format_ARGB32);
    arrow.fill(0xFFFF0000);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            arrow.setPixel(x, y, 0);
    TPICursorBitmap cursor;
    cursor.LoadFromHandle(arrow);
    EXPECT_EQ(cursor.Shape()->Style(), pssMask);
    // Transparent cursor pixels draw as white and opaque ones keep their red; the mask is black
    // where the cursor is transparent and white where it is opaque.
    EXPECT_EQ(cursor.DrawDIB.DIB().pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(cursor.DrawDIB.DIB().pixel(5, 1) & 0xFFFFFF, 0xFF0000u);
    const QImage& mask = cursor.Shape()->Mask.DIB();
    EXPECT_EQ(mask.pixel(1, 1) & 0xFFFFFF, 0u);
    EXPECT_EQ(mask.pixel(5, 1) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(mask.pixel(20, 20) & 0xFFFFFF, 0u);

    // With nothing see-through in a cursor that fills the object, the picture masks itself.
    QImage block(32, 32, QImage::Format_ARGB32);
    block.fill(0xFF00FF00);
    cursor.LoadFromHandle(block);
    // The expected 0xFF00FF is the green 0x00FF00 with every colour bit inverted.
    EXPECT_EQ(cursor.Shape()->Mask.DIB().pixel(3, 3) & 0xFFFFFF, 0xFF00FFu);

    EXPECT_FALSE(cursor.LoadFromFile(QStringLiteral("/nonexistent/arrow.cur")));
}
