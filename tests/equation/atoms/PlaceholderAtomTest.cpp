/*
 * Tests the placeholder atom, the empty slot of an equation. It covers the LaTeX command each
 * option set writes, MathML and hyperlink output, empty text and OMML, and how Normalize and atom
 * property 6 treat the option flags. It also checks whether a placeholder is shown while editing
 * and outside editing, alone or inside a matrix, plus a byte-exact store/load round trip, the hook
 * that fills a required empty child, and layout and drawing. The layout fixture draws into a white
 * image so a test can count changed pixels to tell whether anything was painted.
 */
#include "equation/atoms/PlaceholderAtom.h"
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationProperties.h"
#include "equation/foundations/MathBytePacking.h"
#include "equation/foundations/MathCharLatex.h"
#include "tests/equation/atoms/SpaceTestKinds.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Creates an ownerless placeholder with the given option flags, none by default.
std::unique_ptr<TMathPlaceholderAtom> NewPlaceholder(TMathPlaceholderOptions AOptions = {})
{
    return std::make_unique<TMathPlaceholderAtom>(nullptr, AOptions);
}

// Goes through ToLatex rather than BodyToLatex, with group braces off and scratch defines and
// packages lists.
QString PlaceholderLatex(TMathAtom& AAtom, TLatexCompartibleMode AMode)
{
    QStringList defines;
    QStringList packages;
    return AAtom.ToLatex(false, AMode, defines, packages);
}

} // namespace

TEST(EqAtomsPlaceholder, LatexKeepsTheKindInNativeModeOnly)
{
    QStringList packages;
    // Classic mode must write exactly what the dotted square writes as an ordinary symbol.
    // Asserting that this text lacks "placeholder" stops the classic check from matching a native
    // command by accident.
    const QString square = CharToLatex(0x2B1A, macOrd, lcmClassic, packages);
    ASSERT_FALSE(square.contains(QStringLiteral("placeholder")));
    struct Case
    {
        TMathPlaceholderOptions options;
        const char* native;
    };
    // The root flag wins over hidden, and force-visible still writes plain \placeholder, so in
    // native mode only the root and hidden flags pick the command.
    const Case cases[] = {
        {{}, "\\placeholder"},
        {{mpoHidden}, "\\hiddenplaceholder"},
        {{mpoRoot, mpoHidden}, "\\rootplaceholder"},
        {{mpoForceVisible}, "\\placeholder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.native);
        auto placeholder = NewPlaceholder(c.options);
        EXPECT_EQ(PlaceholderLatex(*placeholder, lcmNative), QString::fromLatin1(c.native));
        EXPECT_EQ(PlaceholderLatex(*placeholder, lcmClassic), square);
    }
    auto braced = NewPlaceholder();
    QStringList defines;
    // With group braces requested, ToLatex wraps the native command in braces.
    EXPECT_EQ(braced->ToLatex(true, lcmNative, defines, packages), QStringLiteral("{\\placeholder}"));
}

TEST(EqAtomsPlaceholder, MathMLIsAnEmptyIdentifierForOfficeOrWhenHidden)
{
    // A visible placeholder is an upright identifier holding the square as a hex entity. A second
    // argument of true, or the hidden flag, gives an empty <mi> instead.
    EXPECT_EQ(NewPlaceholder()->ToMathML(false, false),
              QStringLiteral("<mi mathvariant=\"normal\">&#x2B1A;</mi>"));
    EXPECT_EQ(NewPlaceholder()->ToMathML(false, true), QStringLiteral("<mi></mi>"));
    EXPECT_EQ(NewPlaceholder({mpoHidden})->ToMathML(false, false), QStringLiteral("<mi></mi>"));
    auto linked = NewPlaceholder();
    // The ampersand in the link must come out escaped as &amp; once the href is written.
    linked->SetHyperlink(QStringLiteral("a&b"));
    EXPECT_EQ(linked->BodyToMathML(false, false, true),
              QStringLiteral("<mi mathvariant=\"normal\" href=\"a&amp;b\">&#x2B1A;</mi>"));
}

TEST(EqAtomsPlaceholder, WritesNoTextAndNoOmml)
{
    // Even a force-visible placeholder writes empty plain text and empty OMML.
    auto placeholder = NewPlaceholder({mpoForceVisible});
    EXPECT_EQ(placeholder->ToText(), QString());
    EXPECT_EQ(placeholder->ToOMML(nullptr, false, false, QString(), 20), QString());
}

// Normalising keeps only the hidden flag; the visibility property is the inverse of it.
TEST(EqAtomsPlaceholder, NormaliseAndTheVisibilityProperty)
{
    auto placeholder = NewPlaceholder({mpoHidden, mpoRoot, mpoForceVisible});
    placeholder->Normalize(false);
    EXPECT_EQ(placeholder->Options(), TMathPlaceholderOptions{mpoHidden});

    ASSERT_TRUE(placeholder->CanSetAtomProperty(6));
    QByteArray bytes;
    placeholder->GetAtomProperty(6, bytes);
    EXPECT_EQ(bytes, QByteArray(1, '\0'));
    // Any nonzero byte counts as visible: writing 5 clears the hidden flag, and reading back gives
    // 1, while the hidden state read earlier gave 0.
    const quint8 visible = 5;
    placeholder->SetAtomProperty(6, WriteToBytes(&visible, 1));
    EXPECT_FALSE(placeholder->Options().Contains(mpoHidden));
    placeholder->GetAtomProperty(6, bytes);
    EXPECT_EQ(bytes, QByteArray(1, '\1'));
}

TEST(EqAtomsPlaceholder, VisibilityRulesWithAndWithoutAMatrix)
{
    TSpaceTestMatrixHooks hooks;
    struct Case
    {
        const char* name;
        TMathPlaceholderOptions options;
        int matrix; // 0 none, 1 showing placeholders, 2 hiding them
        bool whileEditing;
        bool outside;
    };
    // A plain placeholder shows only while editing, and a hidden one never shows. A force-visible
    // one shows in both cases unless its matrix hides placeholders, which also hides a plain one
    // while editing.
    const Case cases[] = {
        {"plain", {}, 0, true, false},
        {"hidden", {mpoHidden}, 0, false, false},
        {"force-visible", {mpoForceVisible}, 0, true, true},
        {"force-visible in a showing matrix", {mpoForceVisible}, 1, true, true},
        {"force-visible in a hiding matrix", {mpoForceVisible}, 2, false, false},
        {"plain in a hiding matrix", {}, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpaceTestMatrixAtom matrix;
        // ShowPlaceholders is set in every case, but it only matters once the placeholder is added
        // to the matrix; with 0 the placeholder stays alone.
        matrix.ShowPlaceholders = c.matrix != 2;
        auto placeholder = NewPlaceholder(c.options);
        // A raw pointer is kept because the unique_ptr may be moved into the matrix, which then
        // owns the placeholder until the matrix is destroyed at the end of the iteration.
        TMathPlaceholderAtom* atom = placeholder.get();
        if (c.matrix != 0)
            matrix.Add(std::move(placeholder));
        EXPECT_EQ(atom->IsShownWhileEditing(), c.whileEditing);
        EXPECT_EQ(atom->IsShownOutsideEditing(), c.outside);
    }
}

TEST(EqAtomsPlaceholder, StoreThenLoadGivesIdenticalBytes)
{
    for (const TMathPlaceholderOptions options :
         {TMathPlaceholderOptions{}, TMathPlaceholderOptions{mpoHidden, mpoRoot, mpoForceVisible},
          TMathPlaceholderOptions::FromBits(0xF0)}) {
        SCOPED_TRACE(options.Bits());
        auto placeholder = NewPlaceholder(options);
        // A root placeholder added as a superscript puts a child into the record, so scripts are
        // stored and loaded too.
        placeholder->AddSuperscript(NewPlaceholder({mpoRoot}));
        const QByteArray stored = SpaceTestRecord(placeholder.get());
        // SizeOfAtom must predict the record length exactly, and storing the loaded copy must
        // reproduce the same bytes.
        EXPECT_EQ(stored.size(), SizeOfAtom(placeholder.get()));
        const TMathAtomPtr loaded = SpaceTestLoad(stored);
        ASSERT_TRUE(loaded && loaded->IsPlaceholder());
        EXPECT_EQ(static_cast<TMathPlaceholderAtom&>(*loaded).Options(), options);
        EXPECT_EQ(SpaceTestRecord(loaded.get()), stored);
    }
}

// An empty slot normalises into a placeholder owned by its atom.
TEST(EqAtomsPlaceholder, HookFillsRequiredSlots)
{
    TSpaceTestListAtom owner;
    // Given a null child, NormalizeRequiredChild returns a new placeholder with default options
    // whose owner is the list atom.
    const TMathAtomPtr filled = owner.NormalizeRequiredChild(nullptr, false);
    ASSERT_TRUE(filled && filled->IsPlaceholder());
    EXPECT_EQ(filled->Owner(), &owner);
    EXPECT_EQ(static_cast<TMathPlaceholderAtom&>(*filled).Options(), TMathPlaceholderOptions{});
}

namespace {

// Latin Modern Math at 18 pt and 96 dpi, drawn into a small picture.
class EqAtomsPlaceholderLayout : public ::testing::Test
{
protected:
    // The font is set before the layout is created from the properties, and the painter is begun
    // on the white image before the draw context wraps it at 96 dpi.
    void SetUp() override
    {
        properties.SetFontname(QStringLiteral("Latin Modern Math"));
        properties.SetFontsizeDouble(36);
        image.fill(Qt::white);
        painter.begin(&image);
        TDrawContext dc(&painter);
        dc.PixelsPerInch = 96;
        layout = TEquationLayoutInfo::Create(dc, &properties);
    }

    // Ends the painter first so all drawing has reached the image, then counts pixels that are not
    // pure white. Call it once, after all drawing, because the painter is not begun again.
    int InkedPixels()
    {
        painter.end();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        return inked;
    }

    TEquationProperties properties;
    QImage image{60, 60, QImage::Format_ARGB32};
    QPainter painter;
    TEquationLayoutInfo layout;
};

} // namespace

// A plain placeholder keeps the dotted square's room but leaves no ink and no SVG; a
// force-visible one draws the square.
TEST_F(EqAtomsPlaceholderLayout, KeepsTheRoomOfTheSquareAndDrawsOnlyWhenForced)
{
    // The reference box is the dotted square at 1 em in display style and normal size, built with
    // the same layout and font manager.
    const auto square =
        TMathDrawInfo::CreateInfoByChar(false, 0x2B1A, msDisplayStyle, msNormal, TMathSizeEx{1.0, sdEm},
                                        layout, *layout.GetManager(properties.Fontname()));
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced);
        auto placeholder =
            NewPlaceholder(forced ? TMathPlaceholderOptions{mpoForceVisible} : TMathPlaceholderOptions{});
        // The view info must exist before CalcLayout. Both kinds of placeholder must get the
        // square's width and height.
        placeholder->InitViewInfo(layout, TDrawInfoParams());
        const TLayoutData box = placeholder->ViewInfo()->CalcLayout(layout, TWidthLimit());
        EXPECT_GT(box.Width, 0);
        EXPECT_EQ(box.Width, square->GetLayout().Width);
        EXPECT_EQ(box.Height, square->GetLayout().Height);
        QStringList defs;
        // Only the forced placeholder writes SVG, and only the unforced one is drawn, so a zero
        // ink count at the end shows that a plain placeholder paints nothing.
        EXPECT_EQ(placeholder->ViewInfo()->ToSVG(10, 40, layout, defs).isEmpty(), !forced);
        if (!forced)
            placeholder->ViewInfo()->Draw(10, 40, layout, false, true, TRect(), false);
    }
    EXPECT_EQ(InkedPixels(), 0);
}

TEST_F(EqAtomsPlaceholderLayout, ForceVisiblePlaceholderLeavesInk)
{
    auto placeholder = NewPlaceholder({mpoForceVisible});
    placeholder->InitViewInfo(layout, TDrawInfoParams());
    // CalcLayout runs before Draw so the view info has a computed size to draw.
    placeholder->ViewInfo()->CalcLayout(layout, TWidthLimit());
    placeholder->ViewInfo()->Draw(10, 40, layout, false, true, TRect(), false);
    EXPECT_GT(InkedPixels(), 0);
}
