/*
 * Checks where the glyph drawing functions place glyphs by passing them a canvas that records each
 * DrawGlyph call instead of painting. String items and string infos are laid out from each item's
 * baseline, glyph advances and glyph offsets, over a whole range or a partial one. Glyph
 * assemblies are drawn as parts in clipped bands, vertically or horizontally, or without clipping.
 * A plain canvas is used last to check that it collects the outline path of what it draws.
 */
#include "equation/foundations/GlyphDrawing.h"
#include "equation/foundations/MathFontFace.h"
#include "equation/foundations/MathTable.h"
#include "tests/equation/foundations/MathFontTestFonts.h"

#include <gtest/gtest.h>

using namespace eqfonttest;

namespace {

struct DrawnGlyph
{
    quint16 glyph;
    QPoint origin;
    std::optional<TRect> clip;

    friend bool operator==(const DrawnGlyph& A, const DrawnGlyph& B)
    {
        // Clips are compared only when both sides have one; a missing clip equals only another
        // missing clip.
        return A.glyph == B.glyph && A.origin == B.origin && A.clip.has_value() == B.clip.has_value() &&
               (!A.clip || *A.clip == *B.clip);
    }
    friend std::ostream& operator<<(std::ostream& AOut, const DrawnGlyph& A)
    {
        return AOut << A.glyph << " at " << A.origin.x() << ',' << A.origin.y() << (A.clip ? " clipped" : "");
    }
};

class RecordingCanvas : public TGlyphCanvas
{
public:
    using TGlyphCanvas::TGlyphCanvas;
    void DrawGlyph(quint16 AGlyph, const QPoint& AOrigin, const TRect* AClip) override
    {
        // The clip arrives as a pointer, so its rectangle is copied into the record while the call
        // lasts.
        drawn.push_back({AGlyph, AOrigin, AClip ? std::optional<TRect>(*AClip) : std::nullopt});
    }
    std::vector<DrawnGlyph> drawn;
};

// A font at 1000 pixels per em over 1000 units, so design units are pixels.
struct DrawingFont
{
    DrawingFont()
        : face(TMathFontFace::Open(SyntheticFont("mathtest.ttf"))), font(CreateShapingFont(*face, 1000))
    {
        shaping = {font.get(), nullptr, 1000, true, true, nullptr};
    }
    std::shared_ptr<const TMathFontFace> face;
    THbFontPtr font;
    TShapingFont shaping;
};

// Each glyph advances 5 pixels and has a zero offset, which makes positions easy to trace: glyphs
// of an item at baseline x 15 land at 15, 20, 25, and so on.
TStringItemInfo MadeItem(std::initializer_list<quint16> AGlyphs, QPoint ABaseline)
{
    TStringItemInfo item;
    item.GlyphsID = AGlyphs;
    item.GlyphsCount = int(AGlyphs.size());
    item.piAdvances.assign(AGlyphs.size(), 5);
    item.gOffsets.assign(AGlyphs.size(), {});
    item.BaselinePoint = ABaseline;
    return item;
}

} // namespace

TEST(EqFonts, DrawsPartsOfStringsAndItems)
{
    DrawingFont f;
    TStringItemsInfo items;
    items.Items = {MadeItem({10, 11, 12}, {0, 0}), MadeItem({20, 21, 22, 23}, {15, 0})};
    RecordingCanvas canvas(f.shaping);
    // The range starts inside the first item and ends inside the second.
    EXPECT_EQ(DrawPartialStringItemsInfo(canvas, 100, 50, 7, 2, 3, items), GlyphDrawOk);
    EXPECT_EQ(canvas.drawn,
              (std::vector<DrawnGlyph>{{12, {107, 50}, {}}, {20, {115, 50}, {}}, {21, {120, 50}, {}}}));

    canvas.drawn.clear();
    DrawStringItemsInfo(canvas, 100, 50, items);
    ASSERT_EQ(canvas.drawn.size(), 7u);
    EXPECT_EQ(canvas.drawn[3], (DrawnGlyph{20, {115, 50}, {}}));
    // An empty item list reports GlyphDrawNoFont even though the canvas has a font.
    EXPECT_EQ(DrawStringItemsInfo(canvas, 0, 0, TStringItemsInfo()), GlyphDrawNoFont);

    TStringInfo text;
    static_cast<TStringItemInfo&>(text) = MadeItem({1, 2, 3, 4}, {2, 0});
    text.gOffsets[3] = {1, 4};
    canvas.drawn.clear();
    DrawPartialStringInfo(canvas, 100, 50, 10, 2, 100, text);
    // Glyph 4 lies one advance after glyph 3 and adds its offset {1, 4}: x is 112 + 5 + 1 = 118,
    // and the y offset is subtracted, giving 50 - 4 = 46.
    EXPECT_EQ(canvas.drawn, (std::vector<DrawnGlyph>{{3, {112, 50}, {}}, {4, {118, 46}, {}}}));

    RecordingCanvas fontless(TShapingFont{});
    EXPECT_EQ(DrawStringInfo(fontless, 0, 0, text), GlyphDrawNoFont);
    EXPECT_TRUE(fontless.drawn.empty());
}

TEST(EqFonts, DrawsAssembliesInBands)
{
    DrawingFont f;
    TGlyphInfo base;
    base.BaselinePoint = {3, 0};
    const std::vector<TGlyphAssemblyPosition> parts = {{1, 0, 0}, {2, 550, -4}, {3, 980, 0}};
    RecordingCanvas canvas(f.shaping);
    // Vertical: upwards from the baseline plus the depth, each band from its start to one pixel
    // into the next part, so that no seam shows where they meet.
    DrawAssemblyInfo(canvas, 100, 2000, 30, base, true, parts);
    const int y0 = 2030;
    ASSERT_EQ(canvas.drawn.size(), 3u);
    EXPECT_EQ(canvas.drawn[0], (DrawnGlyph{1, {103, y0}, TRect(-8388607, y0 - 551, 8388607, y0)}));
    EXPECT_EQ(canvas.drawn[1],
              (DrawnGlyph{2, {103, y0 - 4 - 550}, TRect(-8388607, y0 - 981, 8388607, y0 - 550)}));
    EXPECT_EQ(canvas.drawn[2], (DrawnGlyph{3, {103, y0 - 980}, {}}));

    canvas.drawn.clear();
    DrawAssemblyInfo(canvas, 100, 50, 20, base, false, parts);
    // Horizontally, the part offsets run along x from the x position plus the base's baseline x,
    // minus the third argument of 20.
    const int x0 = 100 + 3 - 20;
    EXPECT_EQ(canvas.drawn[1], (DrawnGlyph{2, {x0 + 550, 50}, TRect(x0 + 550, -8388607, x0 + 981, 8388607)}));

    canvas.drawn.clear();
    // The no-clip variant places the same parts, but none of them carries a clip rectangle.
    DrawAssemblyInfoNoClip(canvas, 100, 2000, 30, base, true, parts);
    for (const auto& d : canvas.drawn)
        EXPECT_FALSE(d.clip);
}

TEST(EqFonts, CollectsTheOutlineOfWhatItDraws)
{
    DrawingFont f;
    HbFile hb{SyntheticFont("mathtest.ttf")};
    TGlyphInfo box;
    box.GlyphID = quint16(hb.Glyph("A"));
    TGlyphCanvas canvas(f.shaping);
    DrawGlyphInfo(canvas, 10, 800, box);
    // The plain canvas draws nothing visible, but its path gathers the outline of the drawn glyph,
    // and the path's bounding box is checked.
    EXPECT_EQ(canvas.Path().boundingRect(), QRectF(60, 100, 400, 700));
}
