/*
 * Checks the draw infos a TEquationManager builds for text in the Latin Modern Math test font. It
 * covers which kind is chosen for a string, the boxes and spacing they report, fallback fonts for
 * missing glyphs, partial drawing, stretching into variants and assemblies, the SVG path text, and
 * painting. The fixture loads the font and sets the size and 96 dpi, then builds one layout that
 * every helper passes on with text style, normal size and a one-em size. Outlines are compared as
 * SVG path strings, taken either from GetSVGPath or from drawing while the layout's RecordedPath
 * points at a QPainterPath.
 */
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/EquationProperties.h"
#include "tests/equation/foundations/MathFontTestFonts.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace eqfonttest;

namespace {

// The one-em size passed to every manager and draw-info call here.
const TMathSizeEx kDrawInfoSizeEx = MathSizeEx(1, sdEm);

// Latin Modern Math at 14 pt and 96 dpi: 19 pixels per em in text style.
class EqFoundationsDrawInfo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager.SetFontFile(QString::fromLatin1(LatinModernMath));
        // Every later test assumes the font loaded, so SetUp stops here if it did not.
        ASSERT_TRUE(manager.IsInitialized());
        properties.SetFontsizeDouble(28);
        dc.PixelsPerInch = 96;
        // The layout is built only after the font size and dpi are set, so it is created from
        // those values.
        layout = TEquationLayoutInfo::Create(dc, &properties);
    }

    std::unique_ptr<TMathDrawInfo> ByString(const QString& AText)
    {
        return TMathDrawInfo::CreateInfoByString(false, AText, msTextStyle, msNormal, kDrawInfoSizeEx, layout,
                                                 manager);
    }
    std::unique_ptr<TMathDrawInfo> ByChar(quint32 AChar)
    {
        return TMathDrawInfo::CreateInfoByChar(false, AChar, msTextStyle, msNormal, kDrawInfoSizeEx, layout,
                                               manager);
    }
    QString SvgOf(TMathDrawInfo& AInfo, int AX = 0, int AY = 0)
    {
        return AInfo.GetSVGPath(AX, AY, msTextStyle, msNormal, kDrawInfoSizeEx, layout, manager);
    }
    // The outline PartialDraw makes, in SVG path form.
    QString PartialSvgOf(const TMathDrawInfo& AInfo, int AStart, int AEnd)
    {
        QPainterPath path;
        // A copy of the layout with RecordedPath set collects the outline instead of painting, and
        // the fixture's layout stays untouched.
        TEquationLayoutInfo recording = layout;
        recording.DC.RecordedPath = &path;
        AInfo.PartialDraw(0, 0, AStart, AEnd, msTextStyle, msNormal, kDrawInfoSizeEx, recording, manager);
        return SvgPathData(path);
    }
    // Draws AInfo at (10, 40) on a transparent picture in AColor and returns the painted
    // pixels, each checked to lie inside the info's black box.
    std::vector<QRgb> PaintedInk(const TMathDrawInfo& AInfo, TMathColor AColor, const QString& ATrace)
    {
        // Each painted pixel must lie in the black box moved by the same (10, 40) the info was
        // drawn at. The pixels are returned so that callers can count them and check their colour.
        QImage image(80, 60, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        TDrawContext paintDc(&painter);
        paintDc.TextColor = AColor;
        const TEquationLayoutInfo painting = TEquationLayoutInfo::Create(paintDc, &properties);
        AInfo.Draw(10, 40, msTextStyle, msNormal, kDrawInfoSizeEx, painting, manager);
        painter.end();
        const TRect ink = AInfo.GetBlackboxRect().Offset(10, 40);
        std::vector<QRgb> painted;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) == 0)
                    continue;
                painted.push_back(image.pixel(x, y));
                EXPECT_TRUE(x >= ink.Left && x < ink.Right && y >= ink.Top && y < ink.Bottom)
                    << qPrintable(ATrace) << ' ' << x << ',' << y;
            }
        return painted;
    }
    int AssemblySize(quint16 AGlyph, bool AVertical, int ASize)
    {
        int realSize = 0;
        int italic = 0;
        std::vector<TGlyphAssemblyPosition> parts;
        // Only the assembly's real size is needed; the part list and the italic correction are
        // dropped.
        manager.GetAssembly(96, 28, msTextStyle, msNormal, kDrawInfoSizeEx, AGlyph, AVertical, ASize,
                            realSize, italic, parts);
        return realSize;
    }

    TEquationManager manager;
    TEquationProperties properties;
    TDrawContext dc;
    TEquationLayoutInfo layout;
};

} // namespace

TEST_F(EqFoundationsDrawInfo, TheCheapestKindThatShowsTheText)
{
    const struct
    {
        QString text;
        const char* kind;
        int glyphs;
    } cases[] = {
        {QStringLiteral("a"), "glyph", 1},
        {QStringLiteral("a\u0301"), "string", 1}, // two code points, composed by shaping
        {QStringLiteral("abc"), "string", 3},
        {QStringLiteral("a\u03B1"), "items", 2}, // Latin and Greek
        {QStringLiteral("\u4E00"), "glyph", 1},  // not in the font: glyph 0
    };
    for (const auto& c : cases) {
        const auto info = ByString(c.text);
        // Sorts the info by its dynamic type into one glyph, one shaped string, or several string
        // items.
        const char* kind = dynamic_cast<TGlyphDrawInfo*>(info.get())         ? "glyph"
                           : dynamic_cast<TStringDrawInfo*>(info.get())      ? "string"
                           : dynamic_cast<TStringItemsDrawInfo*>(info.get()) ? "items"
                                                                             : "other";
        EXPECT_STREQ(kind, c.kind) << qPrintable(c.text);
        EXPECT_EQ(info->GlyphsCount(), c.glyphs) << qPrintable(c.text);
    }
    // A character the font lacks still gives a glyph info, with glyph id 0.
    EXPECT_EQ(ByString(QStringLiteral("\u4E00"))->GetGlyphId(), 0);
    EXPECT_NE(ByChar(U'a')->GetGlyphId(), 0);
}

TEST_F(EqFoundationsDrawInfo, BoxesFollowTheMeasuredRecords)
{
    auto glyph = ByChar(U'(');
    const TLayoutData box = glyph->GetLayout();
    EXPECT_GT(box.Height, 0);
    EXPECT_GT(box.Depth, 0);
    EXPECT_GT(box.Width, 0);
    // The height is the part above the baseline plus the depth. The black box starts Height above
    // the baseline at y 0, since y grows downward.
    EXPECT_EQ(glyph->GetHeight(), box.Height + box.Depth);
    EXPECT_EQ(glyph->GetBlackboxRect().Top, -box.Height);
    EXPECT_TRUE(glyph->CanVertStretch());
    EXPECT_FALSE(glyph->CanHorzStretch());

    // Side bearings that reach into the neighbours give no space.
    auto italicF = ByChar(0x1D453);
    const TABC& abc = static_cast<TGlyphDrawInfo*>(italicF.get())->Info().ABC;
    ASSERT_TRUE(abc.abcA < 0 || abc.abcC < 0);
    int left = -1, right = -1;
    // The spaces are the side bearings clamped at zero, so a negative bearing of the italic f
    // gives 0 rather than pulling a neighbour closer.
    italicF->GetSpaces(left, right);
    EXPECT_EQ(left, std::max(abc.abcA, 0));
    EXPECT_EQ(right, std::max(abc.abcC, 0));

    // Raising a fenced glyph moves its box up and its ink with it.
    auto* raised = static_cast<TGlyphDrawInfo*>(glyph.get());
    const QString before = SvgOf(*raised);
    // Raising by 3 adds 3 to the height and takes 3 from the depth. Drawing 3 pixels lower then
    // gives back the original outline.
    raised->SetOffsetY(3);
    EXPECT_EQ(raised->GetLayout().Height, box.Height + 3);
    EXPECT_EQ(raised->GetLayout().Depth, box.Depth - 3);
    EXPECT_EQ(SvgOf(*raised, 0, 3), before);

    // Strings count their shifts in advances; out of range gives 0.
    auto string = ByString(QStringLiteral("abc"));
    const int width = string->GetLayout().Width;
    // GetShift(n) is the advance up to glyph n. For three glyphs, GetShift(3) is the full width,
    // while -1, 0 and 4 give 0.
    EXPECT_EQ(string->GetShift(3), width);
    EXPECT_GT(string->GetShift(1), 0);
    for (int index : {-1, 0, 4})
        EXPECT_EQ(string->GetShift(index), 0) << index;
    auto items = ByString(QStringLiteral("ab\u03B1\u03B2"));
    EXPECT_EQ(items->GetShift(4), items->GetLayout().Width);
    // Across items the shift still counts glyphs. The step from GetShift(2) to GetShift(3) is the
    // advance of the alpha, the first glyph of the second item.
    EXPECT_EQ(items->GetShift(3) - items->GetShift(2),
              static_cast<TStringItemsDrawInfo*>(items.get())->Info().Items[1].piAdvances[0]);
    EXPECT_EQ(items->GetShift(0), 0);

    // No items: no spaces, no glyphs, and drawing draws nothing.
    TStringItemsDrawInfo none{TStringItemsInfo()};
    // An items info with no items must still answer every call without failing.
    left = right = -1;
    none.GetSpaces(left, right);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
    EXPECT_EQ(none.GlyphsCount(), 0);
    EXPECT_EQ(SvgOf(none), QString());
}

TEST_F(EqFoundationsDrawInfo, TextTheFontLacksIsDrawnFromAFallbackFont)
{
    // Latin Modern Math has no lower-case script letters, no digamma and no turned F.
    const QString scriptA = QString::fromUcs4(U"\U0001D4B6");
    const QString cases[] = {scriptA, QStringLiteral("\u03DD"), QStringLiteral("\u2132"),
                             scriptA + QString::fromUcs4(U"\U0001D4B7"), QStringLiteral("x\u03DD")};
    for (const QString& text : cases) {
        const auto info = ByString(text);
        const auto* fallback = dynamic_cast<const TFallbackDrawInfo*>(info.get());
        ASSERT_NE(fallback, nullptr) << qPrintable(text);
        // The fallback info draws with its own manager. Its glyph ids mean nothing in the math
        // font, so it reports id 0 and no stretching.
        EXPECT_NE(&fallback->FontManager(), &manager);
        EXPECT_GT(info->GetLayout().Width, 0) << qPrintable(text);
        // Its glyph numbers are the fallback font's: nothing to kern or stretch in ours.
        EXPECT_EQ(info->GetGlyphId(), 0);
        EXPECT_FALSE(info->CanVertStretch());
        EXPECT_FALSE(SvgOf(*info).isEmpty()) << qPrintable(text);

        // More than 20 painted pixels shows that the fallback really draws, and PaintedInk checks
        // that they stay inside its black box.
        EXPECT_GT(PaintedInk(*info, TDrawContext().TextColor, text).size(), 20u) << qPrintable(text);
    }
}

TEST_F(EqFoundationsDrawInfo, PartialDrawingStartsAtItsGlyphsPlace)
{
    // Glyphs from the third on lie where the whole string has them: its outline ends with
    // theirs; a range at the start of items begins the whole outline.
    auto string = ByString(QStringLiteral("abcd"));
    const QString whole = SvgOf(*string);
    // From glyph 2 with an end of -1, the outline is that of c and d, the tail of the whole. A
    // start after the end draws nothing.
    const QString tail = PartialSvgOf(*string, 2, -1);
    EXPECT_FALSE(tail.isEmpty());
    EXPECT_LT(tail.size(), whole.size());
    EXPECT_TRUE(whole.endsWith(tail)) << qPrintable(tail);
    EXPECT_EQ(PartialSvgOf(*string, 2, 1), QString());

    auto items = ByString(QStringLiteral("ab\u03B1\u03B2"));
    const QString wholeItems = SvgOf(*items);
    // For items, the outline from glyph 1 on is the tail of the whole, and the one from 0 to 2 is
    // its head.
    const QString itemsTail = PartialSvgOf(*items, 1, -1);
    const QString itemsHead = PartialSvgOf(*items, 0, 2);
    EXPECT_TRUE(wholeItems.endsWith(itemsTail)) << qPrintable(itemsTail);
    EXPECT_LT(itemsTail.size(), wholeItems.size());
    EXPECT_TRUE(wholeItems.startsWith(itemsHead)) << qPrintable(itemsHead);
    EXPECT_LT(itemsHead.size(), wholeItems.size());
}

TEST_F(EqFoundationsDrawInfo, StretchingVerticallyTakesAVariantThenAnAssembly)
{
    auto info = ByChar(U'(');
    const quint16 base = info->GetGlyphId();
    const int natural = info->GetHeight();

    // A height the variants cover: a bigger glyph, still one glyph.
    StretchGlyphVert(natural * 2, natural, msTextStyle, msNormal, kDrawInfoSizeEx, layout, manager, info);
    ASSERT_NE(dynamic_cast<TGlyphDrawInfo*>(info.get()), nullptr);
    EXPECT_NE(info->GetGlyphId(), base);
    EXPECT_GT(info->GetHeight(), natural);

    // Ten times that: an assembly as tall as the real assembly, centred where it was asked.
    const int wanted = natural * 20;
    const int shift = wanted / 2;
    info = ByChar(U'(');
    // Twenty times the natural height needs an assembly, centred on shift, which is half the
    // wanted size. For example, wanted 400 with a real size of 380 gives a depth of 200 - 10 =
    // 190.
    StretchGlyphVert(wanted, shift, msTextStyle, msNormal, kDrawInfoSizeEx, layout, manager, info);
    const auto* assembly = dynamic_cast<TAssemblyDrawInfo*>(info.get());
    ASSERT_NE(assembly, nullptr);
    const int realSize = AssemblySize(base, true, wanted);
    const TLayoutData box = assembly->GetLayout();
    EXPECT_EQ(box.Height + box.Depth, realSize);
    EXPECT_EQ(box.Depth, shift - (wanted - realSize) / 2);
    // The black box spans the real size upward from the depth. The assembly keeps the base glyph's
    // id but cannot be stretched again.
    EXPECT_EQ(assembly->GetBlackboxRect(), TRect(0, box.Depth - realSize, box.Width, box.Depth));
    EXPECT_EQ(assembly->GetGlyphId(), base);
    EXPECT_FALSE(assembly->CanVertStretch());

    // Its outline has every part whole and spans the assembly.
    const QString svg = SvgOf(*info);
    EXPECT_FALSE(svg.isEmpty());
    QPainterPath painted;
    TEquationLayoutInfo recording = layout;
    recording.DC.RecordedPath = &painted;
    // The recorded outline must be as tall as the real size, within 2 pixels, so no part is left
    // out.
    info->Draw(0, 0, msTextStyle, msNormal, kDrawInfoSizeEx, recording, manager);
    EXPECT_NEAR(painted.boundingRect().height(), realSize, 2);
}

TEST_F(EqFoundationsDrawInfo, StretchingAcrossCentresTheAssemblyOnTheWidth)
{
    auto info = ByChar(0x2190); // leftwards arrow
    ASSERT_TRUE(info->CanHorzStretch());
    const quint16 base = info->GetGlyphId();
    // With an odd width the centring offset rounds down: a real size of 290 for 301 gives an
    // offset of 5.
    const int wanted = 301;
    StretchGlyphHorz(wanted, msTextStyle, msNormal, kDrawInfoSizeEx, layout, manager, info);
    const auto* assembly = dynamic_cast<TAssemblyDrawInfo*>(info.get());
    ASSERT_NE(assembly, nullptr);
    const int realSize = AssemblySize(base, false, wanted);
    EXPECT_EQ(assembly->GetLayout().Width, realSize);
    EXPECT_FALSE(assembly->IsVertical());
    EXPECT_EQ(assembly->Offset(), realSize == wanted ? 0 : (wanted - realSize) / 2);
    const TRect box = assembly->GetBlackboxRect();
    EXPECT_EQ(box.Left, 0);
    EXPECT_EQ(box.Right, realSize);
    EXPECT_LT(box.Top, 0);
    // A horizontal assembly's height is the part of its black box above the baseline.
    EXPECT_EQ(assembly->GetLayout().Height, -box.Top);
}

TEST_F(EqFoundationsDrawInfo, OnlyGlyphsStretch)
{
    // A string and a glyph not in the font have no glyph id and stay as they are.
    for (const QString& text : {QStringLiteral("ab"), QStringLiteral("\u4E00")}) {
        auto info = ByString(text);
        const TMathDrawInfo* before = info.get();
        // Stretching leaves a string or a glyph-0 info alone, keeping the same object rather than
        // replacing it.
        StretchGlyphVert(500, 250, msTextStyle, msNormal, kDrawInfoSizeEx, layout, manager, info);
        StretchGlyphHorz(500, msTextStyle, msNormal, kDrawInfoSizeEx, layout, manager, info);
        EXPECT_EQ(info.get(), before) << qPrintable(text);
    }
    // A glyph without a construction keeps its glyph.
    auto letter = ByChar(U'a');
    const quint16 id = letter->GetGlyphId();
    // 'a' has neither variants nor an assembly, so stretching keeps a glyph info with the same
    // glyph.
    StretchGlyphVert(500, 250, msTextStyle, msNormal, kDrawInfoSizeEx, layout, manager, letter);
    ASSERT_NE(dynamic_cast<TGlyphDrawInfo*>(letter.get()), nullptr);
    EXPECT_EQ(letter->GetGlyphId(), id);
}

TEST_F(EqFoundationsDrawInfo, SvgPathDataHasOnlyFourCommandsAndSingleBlanksAndHundredths)
{
    // Each command is M, L, C or Z, with numbers written as integers or with one or two decimals
    // ending in a non-zero digit. The text is split at each blank that comes before a command
    // letter.
    static const QRegularExpression command(QStringLiteral("^(M%1 %1|L%1 %1|C%1 %1,%1 %1,%1 %1|Z)$")
                                                .arg(QStringLiteral("-?\\d+(\\.\\d?[1-9])?")));
    for (quint32 code : {0x2211u, 0x0061u, 0x0028u}) {
        auto info = ByChar(code);
        const QString svg = SvgOf(*info, 5, 30);
        ASSERT_FALSE(svg.isEmpty());
        EXPECT_FALSE(svg.endsWith(u' '));
        EXPECT_TRUE(svg.endsWith(u'Z'));
        for (const QString& part : svg.split(QRegularExpression(QStringLiteral(" (?=[MLCZ])"))))
            EXPECT_TRUE(command.match(part).hasMatch()) << qPrintable(part);
        EXPECT_FALSE(svg.contains(QStringLiteral("  ")));
    }
    // A blank has no outline.
    EXPECT_EQ(SvgOf(*ByChar(0x20)), QString());
}

TEST_F(EqFoundationsDrawInfo, PaintsTheInkInsideTheBlackBoxInTheTextColour)
{
    // As its comment marks, 0x0000FF is red here, so no painted pixel may have any blue.
    const std::vector<QRgb> painted = PaintedInk(*ByChar(0x2211), 0x0000FF /* red */, QStringLiteral("sum"));
    EXPECT_GT(painted.size(), 20u);
    for (const QRgb pixel : painted)
        EXPECT_EQ(qBlue(pixel), 0);
}

TEST_F(EqFoundationsDrawInfo, NothingRaisesWithoutAFontOrForABadCodePoint)
{
    // A manager without a font reports it and draws nothing.
    TEquationManager missing;
    // A path that does not exist leaves the manager without a font. Every call below must give an
    // error status or nothing, rather than throw.
    missing.SetFontFile(QStringLiteral("/nonexistent/math.otf"));
    auto glyph =
        TMathDrawInfo::CreateInfoByChar(false, U'a', msTextStyle, msNormal, kDrawInfoSizeEx, layout, missing);
    ASSERT_NE(dynamic_cast<TGlyphDrawInfo*>(glyph.get()), nullptr);
    EXPECT_EQ(static_cast<TGlyphDrawInfo*>(glyph.get())->Info().Status, gsErrorNoInit);
    EXPECT_EQ(glyph->GetSVGPath(0, 0, msTextStyle, msNormal, kDrawInfoSizeEx, layout, missing), QString());
    // The status is not "needs a string", so a longer text is a glyph draw info too.
    auto text = TMathDrawInfo::CreateInfoByString(false, QStringLiteral("ab"), msTextStyle, msNormal,
                                                  kDrawInfoSizeEx, layout, missing);
    ASSERT_NE(dynamic_cast<TGlyphDrawInfo*>(text.get()), nullptr);
    TStringInfo record =
        missing.GetStringInfo(96, 28, msTextStyle, msNormal, kDrawInfoSizeEx, false, QStringLiteral("ab"));
    EXPECT_EQ(record.Status, ssErrorNoInit);
    TStringDrawInfo string(std::move(record));
    EXPECT_EQ(missing
                  .GetStringItemsInfo(96, 28, msTextStyle, msNormal, kDrawInfoSizeEx, false,
                                      QStringLiteral("a\u03B1"))
                  .Status,
              sisErrorNoInit);
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const TEquationLayoutInfo painting = TEquationLayoutInfo::Create(TDrawContext(&painter), &properties);
    string.Draw(2, 15, msTextStyle, msNormal, kDrawInfoSizeEx, painting, missing);
    text->Draw(2, 15, msTextStyle, msNormal, kDrawInfoSizeEx, painting, missing);
    StretchGlyphVert(200, 100, msTextStyle, msNormal, kDrawInfoSizeEx, layout, missing, glyph);
    painter.end();
    QImage blank(20, 20, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    // Drawing and stretching without a font must leave the picture fully transparent.
    EXPECT_EQ(image, blank);

    // Code points past Unicode and lone surrogates are drawn as the replacement character
    // (from a fallback font: Latin Modern Math has none).
    const QString replacement = SvgOf(*ByChar(0xFFFD));
    // The replacement character is drawn from a fallback font, and each bad code point must give
    // that same outline.
    EXPECT_FALSE(replacement.isEmpty());
    for (quint32 code : {0x110000u, 0xD800u, 0xFFFFFFFFu})
        EXPECT_EQ(SvgOf(*ByChar(code)), replacement) << code;
}
