/*
 * Checks how atoms are written as LaTeX in the native, MathJax and classic modes. Table cases
 * build a fresh atom through a factory and compare ToLatex output for the frame around the body:
 * scripts, pre-scripts, hyperlinks, tooltips, status lines and backgrounds, each with or without
 * outer group braces. Further tests cover the packages that classic pre-scripts register and the
 * output of GetLatexWithScripts. They also cover AtomToLatexArg with property switches, and
 * GetLatexPropertyChanges, which compares an atom with a running property state and updates that
 * state so that a second call writes nothing.
 */
#include "equation/foundations/AtomLatexWriter.h"

#include "tests/equation/foundations/TestWriterAtoms.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The writers name this value red, and the MathML test writes 0xFF0000 as blue, so red sits in the
// low byte.
constexpr TMathColor LatexTestRed = 0x0000FF;

// One table row: a factory so each case gets its own new atom, the mode, whether outer group
// braces are asked for, and the exact expected text.
struct TLatexFrameCase
{
    const char* Name;
    std::function<TMathAtomPtr()> Make;
    TLatexCompartibleMode Mode;
    bool NeedGroupBraces;
    const char* Expected;
};

// Builds a bare x and applies one setter to it, so each decoration case differs only in that
// setter.
TMathAtomPtr LinkedX(void (*ASet)(TMathAtom&))
{
    TMathAtomPtr atom = Token(QStringLiteral("x"));
    ASet(*atom);
    return atom;
}

TEST(EqFoundationsAtomLatexWriter, FrameAroundTheBody)
{
    // Gives x with pre-subscript a and pre-superscript b and leaves its main scripts empty, as the
    // classic \prescript{b}{a}{x} output shows.
    const auto prescripts = [] {
        return TMathAtomPtr(TokenWithScripts("x", {}, {}, QStringLiteral("a"), QStringLiteral("b")));
    };
    // With braces asked for, MathJax pre-scripts brace the body and wrap the whole result twice,
    // as in {{{}_{a}^{b} {x}}}.
    const TLatexFrameCase cases[] = {
        {"empty body takes a group before its subscript",
         [] { return TMathAtomPtr(TokenWithScripts({}, QStringLiteral("i"), {})); }, lcmNative, false,
         "{}_{i}"},
        // Braces of the body alone would take the scripts as a group's.
        {"subscript before superscript, braced around both when asked",
         [] { return TMathAtomPtr(TokenWithScripts("x", QStringLiteral("i"), QStringLiteral("2"))); },
         lcmNative, true, "{x_{i}^{2}}"},
        {"mathjax pre-scripts", prescripts, lcmMathJax, false, "{}_{a}^{b} x"},
        {"mathjax pre-scripts braced twice", prescripts, lcmMathJax, true, "{{{}_{a}^{b} {x}}}"},
        {"mathjax pre-subscript only",
         [] { return TMathAtomPtr(TokenWithScripts("x", {}, {}, QStringLiteral("a"))); }, lcmMathJax, false,
         "{}_{a} x"},
        {"classic pre-scripts", prescripts, lcmClassic, false, "\\prescript{b}{a}{x}"},
        {"native pre-scripts aligned apart",
         [&] {
             // Unequal pre-script alignment adds the [a] option to native \prescript.
             TMathAtomPtr atom = prescripts();
             atom->SetSamePreAlign(false);
             return atom;
         },
         lcmNative, false, "\\prescript[a]{b}{a}{x}"},
        {"classic keeps the alignment option out",
         [&] {
             // Classic output leaves the alignment option out even when the alignment differs.
             TMathAtomPtr atom = prescripts();
             atom->SetSamePreAlign(false);
             return atom;
         },
         lcmClassic, true, "{\\prescript{b}{a}{x}}"},
        {"native hyperlink",
         [] { return LinkedX([](TMathAtom& A) { A.SetHyperlink(QStringLiteral("u")); }); }, lcmNative, false,
         "\\href{u}{x}"},
        {"no hyperlink in classic",
         [] { return LinkedX([](TMathAtom& A) { A.SetHyperlink(QStringLiteral("u")); }); }, lcmClassic, false,
         "x"},
        {"text tooltip in mathjax",
         [] { return LinkedX([](TMathAtom& A) { A.SetTooltip(QStringLiteral("t")); }); }, lcmMathJax, true,
         "{\\texttip{x}{t}}"},
        {"equation tooltip",
         [] {
             // The tooltip equation is written as the second \mathtip argument with its own
             // scripts.
             return LinkedX(
                 [](TMathAtom& A) { A.AddTooltipMath(TokenWithScripts("y", {}, QStringLiteral("2"))); });
         },
         lcmNative, false, "\\mathtip{x}{y^{2}}"},
        {"status line only in native",
         [] { return LinkedX([](TMathAtom& A) { A.SetStatusLine(QStringLiteral("s")); }); }, lcmNative, false,
         "\\statusline{s}{x}"},
        {"no status line in mathjax",
         [] { return LinkedX([](TMathAtom& A) { A.SetStatusLine(QStringLiteral("s")); }); }, lcmMathJax,
         false, "x"},
        {"link, then tooltip, then status line, each around the last",
         [] {
             // Setting all three decorations nests \href inside \texttip inside \statusline, and
             // the requested braces enclose the whole.
             return LinkedX([](TMathAtom& A) {
                 A.SetHyperlink(QStringLiteral("u"));
                 A.SetTooltip(QStringLiteral("t"));
                 A.SetStatusLine(QStringLiteral("s"));
             });
         },
         lcmNative, true, "{\\statusline{s}{\\texttip{\\href{u}{x}}{t}}}"},
        {"mathjax background",
         [] {
             // MathJax writes an own background as \bbox with the colour name as its option.
             return LinkedX([](TMathAtom& A) {
                 A.SetParentBackground(false);
                 A.SetBackground(LatexTestRed);
             });
         },
         lcmMathJax, false, "\\bbox[red]{x}"},
        {"classic background switches math on inside the box",
         [] {
             // \colorbox holds text, so classic output switches back into math with \( and \)
             // around the body and its subscript.
             TMathAtomPtr atom = TokenWithScripts("x", QStringLiteral("i"), {});
             atom->SetParentBackground(false);
             atom->SetBackground(LatexTestRed);
             return atom;
         },
         lcmClassic, false, "\\colorbox{red}{\\(x_{i}\\)}"},
        {"no background in native",
         [] {
             // Native output writes no background at all.
             return LinkedX([](TMathAtom& A) {
                 A.SetParentBackground(false);
                 A.SetBackground(LatexTestRed);
             });
         },
         lcmNative, false, "x"},
    };
    // Each case builds its atom fresh and gets new defines and packages lists, so no case sees
    // another's registrations.
    for (const TLatexFrameCase& c : cases) {
        QStringList defines;
        QStringList packages;
        EXPECT_EQ(c.Make()->ToLatex(c.NeedGroupBraces, c.Mode, defines, packages),
                  QString::fromUtf8(c.Expected))
            << c.Name;
    }
}

TEST(EqFoundationsAtomLatexWriter, ClassicPreScriptsNeedMathtoolsOnce)
{
    QStringList defines;
    QStringList packages{QStringLiteral("amsmath")};
    for (int i = 0; i < 2; ++i)
        TokenWithScripts("x", {}, {}, QStringLiteral("a"))->ToLatex(false, lcmClassic, defines, packages);
    EXPECT_EQ(packages, (QStringList{QStringLiteral("amsmath"), QStringLiteral("mathtools")}));
    QStringList mathjaxPackages;
    // MathJax output of the same atom registers no package.
    TokenWithScripts("x", {}, {}, QStringLiteral("a"))->ToLatex(false, lcmMathJax, defines, mathjaxPackages);
    EXPECT_TRUE(mathjaxPackages.isEmpty());
}

TEST(EqFoundationsAtomLatexWriter, RowItemsWrapOnlyAfterADecoration)
{
    QStringList defines;
    QStringList packages;
    TMathAtomPtr linked = Token(QStringLiteral("x"));
    linked->SetHyperlink(QStringLiteral("u"));
    linked->SetTooltip(QStringLiteral("t"));
    // A decorated atom comes out without outer braces, with \texttip around \href.
    EXPECT_EQ(linked->GetLatexWithScripts(lcmNative, defines, packages),
              QStringLiteral("\\texttip{\\href{u}{x}}{t}"));
    TMathAtomPtr prescripts = TokenWithScripts("x", {}, {}, QStringLiteral("a"));
    // MathJax pre-scripts brace the body here, while native output uses \prescript with an empty
    // superscript argument.
    EXPECT_EQ(prescripts->GetLatexWithScripts(lcmMathJax, defines, packages), QStringLiteral("{}_{a} {x}"));
    EXPECT_EQ(prescripts->GetLatexWithScripts(lcmNative, defines, packages),
              QStringLiteral("\\prescript{}{a}{x}"));
}

TEST(EqFoundationsAtomLatexWriter, ArgumentsCarryTheirPropertySwitches)
{
    QStringList defines;
    QStringList packages;
    // A null atom writes an empty group.
    EXPECT_EQ(AtomToLatexArg(nullptr, lcmNative, defines, packages), QStringLiteral("{}"));
    TMathAtomPtr atom = TokenWithScripts("x", {}, QStringLiteral("2"));
    EXPECT_EQ(AtomToLatexArg(atom.get(), lcmNative, defines, packages), QStringLiteral("{x^{2}}"));
    atom->SetParentColor(false);
    atom->SetColor(LatexTestRed);
    atom->SetParentStyle(false);
    atom->SetStyle(msTextStyle);
    // Own style and colour go inside the argument braces as switches, style before colour, ahead
    // of the body with its scripts.
    EXPECT_EQ(AtomToLatexArg(atom.get(), lcmNative, defines, packages),
              QStringLiteral("{\\textstyle \\color{red} x^{2}}"));
}

// Prepare may set the atom's own properties, the state it is compared with, or both.
struct TLatexChangeCase
{
    const char* Name;
    std::function<void(TMathAtom&, TMathProperties&)> Prepare;
    TLatexCompartibleMode Mode;
    const char* Expected;
};

TEST(EqFoundationsAtomLatexWriter, PropertyChangesAgainstTheState)
{
    // Each case starts from a token x and TMathProperties::Default(); any difference between them
    // gives the switches that bring the state to the atom's values.
    const TLatexChangeCase cases[] = {
        {"nothing differs", [](TMathAtom&, TMathProperties&) {}, lcmNative, ""},
        {"inherited style again in native", [](TMathAtom&, TMathProperties& S) { S.ParentStyle = false; },
         lcmNative, "\\defaultstyle"},
        {"inherited style again elsewhere is the actual style",
         [](TMathAtom&, TMathProperties& S) {
             // Other modes have no \defaultstyle, so they write the atom's style instead, here
             // \displaystyle against a script-style state.
             S.ParentStyle = false;
             S.Style = msScriptStyle;
         },
         lcmClassic, "\\displaystyle"},
        {"cramped only in native",
         [](TMathAtom& A, TMathProperties&) {
             // A cramped text style writes \textstyle\cramped in native mode.
             A.SetParentStyle(false);
             A.SetStyle(msTextStyleCramped);
         },
         lcmNative, "\\textstyle\\cramped"},
        {"same own style is no change",
         [](TMathAtom& A, TMathProperties& S) {
             A.SetParentStyle(false);
             A.SetStyle(msTextStyle);
             S.ParentStyle = false;
             S.Style = msTextStyle;
         },
         lcmNative, ""},
        {"alignment and font name only in native",
         [](TMathAtom& A, TMathProperties&) {
             // MathJax writes neither the alignment nor the font name.
             A.SetParentAlign(false);
             A.SetAlign(aaLeft);
             A.SetFontname(QStringLiteral("F"));
         },
         lcmMathJax, ""},
        {"native alignment, size and font name",
         [](TMathAtom& A, TMathProperties&) {
             // Native output writes alignment, then size, then font name, with msLarge1 as \large.
             A.SetParentAlign(false);
             A.SetAlign(aaLeft);
             A.SetFontname(QStringLiteral("F"));
             A.SetDefaultSize(false);
             A.SetAtomSize(msLarge1, {});
         },
         lcmNative, "\\alignleft \\large \\fontname{F}"},
        {"inherited size again", [](TMathAtom&, TMathProperties& S) { S.DefaultSize = false; }, lcmNative,
         "\\defaultsize"},
        {"inherited colour again",
         [](TMathAtom&, TMathProperties& S) {
             // The atom inherits its colour while the state holds red, so native output writes
             // \color{default}.
             S.ParentColor = false;
             S.Color = LatexTestRed;
         },
         lcmNative, "\\color{default}"},
        {"script alignment only with scripts",
         [](TMathAtom& A, TMathProperties&) {
             // \alignscripts appears only because a subscript is added as well.
             A.SetAlignScripts(true);
             A.AddSubscript(Token(QStringLiteral("i")));
         },
         lcmNative, "\\alignscripts"},
        {"hyperlink colour of a link",
         [](TMathAtom& A, TMathProperties&) {
             // The colour of a link is written as a plain \color switch in MathJax.
             A.SetHyperlink(QStringLiteral("u"));
             A.SetParentHyperlinkColor(false);
             A.SetHyperlinkColor(LatexTestRed);
         },
         lcmMathJax, "\\color{red}"},
    };
    for (const TLatexChangeCase& c : cases) {
        TMathAtomPtr atom = Token(QStringLiteral("x"));
        TMathProperties state = TMathProperties::Default();
        c.Prepare(*atom, state);
        QStringList defines;
        QStringList packages;
        EXPECT_EQ(atom->GetLatexPropertyChanges(c.Mode, defines, state, packages),
                  QString::fromUtf8(c.Expected))
            << c.Name;
        // The first call updated the passed state to the atom's values, so an immediate second
        // call writes nothing.
        EXPECT_EQ(atom->GetLatexPropertyChanges(c.Mode, defines, state, packages), QString())
            << c.Name << ": the state follows";
    }
}

} // namespace
