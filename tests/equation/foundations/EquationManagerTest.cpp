/*
 * Tests TEquationManager on a small synthetic font and, in places, on installed math fonts. The
 * fixture loads mathtest.ttf, keeps its MATH table, and looks glyph ids up by name so cases can
 * name glyphs. The tests follow how sizes flow: a size in half points, the resolution, a math
 * style and a size step give pixels per em. That value scales design-unit constants, kerns,
 * variants, assemblies and spaces into pixels, and picks the cached HarfBuzz font for a size.
 * Other tests check that a manager on an unusable file answers zeros and nulls, and that loading a
 * new file replaces its table and fonts.
 */
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/MathFontLookup.h"
#include "tests/equation/foundations/MathFontTestFonts.h"

#include <gtest/gtest.h>

using namespace eqfonttest;

namespace {

// The synthetic font: 1000 units per em, script percents 70 and 50, so that at 96 dpi a
// size of 1500 half points is 1000 pixels per em and design units are pixels.
class EqFontsManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager.SetFontFile(SyntheticFont("mathtest.ttf"));
        ASSERT_TRUE(manager.IsInitialized());
        // Kept after the load succeeds; the shaping-font test compares it with the table pointer
        // the manager hands out.
        table = manager.MathTable();
    }

    quint16 Glyph(const char* AName) const
    {
        // Reads the name from a separate HbFile over the same synthetic file, giving the id the
        // manager's font uses for that glyph.
        return quint16(HbFile(SyntheticFont("mathtest.ttf")).Glyph(AName));
    }

    TEquationManager manager;
    const TMathTable* table = nullptr;
};

// Stands for no custom size: one em, the value GetMinMathSize also reports when the smaller size
// is not custom.
const TMathSizeEx kNoCustomSize = MathSizeEx(1, sdEm);

} // namespace

TEST_F(EqFontsManager, SizeStepsAndStylesGivePixelsPerEm)
{
    // 28 half points are 14 pt; at 96 dpi that is 14 × 96 / 72 = 18.67, giving 19 pixels per em.
    // Script style scales by the font's 70 percent to 13.07, giving 13, and scriptscript by 50
    // percent to 9. The custom 14 pt equals the base size. 1.5 em gives 28, and in script style
    // 1.5 × 13.07 = 19.6, giving 20. 27 mu is 1.5 em, so it also gives 28. GetFontHeight is the
    // same value negated.
    const struct
    {
        int fontsizeDouble;
        TMathStyle style;
        TMathSize size;
        TMathSizeEx custom;
        int ppem;
    } cases[] = {
        {28, msTextStyle, msNormal, kNoCustomSize, 19}, // 18.67, rounded by the multiply-divide
        {28, msDisplayStyleCramped, msNormal, kNoCustomSize, 19},
        {28, msTextStyle, msLarge1, kNoCustomSize, 22},
        {28, msScriptStyle, msNormal, kNoCustomSize, 13}, // 13.07 with the font's 70 percent
        {28, msScriptScriptStyleCramped, msNormal, kNoCustomSize, 9},
        {28, msTextStyle, msFontScript, kNoCustomSize, 13},
        {28, msTextStyle, msFontScriptScript, kNoCustomSize, 9},
        {28, msTextStyle, msTiny1, kNoCustomSize, 9},
        {28, msTextStyle, msHuge2, kNoCustomSize, 46},
        {28, msScriptStyle, msLarge2, kNoCustomSize, 19}, // 18.82
        {28, msTextStyle, msCustom, MathSizeEx(14, sdPoint), 19},
        {28, msTextStyle, msCustom, MathSizeEx(1.5, sdEm), 28},
        {28, msScriptStyle, msCustom, MathSizeEx(1.5, sdEm), 20}, // 19.6
        {28, msTextStyle, msCustom, MathSizeEx(27, sdMu), 28},
        {1500, msTextStyle, msNormal, kNoCustomSize, 1000},
        // Never 0, so nothing divides by it and no constant reads in design units.
        {1, msScriptScriptStyle, msTiny1, kNoCustomSize, 1},
        {28, msTextStyle, msCustom, MathSizeEx(0, sdPoint), 1},
        {28, msTextStyle, msCustom, MathSizeEx(2, TSizeDimension(40)), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.fontsizeDouble << " style " << int(c.style) << " size " << int(c.size));
        EXPECT_EQ(manager.GetPixelsPerEm(96, c.fontsizeDouble, c.style, c.size, c.custom), c.ppem);
        EXPECT_EQ(manager.GetFontHeight(96, c.fontsizeDouble, c.style, c.size, c.custom), -c.ppem);
    }
    // GetNormalPixelsPerEm takes no style or size. At 144 dpi, 14 pt gives 28. One mu at 1000
    // pixels per em is 1000 / 18, so 9 mu is 500.
    EXPECT_EQ(manager.GetNormalPixelsPerEm(96, 28), 19);
    EXPECT_EQ(manager.GetPixelsPerEm(144, 28, msTextStyle, msNormal, kNoCustomSize), 28);
    EXPECT_EQ(manager.GetMuSpace(96, 1500, 9, msTextStyle, msNormal, kNoCustomSize), 500);
}

TEST_F(EqFontsManager, GetSizeTurnsTeXUnitsIntoPixels)
{
    // Each length is one inch in its unit, 96 pixels at 96 dpi, using the TeX ratios of 72.27 pt,
    // 6 pc, 72 bp, 2.54 cm and 25.4 mm to the inch, and 65536 sp to the point. Pixels pass
    // through, rounding halves to even. Mu and em follow the style's pixels per em, and an unknown
    // dimension gives 0.
    const struct
    {
        double size;
        TSizeDimension dimension;
        TMathStyle style;
        int pixels;
    } cases[] = {
        {1, sdInch, msTextStyle, 96},
        {72.27, sdPoint, msTextStyle, 96},
        {6, sdPica, msTextStyle, 96},
        {72, sdBigPoint, msTextStyle, 96},
        {2.54, sdCentimeter, msTextStyle, 96},
        {25.4, sdMillimeter, msTextStyle, 96},
        {72.27 / 1.0700086430423509076, sdDidotPoint, msTextStyle, 96},
        {65536 * 72.27, sdScaledPoint, msTextStyle, 96},
        {2.5, sdPixel, msTextStyle, 2}, // halves go to even
        {3.5, sdPixel, msTextStyle, 4},
        {18, sdMu, msTextStyle, 19}, // one em, 18.67 before rounding
        {1, sdEm, msTextStyle, 19},
        {18, sdMu, msScriptStyle, 13},
        {1, sdEm, msScriptScriptStyle, 9},
        {1, TSizeDimension(40), msTextStyle, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(manager.GetSize(c.size, c.dimension, 96, 28, c.style, msNormal, kNoCustomSize), c.pixels)
            << c.size << " unit " << int(c.dimension) << " style " << int(c.style);
    // The ex case is computed from the table: 18.67 pixels per em, scaled by the font's ex size
    // over its em size, then rounded.
    const double em = 28 * 96 / 144.0;
    EXPECT_EQ(manager.GetSize(1, sdEx, 96, 28, msTextStyle, msNormal, kNoCustomSize),
              qRound(em * table->ExSize() / table->EmSize()));
}

TEST_F(EqFontsManager, GetMinMathSizeKeepsTheSmallerSize)
{
    // Sizes are compared at 20 half points and 96 dpi. Named steps compare by their scale, and on
    // a tie the left one stays. Custom sizes in different units are compared after conversion, so
    // 1 in, 72.27 pt, wins over 80 pt and comes back in points. When a named step meets a custom
    // size, the result is custom and in em: msScript's 0.7 em beats 8 pt, 6 pt beats msLarge1, and
    // 9 mu is 0.5 em.
    const struct
    {
        TMathSize left;
        TMathSizeEx leftEx;
        TMathSize right;
        TMathSizeEx rightEx;
        TMathSize result;
        TMathSizeEx resultEx;
    } cases[] = {
        {msScript, {}, msSmall, {}, msScript, MathSizeEx(1, sdEm)},
        {msSmall, {}, msScript, {}, msScript, MathSizeEx(1, sdEm)},
        {msLarge1, {}, msLarge1, {}, msLarge1, MathSizeEx(1, sdEm)},
        // The font's 70 percent equals msScript: the left one stays.
        {msFontScript, {}, msScript, {}, msFontScript, MathSizeEx(1, sdEm)},
        {msTiny2, {}, msFontScriptScript, {}, msFontScriptScript, MathSizeEx(1, sdEm)},
        {msCustom, MathSizeEx(10, sdPoint), msCustom, MathSizeEx(10, sdPoint), msCustom,
         MathSizeEx(10, sdPoint)},
        {msCustom, MathSizeEx(12, sdPoint), msCustom, MathSizeEx(10, sdPoint), msCustom,
         MathSizeEx(10, sdPoint)},
        {msCustom, MathSizeEx(1, sdInch), msCustom, MathSizeEx(80, sdPoint), msCustom,
         MathSizeEx(72.27, sdPoint)},
        // Points against em at 10 points: 8 pt is 0.8 em.
        {msScript, {}, msCustom, MathSizeEx(8, sdPoint), msCustom, MathSizeEx(0.7, sdEm)},
        {msCustom, MathSizeEx(6, sdPoint), msLarge1, {}, msCustom, MathSizeEx(0.6, sdEm)},
        {msCustom, MathSizeEx(9, sdMu), msNormal, {}, msCustom, MathSizeEx(0.5, sdEm)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.left) << " " << c.leftEx.Value << " / " << int(c.right)
                                        << " " << c.rightEx.Value);
        // Starts at a value no case expects, so each case shows the output is written.
        TMathSizeEx sizeEx = MathSizeEx(-5, sdPixel);
        EXPECT_EQ(manager.GetMinMathSize(20, 96, c.left, c.leftEx, c.right, c.rightEx, sizeEx), c.result);
        EXPECT_EQ(sizeEx.Dimension, c.resultEx.Dimension);
        EXPECT_NEAR(sizeEx.Value, c.resultEx.Value, 1e-9);
    }
}

TEST_F(EqFontsManager, MathConstantsFollowTheStyleAndTheDeviceTable)
{
    // At 1500 half points design units are pixels, so these are the font's values directly.
    // Display and text style read different shift-up constants, script style scales by 70 percent
    // (290 × 0.7 = 203), and cramped style reads its own superscript shift. At small sizes the
    // device table's correction moves the rounded value, as the inline notes trace.
    const struct
    {
        TMathConst constant;
        int fontsizeDouble;
        TMathStyle style;
        int pixels;
    } cases[] = {
        {mcAxisHeight, 20, msTextStyle, 2},  // 3.33 at 13 ppem, whose correction is -1
        {mcAxisHeight, 28, msTextStyle, 5},  // 4.75 at 19 ppem, no correction
        {mcAxisHeight, 1, msScriptStyle, 0}, // 1 ppem, never the design value
        {mcFractionNumeratorShiftUp, 1500, msDisplayStyle, 300},
        {mcFractionNumeratorShiftUp, 1500, msTextStyle, 290},
        {mcFractionNumeratorShiftUp, 1500, msScriptStyle, 203},
        {mcSuperScriptShiftUp, 1500, msTextStyleCramped, 90},
        {mcSuperScriptShiftUp, 1500, msTextStyle, 80},
    };
    for (const auto& c : cases)
        EXPECT_EQ(manager.GetMathConst(c.constant, 96, c.fontsizeDouble, c.style, msNormal, kNoCustomSize),
                  c.pixels)
            << int(c.constant) << " at " << c.fontsizeDouble << " style " << int(c.style);
    // GetAxisHeight gives the text-style value, matching the 20 half point case above.
    // GetMathConst2 returns raw table values, percents and design units alike.
    // ConvertDesignToPixel halves 300 in scriptscript style at 1000 pixels per em, by the font's
    // 50 percent.
    EXPECT_EQ(manager.GetAxisHeight(96, 20), 2);
    EXPECT_EQ(manager.GetMathConst2(mcDisplayOperatorMinHeight), 1500);
    EXPECT_EQ(manager.GetMathConst2(mcRadicalDegreeBottomRaisePercent), 60);
    EXPECT_EQ(manager.GetMathConst2(mcScriptPercentScaleDown), 70);
    EXPECT_EQ(manager.GetMathConst2(mcScriptScriptPercentScaleDown), 50);
    EXPECT_EQ(manager.ConvertDesignToPixel(96, 300, 1500, msScriptScriptStyle, msNormal, kNoCustomSize), 150);
}

TEST_F(EqFontsManager, KernShiftsComeFromTheGlyphsCutInKern)
{
    const quint16 a = Glyph("A");
    // The top-right kern of A steps with the height asked for: 1 at 5, 2 from 10 up to 19, and 3
    // at 20. A has no bottom-left kern and x has no kern record, so both give 0, and GetKernInfo
    // returns null for x.
    for (const auto& [height, kern] : {std::pair{5, 1}, {10, 2}, {19, 2}, {20, 3}})
        EXPECT_EQ(
            manager.GetKernShift(a, mkaTopRight, height, 96, 1500, msTextStyle, msNormal, kNoCustomSize),
            kern)
            << height;
    EXPECT_EQ(manager.GetKernShift(a, mkaBottomLeft, 5, 96, 1500, msTextStyle, msNormal, kNoCustomSize), 0);
    EXPECT_EQ(
        manager.GetKernShift(Glyph("x"), mkaTopRight, 5, 96, 1500, msTextStyle, msNormal, kNoCustomSize), 0);
    EXPECT_EQ(manager.GetKernInfo(Glyph("x")), nullptr);
}

TEST_F(EqFontsManager, FindsVariantsOfAStretchyGlyph)
{
    const quint16 paren = Glyph("paren");
    const quint16 large = Glyph("paren.v1");
    const quint16 plain = Glyph("B"); // an assembly without variants
    // Outputs start at 77, and canAssembly at the opposite of the expected value, so each case
    // shows every out parameter is written. paren is 1000 units and paren.v1 1500. By minimum
    // size, 1200 gives paren.v1, and 1600 finds nothing though an assembly remains possible. paren
    // has nothing horizontal, and glyph 0 has nothing at all.
    const struct
    {
        quint16 glyph;
        bool vertical;
        bool byMinSize;
        int size;
        bool found;
        quint16 variant;
        int realSize;
        bool canAssembly;
    } cases[] = {
        {paren, true, false, 1000, true, paren, 1000, true},
        {paren, true, false, 1300, true, paren, 1000, true},
        // Every variant stays below the tolerance: the nearest comes back, but the assembly is due.
        {paren, true, false, 1400, false, large, 1500, true},
        {paren, true, true, 1200, true, large, 1500, true},
        {paren, true, true, 1600, false, 0, 0, true},
        {paren, false, false, 1000, false, 0, 0, false},
        {0, true, false, 1000, false, 0, 0, false},
        {plain, true, false, 1000, false, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.glyph << (c.vertical ? " vertical " : " horizontal ") << c.size
                                        << (c.byMinSize ? " min" : ""));
        quint16 variant = 77;
        int realSize = 77;
        bool canAssembly = !c.canAssembly;
        const bool found =
            c.byMinSize ? manager.FindGlyphByMinSize(96, 1500, msTextStyle, msNormal, kNoCustomSize, c.glyph,
                                                     c.vertical, c.size, variant, realSize, canAssembly)
                        : manager.FindGlyphBySize(96, 1500, msTextStyle, msNormal, kNoCustomSize, c.glyph,
                                                  c.vertical, c.size, variant, realSize, canAssembly);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(variant, c.variant);
        EXPECT_EQ(realSize, c.realSize);
        EXPECT_EQ(canAssembly, c.canAssembly);
    }
    // FindGlyphMinSize skips paren at exactly 1000 and finds nothing at 1500, so it takes a
    // variant larger than the size given. It writes 0 when none exists.
    quint16 variant = 77;
    EXPECT_TRUE(manager.FindGlyphMinSize(paren, true, 1000, variant));
    EXPECT_EQ(variant, large);
    EXPECT_FALSE(manager.FindGlyphMinSize(paren, true, 1500, variant));
    EXPECT_EQ(variant, 0);
}

TEST_F(EqFontsManager, AssembliesAreLaidOutInPixels)
{
    std::vector<TGlyphAssemblyPosition> parts;
    int realSize = 0;
    int italic = 0;
    // 500 pixels per em: 1500 pixels ask for 3000 design units.
    ASSERT_TRUE(manager.GetAssembly(96, 750, msTextStyle, msNormal, kNoCustomSize, Glyph("paren"), true, 1500,
                                    realSize, italic, parts));
    // realSize is the last part's offset plus 600, in design units, halved with rounding up for
    // 500 pixels per em. For a vertical assembly the parts run from bottom to top.
    EXPECT_GE(realSize, 1500);
    EXPECT_EQ(realSize, (parts.back().Offset + 600 + 1) / 2);
    EXPECT_EQ(italic, 3); // 5 design units, 2.5 pixels
    EXPECT_EQ(parts.front().Glyph, Glyph("paren.bot"));
    EXPECT_EQ(parts.back().Glyph, Glyph("paren.top"));

    // Without an extender the parts stop at their own length.
    ASSERT_TRUE(manager.GetAssembly(96, 1500, msTextStyle, msNormal, kNoCustomSize, Glyph("B"), true, 5000,
                                    realSize, italic, parts));
    // B's two parts, laid end to end, come to 1190 pixels at 1000 pixels per em, far short of the
    // 5000 asked.
    EXPECT_EQ(parts.size(), 2u);
    EXPECT_EQ(realSize, 1190);

    // At the smallest size the pixels per em stay 1: no division by zero.
    ASSERT_TRUE(manager.GetAssembly(96, 1, msScriptScriptStyle, msTiny1, kNoCustomSize, Glyph("paren"), true,
                                    3, realSize, italic, parts));
    EXPECT_GE(realSize, 3);

    // A horizontal request on paren fails and clears both outputs, so parts from the call above do
    // not remain.
    EXPECT_FALSE(manager.GetAssembly(96, 1500, msTextStyle, msNormal, kNoCustomSize, Glyph("paren"), false,
                                     3000, realSize, italic, parts));
    EXPECT_TRUE(parts.empty());
    EXPECT_EQ(realSize, 0);
}

TEST_F(EqFontsManager, SpacesAndFeatureSubstitutions)
{
    // At 30 half points, 15 pt, there are 20 pixels per em at 96 dpi, and the normal space is 10
    // pixels. Script style scales that to 7, and the alignment point has no width.
    EXPECT_EQ(manager.GetSpaceSize(mstNormal, 96, 30, msTextStyle, msNormal, kNoCustomSize), 10);
    EXPECT_EQ(manager.GetSpaceSize(mstNormal, 96, 30, msScriptStyle, msNormal, kNoCustomSize), 7);
    EXPECT_EQ(manager.GetSpaceSize(mstAlignPoint, 96, 30, msTextStyle, msNormal, kNoCustomSize), 0);

    quint16 replacement = 77;
    // flac and dtls are OpenType feature tags for flattened accents and dotless forms. The call
    // reports whether the glyph has a substitute under that feature and writes it, or 0 when there
    // is none.
    EXPECT_TRUE(manager.CanShapeFlacGlyph(Glyph("acute"), replacement));
    EXPECT_EQ(replacement, Glyph("acute.flat"));
    EXPECT_FALSE(manager.CanShapeFlacGlyph(Glyph("x"), replacement));
    EXPECT_EQ(replacement, 0);
    EXPECT_TRUE(manager.CanShapeDtlsGlyph(Glyph("i"), replacement));
    EXPECT_EQ(replacement, Glyph("i.dtls1"));
}

TEST_F(EqFontsManager, KeepsOneFontPerPixelHeight)
{
    // Fonts are cached by pixel height, and GetFontFromHeight takes the negated pixels per em, so
    // -19 finds the 28 half point font. Display style has the same height and so shares the font,
    // while msLarge1 at 22 pixels gets another.
    hb_font_t* normal = manager.GetFont(96, 28, msTextStyle, msNormal, kNoCustomSize);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(manager.GetFontFromHeight(-19), normal);
    EXPECT_EQ(manager.GetFont(96, 28, msDisplayStyle, msNormal, kNoCustomSize), normal);
    EXPECT_NE(manager.GetFont(96, 28, msTextStyle, msLarge1, kNoCustomSize), normal);
    unsigned int xppem = 0, yppem = 0;
    hb_font_get_ppem(normal, &xppem, &yppem);
    EXPECT_EQ(xppem, 19u);

    // The shaping font bundles the cached font, the MATH table and the pixels per em. Its cache is
    // the same one found by height, and it must exist.
    const TShapingFont shaping = manager.GetShapingFont(96, 28, msTextStyle, msNormal, kNoCustomSize);
    EXPECT_EQ(shaping.Font, normal);
    EXPECT_EQ(shaping.Table, table);
    EXPECT_EQ(shaping.PixelsPerEm, 19);
    EXPECT_EQ(shaping.Cache, manager.GetShapingFontFromHeight(-19).Cache);
    ASSERT_NE(shaping.Cache, nullptr);
}

TEST(EqFontsManagerUninitialised, MeasuresNothingAndFindsNothing)
{
    // A truncated file and an absent one both leave the manager uninitialised. Every query must
    // then answer zero, null or false, and out parameters are cleared rather than left at 77.
    for (const char* file : {"mathtest-truncated.ttf", "missing.ttf"}) {
        SCOPED_TRACE(file);
        TEquationManager manager;
        manager.SetFontFile(SyntheticFont(file));
        EXPECT_FALSE(manager.IsInitialized());
        EXPECT_EQ(manager.MathTable(), nullptr);
        EXPECT_EQ(manager.GetMathConst(mcAxisHeight, 96, 28, msTextStyle, msNormal, kNoCustomSize), 0);
        EXPECT_EQ(manager.GetSize(1, sdInch, 96, 28, msTextStyle, msNormal, kNoCustomSize), 0);
        EXPECT_EQ(manager.GetMathConst2(mcScriptPercentScaleDown), 0);
        EXPECT_EQ(manager.GetFont(96, 28, msTextStyle, msNormal, kNoCustomSize), nullptr);
        EXPECT_EQ(manager.GetShapingFont(96, 28, msTextStyle, msNormal, kNoCustomSize).Font, nullptr);
        EXPECT_EQ(manager.GetSpaceSize(mstNormal, 96, 28, msTextStyle, msNormal, kNoCustomSize), 0);
        quint16 variant = 77;
        int realSize = 77;
        bool canAssembly = true;
        EXPECT_FALSE(manager.FindGlyphBySize(96, 28, msTextStyle, msNormal, kNoCustomSize, 13, true, 30,
                                             variant, realSize, canAssembly));
        EXPECT_EQ(variant, 0);
        EXPECT_FALSE(canAssembly);
        EXPECT_FALSE(manager.CanShapeFlacGlyph(11, variant));
    }
}

TEST_F(EqFontsManager, ANewFontReplacesTheTableAndTheCachedFonts)
{
    // The synthetic font has 18 glyphs. A larger count after loading Latin Modern Math shows the
    // cached font at the same size was dropped, and 1300 shows the constant comes from the new
    // table.
    hb_font_t* synthetic = manager.GetFont(96, 28, msTextStyle, msNormal, kNoCustomSize);
    ASSERT_EQ(hb_face_get_glyph_count(hb_font_get_face(synthetic)), 18u);
    manager.SetFontFile(QString::fromLatin1(LatinModernMath));
    ASSERT_TRUE(manager.IsInitialized());
    EXPECT_EQ(manager.GetMathConst2(mcDisplayOperatorMinHeight), 1300);
    EXPECT_GT(hb_face_get_glyph_count(
                  hb_font_get_face(manager.GetFont(96, 28, msTextStyle, msNormal, kNoCustomSize))),
              18u);
}

TEST(EqFontsManagerFallbacks, AreTheInstalledSubstitutesOtherThanItsOwnFaceInOrder)
{
    TEquationManager standard;
    ASSERT_TRUE(standard.IsInitialized());
    QStringList expected;
    for (const QString& family : DefaultMathFontSubstitutes())
        if (FindFontFile(family) && family != standard.FaceName())
            expected << family;
    QStringList faces;
    for (TEquationManager* fallback : standard.FallbackManagers())
        faces << fallback->FaceName();
    EXPECT_EQ(faces, expected);
    EXPECT_FALSE(faces.isEmpty());
    // Kept: draw infos point to them.
    EXPECT_EQ(standard.FallbackManagers(), standard.FallbackManagers());
}
