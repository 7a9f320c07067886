/*
 * Tests for TMathEquation: setting atoms and the notifications this sends, display settings and
 * the property codes they report, layout at a given or device resolution, drawing and clipping,
 * bitmap, PNG and SVG export, hit testing, Assign and forcing the content type. The
 * EqSyntaxEquation fixture counts OnChange calls and records each reported property code. Give
 * sets the content and then clears both records, so a test sees only what its own later steps
 * send. Anything that needs a layout first calls PrepareDraw, or draws, on a QImage canvas whose
 * resolution EquationCanvas sets.
 */
#include "equation/syntax/MathEquation.h"

#include "MathContentTestAtoms.h"
#include "core/delphi/Exceptions.h"
#include "equation/syntax/MathContentSingle.h"
#include "gfx/ScreenDPI.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A transparent picture whose device reports APixelsPerInch.
QImage EquationCanvas(int APixelsPerInch, int AWidth = 120, int AHeight = 60)
{
    QImage image(AWidth, AHeight, QImage::Format_ARGB32_Premultiplied);
    // Start fully transparent so that the only ink on the canvas is what the equation draws.
    image.fill(Qt::transparent);
    // The resolution is stored per meter: 96 / 0.0254 ≈ 3779.5, which rounds to 3780 dots per
    // meter.
    const int dotsPerMeter = qRound(APixelsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

class EqSyntaxEquation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The font is set before the callbacks below are installed, so any notification it sends
        // is not recorded.
        equation.Properties().SetFontname(QStringLiteral("Latin Modern Math"));
        equation.SetOnChange([this](TMathEquation*) { ++changes; });
        equation.SetOnPropertiesChange(
            [this](TMathEquation*, TEquationProp AProperty) { propertyChanges.push_back(AProperty); });
    }

    // Sets the atoms, then forgets the notifications that setting sent.
    void Give(std::unique_ptr<TMathAtomList> AList, const QString& AText = QString())
    {
        equation.SetContentList(mckDefault, std::move(AList), AText);
        changes = 0;
        propertyChanges.clear();
    }

    // Each test gets a fresh equation, and its callbacks feed the two counters that follow.
    TMathEquation equation;
    int changes = 0;
    // Property codes in the order they were reported, so a test can check both which codes came
    // and how many.
    std::vector<TEquationProp> propertyChanges;
};

} // namespace

TEST_F(EqSyntaxEquation, ANewEquationHasNothingToShowEvenOnceItsContentIsRead)
{
    // A new equation has no content object, no layout, no text, a resolution of 0 and no picture
    // in any format.
    EXPECT_FALSE(equation.IsValid());
    EXPECT_FALSE(equation.HasContent());
    EXPECT_FALSE(equation.IsMultiline());
    EXPECT_TRUE(equation.Layout().IsEqual(TLayoutData()));
    EXPECT_TRUE(equation.Text().isEmpty());
    EXPECT_EQ(equation.PixelsPerInch(), 0);
    EXPECT_TRUE(equation.AsBitmap(96, 4).isNull());
    EXPECT_TRUE(equation.AsPNG(96, 4).isEmpty());
    EXPECT_TRUE(equation.AsSVG(true, true, 1.0f, 96, 0).isEmpty());

    // Reading Content() creates an empty single-line content, so HasContent turns true while the
    // equation still is not valid and still draws nothing.
    EXPECT_EQ(equation.Content().Kind(), mckSingle);
    EXPECT_TRUE(equation.HasContent());
    EXPECT_FALSE(equation.IsValid());
    EXPECT_TRUE(equation.AsBitmap(96, 4).isNull());
}

TEST_F(EqSyntaxEquation, AtomsGetTheirTextAndReportAChange)
{
    // One SetContentList call sends exactly one change.
    equation.SetContentList(mckDefault, ContentLetters("xy"), QString());
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(equation.IsValid());
    EXPECT_FALSE(equation.IsMultiline());
    // Without a text of its own the content keeps its linear syntax.
    EXPECT_EQ(equation.Text(), QStringLiteral("x y"));
    // AsText joins the letters with no spaces, while Text gives the linear syntax "x y".
    EXPECT_EQ(equation.AsText(), QStringLiteral("xy"));

    // When a text is given it is kept as Text unchanged, while AsLatex is still built from the
    // atoms.
    equation.SetContentList(mckDefault, ContentLetters("z"), QStringLiteral("{z}"));
    EXPECT_EQ(equation.Text(), QStringLiteral("{z}"));
    EXPECT_EQ(equation.AsLatex(lcmNative), QStringLiteral("z"));
}

// Display settings report their code and mark the layout, never a change of atoms; one set
// to the value it has reports nothing.
TEST_F(EqSyntaxEquation, DisplaySettingsReportTheirOwnCodeOnlyWhenTheyChange)
{
    Give(ContentLetters("x"));
    // Each case shows a default through its "same" entry: inline off, infinity width on and a
    // maximum width of 500 pixels.
    const struct
    {
        const char* name;
        std::function<void()> set;
        std::vector<TEquationProp> expected;
    } cases[] = {
        {"inline, same", [&] { equation.SetDisplayInline(false); }, {}},
        {"inline", [&] { equation.SetDisplayInline(true); }, {eqStyle}},
        {"infinity, same", [&] { equation.SetInfinityWidth(true); }, {}},
        {"infinity", [&] { equation.SetInfinityWidth(false); }, {eqMaxWidth}},
        {"max width, same", [&] { equation.SetMaxWidth(TTeXSize::GetSize(500, sdPixel)); }, {}},
        {"max width", [&] { equation.SetMaxWidth(TTeXSize::GetSize(20, sdEm)); }, {eqMaxWidth}},
        {"text colour", [&] { equation.Properties().SetTextColor(0x0000FF); }, {eqTextColor}},
    };
    QImage canvas = EquationCanvas(96);
    QPainter painter(&canvas);
    for (const auto& c : cases) {
        // Lay out before every case so NeedRebuild starts false and only the setting under test
        // can turn it true.
        equation.PrepareDraw(&painter, 0);
        // Drop whatever the layout or earlier cases reported, so only this setting's codes are
        // compared.
        propertyChanges.clear();
        c.set();
        EXPECT_EQ(propertyChanges, c.expected) << c.name;
        // A rebuild is due exactly when the setting reported a code, and never for a setting that
        // kept its value.
        EXPECT_EQ(equation.NeedRebuild(), !c.expected.empty()) << c.name;
        // Display settings never count as a change of content.
        EXPECT_EQ(changes, 0) << c.name;
    }
}

TEST_F(EqSyntaxEquation, TheTopListFollowsTheInlineFlagAndTheColours)
{
    Give(ContentLetters("x"));
    // Single-line content from mckDefault makes this cast hold, and it reaches the top atom list
    // that the settings are applied to.
    const TMathAtomList& top = static_cast<TMathSingleContent&>(equation.Content()).Document().List();
    // With the defaults the top list draws in display style and black.
    EXPECT_EQ(top.Style(), msDisplayStyle);
    EXPECT_EQ(top.Color(), 0x000000);

    equation.SetDisplayInline(true);
    equation.Properties().SetTextColor(0x00FF00);
    equation.Properties().SetBackgroundColor(0x0000FF);
    // Once inline is set, the top list uses its own text style instead of taking its parent's.
    EXPECT_FALSE(top.ParentStyle());
    EXPECT_EQ(top.Style(), msTextStyle);
    EXPECT_EQ(top.Color(), 0x00FF00);
    EXPECT_EQ(top.Background(), 0x0000FF);

    // A new list takes the settings as they stand.
    Give(ContentLetters("y"));
    const TMathAtomList& next = static_cast<TMathSingleContent&>(equation.Content()).Document().List();
    EXPECT_EQ(next.Style(), msTextStyle);
    EXPECT_EQ(next.Color(), 0x00FF00);
}

TEST_F(EqSyntaxEquation, AResolutionOfZeroTakesTheDevicesAndOnlyANewOneLaysOutAgain)
{
    // 36 pt: 48 pixels at 96 dpi.
    Give(ContentList(ContentAtoms(ContentRule(36, 9, 0, sdPoint))));
    QImage canvas = EquationCanvas(96);
    QPainter painter(&canvas);
    // Resolution 0 takes the device's 96 dpi. The 36 pt rule is 36 / 72 × 96 = 48 pixels wide.
    equation.PrepareDraw(&painter, 0);
    EXPECT_EQ(equation.PixelsPerInch(), 96);
    EXPECT_FALSE(equation.NeedRebuild());
    EXPECT_EQ(equation.Layout().Width, 48);

    // Atoms changed behind the equation's back show only when it lays out again.
    auto& list = static_cast<TMathSingleContent&>(equation.Content()).Document().List();
    // A 10-pixel rule is added directly to the list, so the equation is not told and its layout
    // stays as it was.
    list.AddAtom(ContentRule(10, 12));
    // Drawing at 0, or at the 96 dpi already in use, does not lay out again, so the width stays at
    // 48.
    equation.Draw(&painter, 0, 20, 0);
    equation.Draw(&painter, 0, 20, 96);
    EXPECT_EQ(equation.Layout().Width, 48);

    // 192 dpi is a new resolution, so layout runs again: 36 pt becomes 96 pixels, and with the
    // 10-pixel rule the width is 106.
    equation.Draw(&painter, 0, 20, 192);
    EXPECT_EQ(equation.PixelsPerInch(), 192);
    EXPECT_EQ(equation.Layout().Width, 106);
    // Changed() discards the layout altogether.
    equation.Changed();
    EXPECT_TRUE(equation.Layout().IsEqual(TLayoutData()));
    // When a layout is due, resolution 0 takes the device's 96 again: 48 + 10 = 58.
    equation.PrepareDrawIfNeeded(&painter, 0);
    EXPECT_EQ(equation.PixelsPerInch(), 96);
    EXPECT_EQ(equation.Layout().Width, 58);
    // No layout is due, so the 144 passed here is ignored and the resolution stays 96.
    equation.PrepareDrawIfNeeded(&painter, 144);
    EXPECT_EQ(equation.PixelsPerInch(), 96);

    // Laying out an empty equation still records the device resolution but creates no content,
    // unlike reading Content().
    TMathEquation empty;
    empty.PrepareDraw(&painter, 0);
    EXPECT_EQ(empty.PixelsPerInch(), 96);
    EXPECT_FALSE(empty.HasContent());
}

TEST_F(EqSyntaxEquation, DrawingPutsTheBaselineAtTheGivenPointAndKeepsToTheClip)
{
    // The rule is 50 wide, 12 above its baseline and 4 below. Drawn at (10, 30) its ink spans x 10
    // to 60 and y 18 to 34, the 16-pixel rectangle each case expects.
    Give(ContentList(ContentAtoms(ContentRule(50, 12, 4))));
    const struct
    {
        const char* name;
        bool clipped;
        TRect clip;
        QRect ink;
    } cases[] = {
        {"whole", false, TRect(), QRect(10, 18, 50, 16)},
        {"clip around it", true, TRect(0, 0, 120, 60), QRect(10, 18, 50, 16)},
        {"clip elsewhere", true, TRect(70, 0, 120, 60), QRect()},
    };
    for (const auto& c : cases) {
        QImage canvas = EquationCanvas(96);
        {
            // The painter lives in its own scope so it has finished before the canvas is examined.
            QPainter painter(&canvas);
            if (c.clipped)
                equation.DrawClipped(&painter, 10, 30, c.clip, 0);
            else
                equation.Draw(&painter, 10, 30, 0);
        }
        EXPECT_EQ(ContentInk(canvas), c.ink) << c.name;
    }
}

TEST_F(EqSyntaxEquation, TheBitmapHoldsTheBoxWithTheGapAroundAndLeavesTheLayoutAsItWas)
{
    Give(ContentList(ContentAtoms(ContentRule(50, 12, 4))));
    // The screen layout is made at 192 dpi so it can be told apart from the 96 dpi bitmap.
    QImage canvas = EquationCanvas(192);
    QPainter painter(&canvas);
    equation.PrepareDraw(&painter, 0);
    const TLayoutData screenBox = equation.Layout();

    // A 4-pixel gap on every side: width 50 + 2 × 4 = 58, height 12 + 4 + 2 × 4 = 24, with the
    // baseline at 4 + 12 = 16.
    const QImage bitmap = equation.AsBitmap(96, 4);
    ASSERT_EQ(bitmap.size(), QSize(58, 24));
    // The rule stands on the baseline at y = 16.
    EXPECT_EQ(ContentInk(bitmap), QRect(4, 4, 50, 16));
    // The bitmap lays out at its own resolution and then puts the screen box back as it was.
    EXPECT_TRUE(equation.Layout().IsEqual(screenBox));
    // Even so, the equation is marked for a rebuild after the bitmap.
    EXPECT_TRUE(equation.NeedRebuild());

    QImage png;
    ASSERT_TRUE(png.loadFromData(equation.AsPNG(96, 4), "PNG"));
    EXPECT_EQ(png.size(), QSize(58, 24));
    EXPECT_TRUE(png.hasAlphaChannel());
    // The corner lies in the transparent gap and (10, 10) lies inside the rule, so the PNG keeps
    // the alpha channel.
    EXPECT_EQ(qAlpha(png.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(png.pixel(10, 10)), 255);
}

TEST_F(EqSyntaxEquation, HitTestingFindsTheAtomUnderAPointOfTheLaidOutRectangle)
{
    TMathAtom* hit = nullptr;
    // With no content, a hit test finds nothing.
    EXPECT_FALSE(equation.HitTest(1, 1, hit));
    auto list = ContentList(ContentAtoms(ContentRule(20, 10), ContentRule(30, 10)));
    // The pointer is taken before the list is moved into the equation, which owns the atom from
    // then on.
    TMathAtom* second = list->List()[1].get();
    Give(std::move(list));
    // Content alone is not enough, because hit testing uses the laid-out rectangles.
    EXPECT_FALSE(equation.HitTest(1, 1, hit));

    QImage canvas = EquationCanvas(96);
    QPainter painter(&canvas);
    equation.PrepareDraw(&painter, 0);
    // The rules sit side by side, the second spanning x 20 to 50, so x = 25 hits it.
    ASSERT_TRUE(equation.HitTest(25, 5, hit));
    EXPECT_EQ(hit, second);
    // x = 55 is past the end of the second rule at 50, so no atom is found.
    EXPECT_FALSE(equation.HitTest(55, 5, hit));
}

TEST_F(EqSyntaxEquation, AssignCopiesSettingsAndContentButNotTheWidthSwitch)
{
    TMathEquation source;
    source.Properties().SetTextColor(0x123456);
    source.SetDisplayInline(true);
    source.SetInfinityWidth(false);
    source.SetMaxWidth(TTeXSize::GetSize(3, sdInch));
    source.SetContentList(mckMultiple, ContentLetters("ab"), QStringLiteral("ab"));

    // Assign sends a single change for all it copies.
    equation.Assign(source);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(equation.Properties().TextColor(), 0x123456);
    EXPECT_TRUE(equation.DisplayInline());
    // The destination keeps its own infinity-width value (true by default), though the source set
    // false.
    EXPECT_TRUE(equation.InfinityWidth());
    EXPECT_TRUE(equation.MaxWidth().IsEqual(TTeXSize::GetSize(3, sdInch)));
    // The multiline kind of the source content comes along with it.
    EXPECT_TRUE(equation.IsMultiline());
    EXPECT_EQ(equation.Text(), source.Text());
    // The copy owns its atoms.
    source.SetContentList(mckDefault, ContentLetters("c"), QString());
    EXPECT_EQ(equation.AsText(), QStringLiteral("ab"));

    TMathEquation empty;
    // Assigning an equation that has no content leaves the destination with none.
    equation.Assign(empty);
    EXPECT_FALSE(equation.HasContent());

    TEquationProperties properties;
    // Any source that is not an equation is refused with EConvertError.
    EXPECT_THROW(equation.Assign(properties), EConvertError);
}

TEST_F(EqSyntaxEquation, ForcingTheContentTypeKeepsTheAtoms)
{
    Give(ContentLetters("xy"), QStringLiteral("x y"));
    // Switching the kind sends one change. Multiline content ends each line of its text with
    // "\r\n".
    equation.ForceContentType(true);
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(equation.IsMultiline());
    EXPECT_EQ(equation.Text(), QStringLiteral("x y\r\n"));
    EXPECT_EQ(equation.AsText(), QStringLiteral("xy"));

    equation.ForceContentType(false);
    EXPECT_FALSE(equation.IsMultiline());
    EXPECT_EQ(equation.Text(), QStringLiteral("x y"));
    EXPECT_EQ(equation.AsText(), QStringLiteral("xy"));

    TMathEquation fresh;
    // On an equation with no content, forcing creates empty multiline content that is still not
    // valid.
    fresh.ForceContentType(true);
    EXPECT_TRUE(fresh.IsMultiline());
    EXPECT_FALSE(fresh.IsValid());
}

// The screen stands behind pictures asked for at resolution 0; tests set it like the
// program's start does.
TEST_F(EqSyntaxEquation, PicturesAtResolutionZeroTakeTheScreens)
{
    Give(ContentList(ContentAtoms(ContentRule(36, 9, 0, sdPoint))));
    // The screen value is kept so it can be put back after each picture.
    const int screen = ScreenPixelsPerInch();
    // 144 must differ from the real screen value, or the comparisons below could not tell the two
    // apart.
    ASSERT_NE(screen, 144);
    for (const bool multiline : {false, true}) {
        equation.ForceContentType(multiline);
        SetScreenPixelsPerInch(144);
        const QImage bitmap = equation.AsBitmap(0, 0);
        const QString svg = equation.AsSVG(true, true, 1.0f, 0, 0);
        SetScreenPixelsPerInch(screen);
        // At 144 dpi, 36 pt is 36 / 72 × 144 = 72 pixels and 9 pt is 18.
        EXPECT_EQ(bitmap.size(), QSize(72, 18)) << multiline;
        EXPECT_EQ(svg, equation.AsSVG(true, true, 1.0f, 144, 0)) << multiline;
        // Once the screen value is restored, resolution 0 gives a different SVG, so the 144 dpi
        // result was not kept.
        EXPECT_NE(svg, equation.AsSVG(true, true, 1.0f, 0, 0)) << multiline;
    }
}
