/*
 * Tests \toggle…\endtoggle, which parses to one TMathToggleAtom holding several alternatives, one
 * of them shown at a time. The option chooses the shown alternative, and empty alternatives are
 * kept and owned by the toggle. Native writing reproduces the input exactly.
 * TMathEquation::ToggleAtom switches the alternative and marks the equation for rebuilding only
 * when a switch happens.
 */
#include "equation/atoms/AtomList.h"
#include "equation/atoms/ToggleAtom.h"
#include "equation/syntax/MathEquation.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Fails the test softly when the list holds more than one atom, and throws when its first atom is
// not a toggle. A function returning a reference cannot use ASSERT macros and must not dereference
// null.
TMathToggleAtom& OnlyToggle(TMathAtomList& AList)
{
    EXPECT_EQ(AList.Count(), 1);
    auto* toggle = dynamic_cast<TMathToggleAtom*>(AList.List().front().get());
    if (!toggle)
        throw std::runtime_error("no toggle");
    return *toggle;
}

// Writes one atom in the given flavour; the defines and packages it collects are dropped.
QString ToggleWritten(TMathAtom& AAtom, TLatexCompartibleMode AMode)
{
    QStringList defines;
    QStringList packages;
    return AAtom.ToLatex(false, AMode, defines, packages);
}

} // namespace

TEST(EqSyntaxToggle, OptionSelectsTheNthAlternative)
{
    // The option counts from 1 while Selection counts from 0. So [2] selects index 1 and no option
    // selects 0. [5], past two alternatives, falls back to the last one, index 1, and $2 is the
    // hexadecimal form of 2.
    struct
    {
        const char* Text;
        int Count;
        int Selection;
        const char* Shown;
    } const cases[] = {
        {"\\toggle[2]{a}{b}\\endtoggle", 2, 1, "b"},
        {"\\toggle{a}{b}{c}\\endtoggle", 3, 0, "a"},
        // Beyond the alternatives the last one is shown.
        {"\\toggle[5]{a}{b}\\endtoggle", 2, 1, "b"},
        {"\\toggle[$2]{a}{x+y}\\endtoggle", 2, 1, "x+y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto list = TMathEquation::ParseLatexLine(QString::fromUtf8(c.Text));
        TMathToggleAtom& toggle = OnlyToggle(*list);
        EXPECT_EQ(toggle.Count(), c.Count);
        EXPECT_EQ(toggle.Selection(), c.Selection);
        EXPECT_EQ(toggle.CurrentSelection(), c.Selection);
        ASSERT_NE(toggle.CurrentAtom(), nullptr);
        EXPECT_EQ(toggle.CurrentAtom()->ToText(), QString::fromUtf8(c.Shown));
    }
}

TEST(EqSyntaxToggle, EmptyAlternativesAreKeptAndNativeTextsParseBack)
{
    const auto list = TMathEquation::ParseLatexLine(QStringLiteral("\\toggle{}{b}\\endtoggle"));
    TMathToggleAtom& toggle = OnlyToggle(*list);
    // The empty first alternative still exists as an atom, and its owner is the toggle.
    ASSERT_EQ(toggle.Count(), 2);
    ASSERT_NE(toggle.List()[0], nullptr);
    EXPECT_EQ(toggle.List()[0]->Owner(), &toggle);

    // The written text must equal the input character for character, including the space before
    // \endtoggle and the superscript after it.
    for (const char* text : {"\\toggle[2]{a}{b} \\endtoggle", "\\toggle{a}{\\frac{1}{2}} \\endtoggle^{2}"}) {
        const auto parsed = TMathEquation::ParseLatexLine(QString::fromUtf8(text));
        EXPECT_EQ(ToggleWritten(OnlyToggle(*parsed), lcmNative), QString::fromUtf8(text)) << text;
    }
}

TEST(EqSyntaxToggle, ToggleAtomMarksTheEquationForRebuildingOnlyWhenItSwitches)
{
    TMathEquation equation;
    ASSERT_TRUE(TMathEquation::IsCorrectLatex(QStringLiteral("\\toggle{a}{b}\\endtoggle")));
    QString error;
    int position = 0;
    ASSERT_TRUE(equation.FromLatexSingleline(QStringLiteral("x"), error, position));
    // Preparing the drawing builds the equation, so NeedRebuild starts false and any later true
    // can only come from ToggleAtom.
    QImage canvas(60, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    equation.PrepareDraw(&painter, 96);
    ASSERT_FALSE(equation.NeedRebuild());

    const auto single = TMathEquation::ParseLatexLine(QStringLiteral("\\toggle{a}\\endtoggle"));
    // A toggle with one alternative cannot switch, so ToggleAtom returns false and leaves the
    // rebuild flag unset. With two alternatives it moves from a to b and sets the flag. Both
    // toggles come from lists parsed separately from the equation.
    EXPECT_FALSE(equation.ToggleAtom(&OnlyToggle(*single)));
    EXPECT_FALSE(equation.NeedRebuild());

    const auto pair = TMathEquation::ParseLatexLine(QStringLiteral("\\toggle{a}{b}\\endtoggle"));
    EXPECT_TRUE(equation.ToggleAtom(&OnlyToggle(*pair)));
    EXPECT_TRUE(equation.NeedRebuild());
    EXPECT_EQ(OnlyToggle(*pair).CurrentAtom()->ToText(), QStringLiteral("b"));
}
