/*
 * Checks how msub, msup, msubsup and mmultiscripts read into native text, mostly as MathML and
 * expected-text pairs. A second test looks inside the parsed atoms to confirm how a gap between
 * script pairs is filled. Several pairs of scripts on one side become a row. A gap inside that row
 * holds a phantom copy of the script from the other side of its pair.
 */
#include "equation/atoms/BoxAdjusterAtoms.h"
#include "tests/equation/syntax/MathMLLayoutReadSupport.h"

// Each entry pairs a MathML body with the native text it should read as, or with the error text
// that reading it should give instead.
TEST(EqSyntaxMathMLScripts, ScriptsAndMultiscriptsReadAsTheirNativeText)
{
    ExpectMathMLBodiesRead({
        // A base that has scripts already is wrapped, so the new ones replace nothing.
        {"<msup><msub><mi>x</mi><mn>1</mn></msub><mn>2</mn></msup>", "{x_{1}}^{2}"},
        {"<msubsup><mi>x</mi><mi>i</mi><mn>2</mn></msubsup>", "x_{i}^{2}"},
        {"<msub><mi>x</mi><mrow/></msub>", "x_{}"},
        {"<msub><mrow/><mi>i</mi></msub>", "{}_{i}"},
        {"<msub mathcolor='red'><mi>x</mi><mi>i</mi></msub>", "\\color{red} x_{i}"},
        {"<msub><mi>x</mi></msub>", "Incorrect number of children (required: 2, found: 1) for <msub/> tag"},
        {"<msubsup><mi>x</mi><mi>i</mi></msubsup>",
         "Incorrect number of children (required: 3, found: 2) for <msubsup/> tag"},
        {"<msub><none/><mi>i</mi></msub>", "Unknown MathML tag \"none\""},
        // mmultiscripts: pairs after the base, pre-scripts after mprescripts, none for a gap.
        {"<mmultiscripts><mi>x</mi></mmultiscripts>", "x"},
        {"<mmultiscripts><mi>x</mi><mi>a</mi><mi>b</mi></mmultiscripts>", "x_{a}^{b}"},
        {"<mmultiscripts><mi>x</mi><none/><mi>b</mi></mmultiscripts>", "x^{b}"},
        {"<mmultiscripts><mi>x</mi><mprescripts/><mi>c</mi><mi>d</mi></mmultiscripts>",
         "\\prescript{d}{c}{x}"},
        {"<mmultiscripts><mi>x</mi><mi>a</mi><mi>b</mi><mprescripts/></mmultiscripts>", "x_{a}^{b}"},
        {"<mmultiscripts><msub><mi>x</mi><mn>1</mn></msub><mprescripts/><mi>c</mi><none/></mmultiscripts>",
         "\\prescript{}{c}{x_{1}}"},
        // Several pairs make rows: trailing (post) or leading (pre) gaps go, inner gaps hold an
        // invisible copy of the other script, as wide as it.
        {"<mmultiscripts><mi>x</mi><mi>a</mi><none/><none/><mi>d</mi></mmultiscripts>",
         "x_{a}^{\\hphantom{a} d}"},
        {"<mmultiscripts><mi>x</mi><mi>a</mi><mi>b</mi><none/><none/><mi>c</mi><mi>d</mi></mmultiscripts>",
         "x_{a c}^{b d}"},
        {"<mmultiscripts><mi>x</mi><mprescripts/><mi>a</mi><none/><none/><mi>d</mi><none/><none/>"
         "</mmultiscripts>",
         "\\prescript{d}{a \\hphantom{d}}{x}"},
        {"<mmultiscripts><mi>x</mi><mi>a</mi><mi>b</mi><mi>c</mi></mmultiscripts>",
         "Incorrect number of children (required: 5, found: 4) for <mmultiscripts/> tag"},
        {"<mmultiscripts><mi>x</mi><mprescripts/><mi>a</mi><mi>b</mi><mprescripts/></mmultiscripts>",
         "More than one <mprescripts/> in <mmultiscripts/>"},
        {"<mmultiscripts/>", "Incorrect number of children (required: 1, found: 0) for <mmultiscripts/> tag"},
        {"<mmultiscripts><mi>x</mi><foo/><none/></mmultiscripts>", "Unknown MathML tag \"foo\""},
    });
}

TEST(EqSyntaxMathMLScripts, AGapHoldsAPhantomCopyThatKeepsOnlyTheWidth)
{
    // The post-scripts form two pairs, (a, none) and (none, d). So the subscript row is only a,
    // and the superscript row is a gap followed by d.
    const auto list =
        ParseMathMLBody("<mmultiscripts><mi>x</mi><mi>a</mi><none/><none/><mi>d</mi></mmultiscripts>");
    // The scripts attach straight to the base atom, so the body reads as that one atom with no
    // wrapping group.
    ASSERT_EQ(list->Count(), 1);
    const TMathAtom& base = *list->List().front();
    ASSERT_NE(base.Subscript(), nullptr);
    EXPECT_EQ(base.Subscript()->GetCodePoint(), CharAtomCodePoint(U'a'));
    // The superscript holds two atoms, the phantom and d, so it has to be a list rather than a
    // single atom.
    ASSERT_TRUE(base.Superscript() && base.Superscript()->IsAtomList());
    const auto& superscripts = static_cast<const TMathAtomList&>(*base.Superscript());
    ASSERT_EQ(superscripts.Count(), 2);
    const auto* phantom = dynamic_cast<const TMathPhantomAtom*>(superscripts.List()[0].get());
    ASSERT_NE(phantom, nullptr);
    // The set has to be exactly height and depth. By the test's name, these are what the copy
    // gives up, so only the width of a remains.
    EXPECT_TRUE(phantom->PhantomTypes() == (TPhantomTypes{ptHeight, ptDepth}));
    ASSERT_NE(phantom->Base(), nullptr);
    // The phantom must hold its own copy of a. If it pointed at the same atom as the subscript,
    // one atom would sit in two places in the tree.
    EXPECT_NE(phantom->Base(), base.Subscript());
    EXPECT_EQ(phantom->Base()->GetCodePoint(), CharAtomCodePoint(U'a'));
}
