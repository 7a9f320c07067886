/*
 * Checks the shaping layer that turns text into glyph IDs, pixel advances and black boxes through
 * HarfBuzz and a face's MATH table. It uses a synthetic font with known glyph shapes and two real
 * math fonts. A FontShapingFixture opens the face, builds a HarfBuzz font at one pixel size and
 * fills the MATH table, and its TShapingFont bundles pointers to those two for every shaping call.
 * Results are compared against HarfBuzz read directly through HbFile, against hand-traced
 * rounding, and between cached and uncached shaping, and the outline and painting checks reuse the
 * boxes measured earlier.
 */
#include "equation/foundations/GlyphShaping.h"
#include "core/delphi/Rounding.h"
#include "equation/foundations/MathFontFace.h"
#include "equation/foundations/MathTable.h"
#include "equation/foundations/ScriptItemizer.h"
#include "tests/equation/foundations/MathFontTestFonts.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace eqfonttest;

namespace {

// A face with its table and a font at one pixel size, as a font manager holds them.
struct FontShapingFixture
{
    // Builds the HarfBuzz font from the already opened face at APixelsPerEm, then fills the MATH
    // table from that same face and bundles both into shaping with its two trailing flags on.
    FontShapingFixture(const QString& APath, int APixelsPerEm)
        : face(TMathFontFace::Open(APath)), font(CreateShapingFont(*face, APixelsPerEm))
    {
        table.FillTable(*face);
        // shaping keeps raw pointers into this fixture's font and table, so a copy of it is only
        // usable while the fixture lives; tests copy it to flip a flag such as UseSsty.
        shaping = {font.get(), &table, APixelsPerEm, true, true};
    }

    // Declared before font because members are built in declaration order and font's initializer
    // dereferences face; swapping them would dereference a face not yet opened.
    std::shared_ptr<const TMathFontFace> face;
    THbFontPtr font;
    TMathTable table;
    TShapingFont shaping;
};

} // namespace

TEST(EqFonts, RoundsGlyphMetricsOutwardsLikeTheDesktop)
{
    // Each case gives HarfBuzz extents in font units (x and y bearing, width, and a height that is
    // negative downwards), the advance and pixels per em, and the expected pixel box; units per em
    // is 1000 in every case.
    const struct
    {
        hb_glyph_extents_t extents;
        int advance, ppem;
        int left, top, width, height, cell;
    } cases[] = {
        // 0.65 .. 5.85 across, 0 .. 9.1 up; advance 6.5 rounds away from zero.
        {{50, 700, 400, -700}, 500, 13, 0, 10, 6, 10, 7},
        // Ink left of the origin and below the baseline.
        {{-30, 200, 100, -400}, 100, 13, -1, 3, 2, 6, 1},
        // A blank keeps a 1 x 1 box at the origin.
        {{0, 0, 0, 0}, 250, 20, 0, 0, 1, 1, 5},
    };
    for (const auto& c : cases) {
        // Second case traced: left -30*13/1000 = -0.39 floors to -1, right 70*13/1000 = 0.91 ceils
        // to 1, width 2; top 200*13/1000 = 2.6 ceils to 3, bottom -200*13/1000 = -2.6 floors to
        // -3, height 6; advance 1.3 rounds to 1. The first case gives width ceil(5.85) -
        // floor(0.65) = 6 and height ceil(9.1) - 0 = 10.
        const TGlyphMetrics m = GlyphPixelMetrics(c.extents, c.advance, c.ppem, 1000);
        // gmptGlyphOrigin holds the left edge and the top measured upwards from the baseline, as
        // the top of 10 for ink 9.1 up shows; the x bearing is streamed to tell failing cases
        // apart.
        EXPECT_EQ(m.gmptGlyphOrigin, QPoint(c.left, c.top)) << c.extents.x_bearing;
        EXPECT_EQ(m.gmBlackBoxX, c.width) << c.extents.x_bearing;
        EXPECT_EQ(m.gmBlackBoxY, c.height) << c.extents.x_bearing;
        EXPECT_EQ(m.gmCellIncX, c.cell) << c.extents.x_bearing;
    }
}

TEST(EqFonts, ItemizesRunsOfOneScript)
{
    const struct
    {
        const char16_t* text;
        std::vector<std::pair<int, hb_script_t>> items; // start, script
    } cases[] = {
        {u"abc", {{0, HB_SCRIPT_LATIN}}},
        {u"a\u03B1", {{0, HB_SCRIPT_LATIN}, {1, HB_SCRIPT_GREEK}}},
        // Leading common characters join the run after them, inner ones the run before.
        {u"1+\u03B1", {{0, HB_SCRIPT_GREEK}}},
        {u"a+\u03B1\u0301b", {{0, HB_SCRIPT_LATIN}, {2, HB_SCRIPT_GREEK}, {4, HB_SCRIPT_LATIN}}},
        {u"12", {{0, HB_SCRIPT_COMMON}}},
        // A math italic letter outside the basic plane is common, a lone surrogate too.
        {u"\U0001D44E\xD800", {{0, HB_SCRIPT_COMMON}}},
    };
    // Each expected item gives only its start and script; the length follows from the next start.
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        // In "a+άb" the plus stays with the Latin run before it and the combining accent joins the
        // Greek letter, so the Greek item starts at 2 with length 2.
        const auto items = ItemizeScripts(text);
        ASSERT_EQ(items.size(), c.items.size()) << text.toStdString();
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].Start, c.items[i].first) << text.toStdString();
            EXPECT_EQ(items[i].Script, c.items[i].second) << text.toStdString();
            // An item's length must reach the next item's start, or the end of the text for the
            // last one, so the items tile the text with no gap or overlap.
            const int end = i + 1 < items.size() ? items[i + 1].Start : int(text.size());
            EXPECT_EQ(items[i].Length, end - items[i].Start);
        }
    }
    // Empty text yields no items at all, which GetGlyphInfo reports as gsScriptItemizeError
    // further down.
    EXPECT_TRUE(ItemizeScripts(QString()).empty());
}

TEST(EqFonts, ShapesSingleGlyphsWithTheirStatuses)
{
    // Real math font at 19 pixels per em, next to a HarfBuzz font on the same file whose font-unit
    // values the test scales itself.
    FontShapingFixture lm(QString::fromLatin1(LatinModernMath), 19);
    HbFile hb{QString::fromLatin1(LatinModernMath)};

    const TGlyphInfo a = GetGlyphInfo(lm.shaping, 0, false, QStringLiteral("a"));
    ASSERT_EQ(a.Status, gsOK);
    hb_codepoint_t expected = 0;
    hb_font_get_nominal_glyph(hb.font, 'a', &expected);
    EXPECT_EQ(a.GlyphID, expected);
    // The expected advance scales the reference's font-unit advance by 19 over 1000 with MulDiv's
    // rounding, so the shaper must scale the same integer way.
    EXPECT_EQ(a.piAdvance, delphi::MulDiv(hb_font_get_glyph_h_advance(hb.font, expected), 19, 1000));
    // A single glyph moves the next baseline point along x by exactly its advance.
    EXPECT_EQ(a.NextBaselinePoint.x(), a.piAdvance);
    // Boxes are in y-down pixels: ink above the baseline gives a negative Top, and a Bottom at or
    // below zero reaches the baseline.
    EXPECT_LT(a.BlackboxRect.Top, 0);
    EXPECT_GE(a.BlackboxRect.Bottom, 0);

    // Two code points go to the string shaping even where HarfBuzz would compose them.
    EXPECT_EQ(GetGlyphInfo(lm.shaping, 0, false, QStringLiteral(u"a\u0301")).Status, gsNeedStringInfo);
    // The string path accepts the same pair, so a caller falls back to GetStringInfo on
    // gsNeedStringInfo.
    EXPECT_EQ(GetStringInfo(lm.shaping, 0, false, QStringLiteral(u"a\u0301")).Status, ssOK);
    // A character the font lacks, retried with an unknown script.
    const TGlyphInfo han = GetGlyphInfoByUCS4(lm.shaping, 0, false, 0x4E00);
    EXPECT_EQ(han.Status, gsNotSymbolInFont);
    EXPECT_EQ(han.Analysis.Script, HB_SCRIPT_UNKNOWN);
    // Bad code points become U+FFFD and never raise.
    EXPECT_EQ(CodePointText(0x110000), QString(QChar::ReplacementCharacter));
    EXPECT_EQ(CodePointText(0xDC00), QString(QChar::ReplacementCharacter));
    // A valid code point beyond the basic plane becomes a surrogate pair, two UTF-16 units.
    EXPECT_EQ(CodePointText(0x1D44E).size(), 2);
    EXPECT_EQ(SanitizeShapingText(QString::fromUtf16(u"a\xD800")), QString::fromUtf16(u"a\uFFFD"));
    // Because the out-of-range value becomes one character, the single-glyph path handles it
    // without asking for string shaping.
    EXPECT_NE(GetGlyphInfoByUCS4(lm.shaping, 0, false, 0x110000).Status, gsNeedStringInfo);
    // Empty text gives no script items, hence gsScriptItemizeError.
    EXPECT_EQ(GetGlyphInfo(lm.shaping, 0, false, QString()).Status, gsScriptItemizeError);
    // A null HarfBuzz font is caught with gsErrorNoFontHandle; this aggregate leaves the trailing
    // flags at their defaults.
    EXPECT_EQ(GetGlyphInfo({nullptr, &lm.table, 19}, 0, false, QStringLiteral("a")).Status,
              gsErrorNoFontHandle);

    // A stretchy parenthesis carries its MATH data.
    TGlyphInfo paren = GetGlyphInfo(lm.shaping, 0, false, QStringLiteral("("));
    EXPECT_TRUE(paren.IsVertStretch);
    EXPECT_FALSE(paren.IsHorzStretch);
    // A size variant put in its place is measured again.
    const auto& construction = lm.table.Variants().VertGlyphConstruction.value(paren.GlyphID);
    ASSERT_GE(construction.Variants().size(), 3u);
    const int height = paren.BlackboxRect.Height();
    paren.GlyphID = construction.Variants()[2].Glyph;
    // UpdateGlyphInfo measures whatever glyph is now in GlyphID again, refreshing box, advance and
    // next baseline point together.
    UpdateGlyphInfo(lm.shaping, paren);
    EXPECT_EQ(paren.Status, gsOK);
    EXPECT_GT(paren.BlackboxRect.Height(), height);
    EXPECT_EQ(paren.NextBaselinePoint.x(), paren.piAdvance);

    // A blank keeps a 1 x 1 black box at the origin.
    const TGlyphInfo space = GetGlyphInfo(lm.shaping, 0, false, QStringLiteral(" "));
    EXPECT_EQ(space.Status, gsOK);
    // Same rule as the blank case of GlyphPixelMetrics, while the space still keeps a positive
    // advance.
    EXPECT_EQ(space.BlackboxRect, TRect(0, 0, 1, 1));
    EXPECT_GT(space.piAdvance, 0);
}

TEST(EqFonts, AppliesTheEnginesOwnSubstitutions)
{
    FontShapingFixture synthetic(SyntheticFont("mathtest.ttf"), 20);
    HbFile hb{SyntheticFont("mathtest.ttf")};
    // Each case sets the script level, the dtls flag and UseSsty, then names the glyph the
    // synthetic font should give back.
    const struct
    {
        const char* text;
        int level;
        bool dtls;
        bool useSsty;
        const char* glyph;
    } cases[] = {
        {"A", 0, false, true, "A"},  {"A", 1, false, true, "A.s1"}, {"A", 2, false, true, "A.s2"},
        {"A", 2, false, false, "A"}, {"B", 1, false, true, "B"},    {"i", 0, true, true, "i.dtls1"},
        {"i", 0, false, true, "i"},
    };
    for (const auto& c : cases) {
        // Copies the fixture's TShapingFont so UseSsty can change per case without touching the
        // shared one.
        TShapingFont font = synthetic.shaping;
        font.UseSsty = c.useSsty;
        const TGlyphInfo info = GetGlyphInfo(font, c.level, c.dtls, QString::fromLatin1(c.text));
        EXPECT_EQ(info.Status, gsOK);
        // Levels 1 and 2 pick A.s1 and A.s2 only while UseSsty is on; B has no script variant and
        // stays B, and the dtls flag turns i into i.dtls1.
        EXPECT_EQ(info.GlyphID, hb.Glyph(c.glyph)) << c.text << ' ' << c.level;
    }
    // In a string the level-1 substitution applies glyph by glyph: A becomes A.s1 while B keeps
    // its own glyph.
    const TStringInfo s = GetStringInfo(synthetic.shaping, 1, false, QStringLiteral("AB"));
    ASSERT_EQ(s.Status, ssOK);
    ASSERT_EQ(s.GlyphsCount, 2);
    EXPECT_EQ(s.GlyphsID[0], hb.Glyph("A.s1"));
    EXPECT_EQ(s.GlyphsID[1], hb.Glyph("B"));
}

TEST(EqFonts, MeasuresStringsAndItems)
{
    // Synthetic font at 20 pixels per em, where A advances 10 and has ink from 1 to 9 across and
    // 14 up.
    FontShapingFixture synthetic(SyntheticFont("mathtest.ttf"), 20);
    // The accent has no advance: it neither widens the box nor moves the baseline.
    const TStringInfo accented = GetStringInfo(synthetic.shaping, 0, false, QStringLiteral(u"A\u0301"));
    ASSERT_EQ(accented.Status, ssOK);
    ASSERT_EQ(accented.GlyphsCount, 2);
    EXPECT_EQ(accented.piAdvances[1], 0);
    EXPECT_EQ(accented.NextBaselinePoint, QPoint(10, 0));
    // The union stays A's own TRect(1, -14, 9, 0), so the accent adds nothing outside it in this
    // font.
    EXPECT_EQ(accented.BlackboxRect, TRect(1, -14, 9, 0));
    const TStringInfo pair = GetStringInfo(synthetic.shaping, 0, false, QStringLiteral("Ax"));
    EXPECT_EQ(pair.NextBaselinePoint, QPoint(20, 0));
    // With x placed at pen position 10 the ink ends at 19 while the pen ends at 20.
    EXPECT_EQ(pair.BlackboxRect, TRect(1, -14, 19, 0));
    // ABC splits the advance 20: abcA = 1 is the left bearing, abcB = 19 - 1 = 18 the ink width,
    // abcC = 20 - 19 = 1 the right bearing, so the three add up to the advance.
    EXPECT_EQ(pair.ABC.abcA, 1);
    EXPECT_EQ(pair.ABC.abcC, 1);
    EXPECT_EQ(pair.ABC.abcB, 18);

    FontShapingFixture lm(QString::fromLatin1(LatinModernMath), 19);
    // Latin a and Greek alpha form two script runs, which single-string shaping refuses with
    // ssTooComplex; GetStringItemsInfo handles such text.
    EXPECT_EQ(GetStringInfo(lm.shaping, 0, false, QStringLiteral(u"a\u03B1")).Status, ssTooComplex);
    // Itemized into the Latin run "ab" with two glyphs and the Greek alpha, each shaped on its
    // own.
    TStringItemsInfo items = GetStringItemsInfo(lm.shaping, 0, false, QStringLiteral(u"ab\u03B1"));
    ASSERT_EQ(items.Status, sisOK);
    ASSERT_EQ(items.Items.size(), 2u);
    EXPECT_EQ(items.Items[0].GlyphsCount, 2);
    // Each item starts where the previous one left the baseline, and the whole string ends where
    // the last item ends.
    EXPECT_EQ(items.Items[1].BaselinePoint, items.Items[0].NextBaselinePoint);
    EXPECT_EQ(items.NextBaselinePoint, items.Items[1].NextBaselinePoint);
    // The combined box runs from the first item's left edge to the last item's right edge.
    EXPECT_EQ(items.BlackboxRect.Left, items.Items[0].BlackboxRect.Left);
    EXPECT_EQ(items.BlackboxRect.Right, items.Items[1].BlackboxRect.Right);
    items.Finalize();
    EXPECT_TRUE(items.Items.empty());
}

TEST(EqFonts, OutlinesFollowTheGlyphInPixels)
{
    // The shaping font here is built at 1000 pixels per em, while GlyphOutlinePath gets its own
    // pixel size and units per em, 20 and 1000, and scales to those.
    FontShapingFixture synthetic(SyntheticFont("mathtest.ttf"), 1000);
    HbFile hb{SyntheticFont("mathtest.ttf")};
    const QPainterPath box = GlyphOutlinePath(synthetic.font.get(), hb.Glyph("A"), 20, 1000);
    // At 20 pixels the box glyph's outline is exactly its ink, 1 to 9 across and 14 up, matching
    // the black box measured in MeasuresStringsAndItems.
    EXPECT_EQ(box.boundingRect(), QRectF(1, -14, 8, 14));

    // TrueType quadratics arrive as cubics; the outline fills the glyph's black box.
    for (const char* path : {DejaVuMath, LatinModernMath}) {
        FontShapingFixture font(QString::fromLatin1(path), 40);
        // U+2211, the summation sign, is shaped at 40 pixels to get its rounded black box.
        const TGlyphInfo sum = GetGlyphInfoByUCS4(font.shaping, 0, false, 0x2211);
        ASSERT_EQ(sum.Status, gsOK) << path;
        const QPainterPath outline =
            GlyphOutlinePath(font.font.get(), sum.GlyphID, 40, font.face->UnitsPerEm());
        bool curves = false;
        // One cubic segment is enough; QPainterPath stores quadratic segments as cubics, so
        // CurveToElement covers both.
        for (int i = 0; i < outline.elementCount(); ++i)
            curves |= outline.elementAt(i).type == QPainterPath::CurveToElement;
        EXPECT_TRUE(curves) << path;
        const QRectF bounds = outline.boundingRect();
        EXPECT_GE(bounds.left(), sum.BlackboxRect.Left) << path;
        EXPECT_LE(bounds.right(), sum.BlackboxRect.Right) << path;
        EXPECT_GE(bounds.top(), sum.BlackboxRect.Top) << path;
        EXPECT_LE(bounds.bottom(), sum.BlackboxRect.Bottom) << path;
        // The black box is rounded outwards by less than a pixel on each side, so the exact
        // outline may be up to two pixels narrower but no more.
        EXPECT_GT(bounds.width(), sum.BlackboxRect.Width() - 2) << path;
    }
}

TEST(EqFonts, CachedShapingGivesTheSameResults)
{
    FontShapingFixture lm(QString::fromLatin1(LatinModernMath), 19);
    TShapingCache cache;
    TShapingFont cached = lm.shaping;
    cached.Cache = &cache;
    // The tokens cover a Latin letter, Greek, a letter outside the basic plane, a character
    // missing from the font, a word, a letter with a combining accent and an operator.
    const QString tokens[] = {
        QStringLiteral("a"),       QStringLiteral(u"\u03B1"), QStringLiteral(u"\U0001D44E"),
        QStringLiteral(u"\u4E00"), QStringLiteral("sin"),     QStringLiteral(u"a\u0301"),
        QStringLiteral("+")};
    // The first pass fills the cache and the second reads from it, so both miss and hit paths must
    // match the uncached results.
    for (int pass = 0; pass < 2; ++pass) {
        for (const QString& token : tokens) {
            // Both levels are checked because the script level changes which glyph is chosen.
            for (int level : {0, 1}) {
                const TGlyphInfo plain = GetGlyphInfo(lm.shaping, level, true, token);
                const TGlyphInfo fromCache = GetGlyphInfo(cached, level, true, token);
                EXPECT_EQ(fromCache.Status, plain.Status) << token.toStdString();
                EXPECT_EQ(fromCache.GlyphID, plain.GlyphID) << token.toStdString();
                EXPECT_EQ(fromCache.piAdvance, plain.piAdvance) << token.toStdString();
                EXPECT_EQ(fromCache.BlackboxRect, plain.BlackboxRect) << token.toStdString();
                const TStringInfo s = GetStringInfo(lm.shaping, level, true, token);
                const TStringInfo sc = GetStringInfo(cached, level, true, token);
                EXPECT_EQ(sc.Status, s.Status) << token.toStdString();
                EXPECT_EQ(sc.GlyphsID, s.GlyphsID) << token.toStdString();
                EXPECT_EQ(sc.piAdvances, s.piAdvances) << token.toStdString();
                EXPECT_EQ(sc.NextBaselinePoint, s.NextBaselinePoint) << token.toStdString();
                EXPECT_EQ(sc.BlackboxRect, s.BlackboxRect) << token.toStdString();
            }
        }
    }
    // All three maps end non-empty, so glyph lookups, string runs and glyph metrics each pass
    // through the cache.
    EXPECT_FALSE(cache.Glyphs.isEmpty());
    EXPECT_FALSE(cache.Runs.isEmpty());
    EXPECT_FALSE(cache.GlyphMetrics.isEmpty());
}

// Every new text is kept until the cache holds its limit; then the kept runs start over.
TEST(EqFonts, ShapedRunsAreKeptUpToTheirLimit)
{
    FontShapingFixture lm(QString::fromLatin1(LatinModernMath), 19);
    TShapingCache cache;
    TShapingFont cached = lm.shaping;
    cached.Cache = &cache;
    // MaxRuns + 1 distinct texts, one more than the cache may keep, make the limit be reached
    // once.
    for (int i = 0; i <= TShapingCache::MaxRuns; ++i)
        GetStringInfo(cached, 0, true, QStringLiteral("ab%1").arg(i));
    EXPECT_LE(cache.Runs.size(), TShapingCache::MaxRuns);
    // The last text is present after the limit was reached, so a full cache makes room instead of
    // refusing new runs.
    EXPECT_TRUE(cache.Runs.contains(QStringLiteral("ab%1").arg(TShapingCache::MaxRuns)));
}

TEST(EqFonts, PaintsGlyphsAndStringOutlines)
{
    FontShapingFixture synthetic(SyntheticFont("mathtest.ttf"), 20);
    HbFile hb{SyntheticFont("mathtest.ttf")};
    // The box glyph spans 1 .. 9 across and 14 pixels up from the baseline; "x" 8.6 up.
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // Paints A with its origin at (10, 30), so its ink covers x 11 to 19 and y 16 to 30.
        PaintGlyph(painter, synthetic.font.get(), hb.Glyph("A"), QPointF(10, 30), 20, 1000, Qt::black);
        const QRectF band(20, 20, 20, 5);
        // The second A, at (20, 30), is clipped to the band y 20 to 25.
        PaintGlyph(painter, synthetic.font.get(), hb.Glyph("A"), QPointF(20, 30), 20, 1000, Qt::black, &band);
        // PaintGlyph leaves the painter without clipping after using the band.
        EXPECT_FALSE(painter.hasClipping());
    }
    EXPECT_EQ(image.pixel(15, 20), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(15, 16), qRgb(0, 0, 0));
    // Row 15 lies just above the ink top 30 - 14 = 16, and column 10 left of the first ink column
    // 11.
    EXPECT_EQ(image.pixel(15, 15), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(10, 20), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(25, 22), qRgb(0, 0, 0));
    // Inside the second glyph, row 22 is within the band and row 27 below it, so only row 22 is
    // painted.
    EXPECT_EQ(image.pixel(25, 27), qRgb(255, 255, 255));

    const TStringInfo text = GetStringInfo(synthetic.shaping, 0, false, QStringLiteral("AxA"));
    ASSERT_EQ(text.Status, ssOK);
    // Three advances of 10 put the last A's ink at 21 to 29, so the outline spans 1 to 29, width
    // 28.
    EXPECT_EQ(StringOutline(synthetic.shaping, text, QPoint(0, 0)).boundingRect(), QRectF(1, -14, 28, 14));
    // From the second glyph on, the first at the origin.
    EXPECT_EQ(StringOutline(synthetic.shaping, text, QPoint(0, 0), 1).boundingRect(), QRectF(1, -14, 18, 14));
    // A count of 1 after start index 1 keeps only x, whose ink is 8 wide and 8.6 high.
    EXPECT_EQ(StringOutline(synthetic.shaping, text, QPoint(0, 0), 1, 1).boundingRect(),
              QRectF(1, -8.6, 8, 8.6));
}
