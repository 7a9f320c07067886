/*
 * Lays out letter, number and symbol atoms with a shared math font and checks what each atom's
 * view info draws. The oracle is the draw info built straight from the expected text. The fixture
 * must run Drawn on an atom before anything reads its ViewInfo or DrawInfo, because Drawn creates
 * the view info and computes its layout. SameDrawing then compares the two results. Later tests
 * paint into images and SVG, including characters no font holds, to show that drawing goes through
 * and marks pixels.
 */
#include "equation/atoms/CharacterAtoms.h"
#include "tests/equation/atoms/AtomLayoutTest.h"

#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/EquationProperties.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The default math font at 14 pt and 96 dpi.
class EqAtomsCharacterLayout : public TAtomLayoutTest
{
protected:
    void SetUp() override
    {
        // Builds the shared layout under the empty name that Manager() later passes to GetManager,
        // so both refer to the same setup.
        SetUpLayout(28, 96, QString());
        // Every test needs a loaded font; stopping here keeps later layout checks from failing for
        // an unrelated reason.
        ASSERT_TRUE(Manager().IsInitialized());
    }

    TEquationManager& Manager() { return *layout.GetManager(QString()); }

    // What the atom's view info drew, made ready for layout.
    const TMathDrawInfo* Drawn(TMathAtom& AAtom, const TDrawInfoParams& AParams = {})
    {
        // InitViewInfo creates the view info, so ViewInfo() can only be used after this call;
        // AParams carries flags such as the accent-base flag used by the dotless test.
        AAtom.InitViewInfo(layout, AParams);
        // Layout has to run before DrawInfo is read; the default width limit is passed as it is.
        AAtom.ViewInfo()->CalcLayout(layout, TWidthLimit());
        // The cast takes each character atom's view info to be a TCustomMathAtomViewInfo; the
        // returned pointer is reached through the atom's view info.
        return static_cast<TCustomMathAtomViewInfo*>(AAtom.ViewInfo())->DrawInfo();
    }

    // The draw info of the text itself, as the oracle.
    std::unique_ptr<TMathDrawInfo> Expected(const QString& AText, TMathAtom& AAtom, bool AAccent = false)
    {
        // Uses the atom's own style and sizes, so only the text can make the oracle differ from
        // what the atom drew; the caller owns the result.
        return TMathDrawInfo::CreateInfoByString(AAccent, AText, AAtom.GetActualStyle(), AAtom.GetAtomSize(),
                                                 AAtom.GetAtomSizeEx(), layout, Manager());
    }

    static bool SameDrawing(const TMathDrawInfo& A, const TMathDrawInfo& B)
    {
        // Box, first glyph id and glyph count must all match; the count keeps a two-glyph text
        // from matching a one-glyph text with the same first glyph.
        return A.GetLayout().IsEqual(B.GetLayout()) && A.GetGlyphId() == B.GetGlyphId() &&
               A.GlyphsCount() == B.GlyphsCount();
    }
};

TEST_F(EqAtomsCharacterLayout, EachKindDrawsItsCharacterInItsVariant)
{
    const struct
    {
        const char* name;
        TMathAtomPtr atom;
        QString drawn;
        QString notDrawn;
    } cases[] = {
        {"x default", std::make_unique<TMathAlphaAtom>(nullptr, U'x', mvDefault),
         QStringLiteral("\U0001D465"), QStringLiteral("x")},
        {"x normal", std::make_unique<TMathAlphaAtom>(nullptr, U'x', mvNormal), QStringLiteral("x"),
         QStringLiteral("\U0001D465")},
        {"x default bold", std::make_unique<TMathAlphaAtom>(nullptr, U'x', mvDefaultBold),
         QStringLiteral("\U0001D499"), QStringLiteral("\U0001D465")},
        {"C double-struck", std::make_unique<TMathAlphaAtom>(nullptr, U'C', mvDoubleStruck),
         QStringLiteral("\u2102"), QStringLiteral("C")},
        {"2 bold", std::make_unique<TMathNumberAtom>(nullptr, QStringLiteral("2"), mvBold),
         QStringLiteral("\U0001D7D0"), QStringLiteral("2")},
        {"12 bold", std::make_unique<TMathNumberAtom>(nullptr, QStringLiteral("12"), mvBold),
         QStringLiteral("\U0001D7CF\U0001D7D0"), QStringLiteral("12")},
        {"12", std::make_unique<TMathNumberAtom>(nullptr, QStringLiteral("12"), mvDefault),
         QStringLiteral("12"), QStringLiteral("\U0001D7CF\U0001D7D0")},
        {"symbol x", std::make_unique<TMathOrdinaryAtom>(nullptr, U'x'), QStringLiteral("x"),
         QStringLiteral("\U0001D465")},
    };
    // Each atom must draw its expected text and not the neighbouring form; for example, x with
    // mvDefault draws the mathematical italic x and not the plain x.
    for (const auto& c : cases) {
        const TMathDrawInfo* drawn = Drawn(*c.atom);
        ASSERT_NE(drawn, nullptr) << c.name;
        EXPECT_TRUE(SameDrawing(*drawn, *Expected(c.drawn, *c.atom))) << c.name;
        EXPECT_FALSE(SameDrawing(*drawn, *Expected(c.notDrawn, *c.atom))) << c.name;
        // With no scripts, the view info's whole box must equal the box of its text.
        EXPECT_TRUE(c.atom->ViewInfo()->LayoutData().IsEqual(drawn->GetLayout())) << c.name;
    }
}

TEST_F(EqAtomsCharacterLayout, AnEmptyNumberHasAnEmptyBox)
{
    // A default-constructed number holds no text, so it lays out with zero width and reports code
    // point 0.
    TMathNumberAtom empty;
    const TMathDrawInfo* drawn = Drawn(empty);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->GetLayout().Width, 0);
    EXPECT_EQ(empty.GetCodePoint(), 0u);
}

// Records may hold characters no font has; layout and drawing still go through.
TEST_F(EqAtomsCharacterLayout, OddCharactersLayOutAndDraw)
{
    // Code point 0, the last code point, a high surrogate before a digit, and a NUL character;
    // none may break layout or painting.
    TMathAtomPtr atoms[] = {
        std::make_unique<TMathOrdinaryAtom>(nullptr, 0),
        std::make_unique<TMathAlphaAtom>(nullptr, 0, mvBold),
        std::make_unique<TMathAlphaAtom>(nullptr, U'\U0010FFFF', mvDefault),
        std::make_unique<TMathNumberAtom>(nullptr, QString(QChar(0xD800)) + QLatin1Char('1'), mvBold),
        std::make_unique<TMathNumberAtom>(nullptr, QString(QChar(0)), mvDefault),
    };
    QImage image(40, 40, QImage::Format_ARGB32);
    QPainter painter(&image);
    // A copy of the layout gets the painter, so the fixture's own layout stays without one.
    TEquationLayoutInfo paint = layout;
    paint.DC.Painter = &painter;
    for (const TMathAtomPtr& atom : atoms) {
        EXPECT_NE(Drawn(*atom), nullptr);
        // Only that drawing completes is checked; the pixels are never read.
        atom->ViewInfo()->Draw(5, 30, paint, true, true, TRect(), false);
    }
}

TEST_F(EqAtomsCharacterLayout, AnAccentBaseAsksForTheDotlessForm)
{
    TMathAlphaAtom i(nullptr, U'i', mvDefault);
    // The first draw-info parameter marks the atom as the base of an accent.
    const TMathDrawInfo* drawn = Drawn(i, TDrawInfoParams{true});
    ASSERT_NE(drawn, nullptr);
    // The atom must match the italic i built with the accent flag set, and must differ from the
    // same text built without it.
    EXPECT_TRUE(SameDrawing(*drawn, *Expected(QStringLiteral("\U0001D456"), i, true)));
    EXPECT_FALSE(SameDrawing(*drawn, *Expected(QStringLiteral("\U0001D456"), i, false)));
}

TEST_F(EqAtomsCharacterLayout, ScriptsAreSmallerAndDrawn)
{
    TMathAlphaAtom x(nullptr, U'x', mvDefault);
    x.AddSubscript(std::make_unique<TMathNumberAtom>(nullptr, QStringLiteral("1"), mvDefault));
    x.AddSuperscript(std::make_unique<TMathNumberAtom>(nullptr, QStringLiteral("2"), mvDefault));
    Drawn(x);
    TMathNumberAtom two(nullptr, QStringLiteral("2"), mvDefault);
    // A lone 2 at full size sets the height the superscript must stay below.
    const int textHeight = Drawn(two)->GetLayout().Height;
    const auto* superscript = static_cast<TCustomMathAtomViewInfo*>(x.Superscript()->ViewInfo());
    EXPECT_LT(superscript->DrawInfo()->GetLayout().Height, textHeight);
    // The scripts widen the whole box beyond the base box.
    EXPECT_GT(x.ViewInfo()->LayoutData().Width, x.ViewInfo()->BaseLayoutData().Width);

    QStringList defs;
    const QString svg = x.ViewInfo()->ToSVG(0, 0, layout, defs);
    // One path per glyph: the base x, the subscript 1 and the superscript 2.
    EXPECT_EQ(svg.count(QStringLiteral("<path")), 3) << svg.toStdString();

    QImage image(80, 60, QImage::Format_ARGB32);
    // A white fill means any dark pixel can only come from the drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    TEquationLayoutInfo paint = layout;
    paint.DC.Painter = &painter;
    x.ViewInfo()->Draw(10, 40, paint, true, true, TRect(), false);
    painter.end();
    // Counts pixels with a gray level below 128; more than 20 shows that glyphs were painted.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int px = 0; px < image.width(); ++px)
            dark += qGray(image.pixel(px, y)) < 128;
    }
    EXPECT_GT(dark, 20);
}

} // namespace
