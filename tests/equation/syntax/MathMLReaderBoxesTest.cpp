/*
 * Checks how the reader turns mpadded, menclose and maction into native atoms. Most tests wrap a
 * body in a bare math element, read it through TMathEquation::FromMathML, and compare the native
 * text or error with the expected string. One test parses with TMathMLParser to inspect the toggle
 * atom it builds. The padded cases show the reader choosing the narrowest native form, such as an
 * overlap, smash, move or raise. Otherwise it falls back to \paddedbox, writing default for each
 * size that is not given.
 */
#include "equation/atoms/AtomList.h"
#include "equation/atoms/ToggleAtom.h"
#include "equation/syntax/MathEquation.h"
#include "equation/syntax/MathMLDocument.h"
#include "equation/syntax/MathMLParser.h"

#include <gtest/gtest.h>

namespace {

// The native text an equation reads from the MathML body ABody, or the error text.
QString ReadBoxMathML(const char* ABody)
{
    TMathEquation equation;
    QString error;
    // The root carries no namespace, which the reader accepts, so bodies stay short.
    const QString mathml = QStringLiteral("<math>") + QString::fromUtf8(ABody) + QStringLiteral("</math>");
    // On failure the error text is returned, so good and bad cases compare the same way.
    return equation.FromMathML(mathml, error) ? equation.Text() : error;
}

// One case: a body for the math element and the native text, or error, it should read as.
struct TBoxCase
{
    const char* Body;
    const char* Native;
};

// Runs each case under a trace naming its body, so a failure points at the exact input.
void ExpectBoxCases(std::initializer_list<TBoxCase> ACases)
{
    for (const TBoxCase& test : ACases) {
        SCOPED_TRACE(test.Body);
        EXPECT_EQ(ReadBoxMathML(test.Body).toStdString(), std::string(test.Native));
    }
}

} // namespace

TEST(EqSyntaxMathMLBoxes, PaddedBoxesBecomeTheMostSpecificAdjuster)
{
    // Example: width='0' with lspace='-0.5width' puts the content half its own width left inside a
    // zero-width box, which reads as \mathclap; lspace='-1width' gives \mathllap, and no lspace
    // gives \mathrlap. Any other shift needs the full \paddedbox.
    ExpectBoxCases({
        // Without sizes, or with zero shifts only, the content stands for itself.
        {"<mpadded><mi>x</mi></mpadded>", "x"},
        {"<mi>y</mi><mpadded></mpadded>", "y"},
        {"<mpadded voffset='0'><mi>x</mi></mpadded>", "x"},
        {"<mpadded lspace='0'><mi>x</mi></mpadded>", "x"},
        {"<mpadded lspace='0em' voffset='-0pt' mathcolor='red'><mi>x</mi></mpadded>", "\\color{red} x"},
        // Overlaps.
        {"<mpadded width='0'><mi>x</mi></mpadded>", "\\mathrlap{x}"},
        {"<mpadded width='0' lspace='-0.5width'><mi>x</mi></mpadded>", "\\mathclap{x}"},
        {"<mpadded width='0' lspace='-1width'><mi>x</mi></mpadded>", "\\mathllap{x}"},
        {"<mpadded width='0' lspace='1em'><mi>x</mi></mpadded>",
         "\\paddedbox{0\\basesize}{default}{default}{1em}{default}{x}"},
        {"<mpadded width='0' voffset='1pt'><mi>x</mi></mpadded>",
         "\\paddedbox{0\\basesize}{default}{default}{default}{1pt}{x}"},
        // Smashes.
        {"<mpadded height='0' depth='0'><mi>x</mi></mpadded>", "\\smash{x}"},
        {"<mpadded height='0'><mi>x</mi></mpadded>", "\\smash[t]{x}"},
        {"<mpadded depth='0pt'><mi>x</mi></mpadded>", "\\smash[b]{x}"},
        {"<mpadded height='0' depth='1em'><mi>x</mi></mpadded>",
         "\\paddedbox{default}{0\\basesize}{1em}{default}{default}{x}"},
        // Moves: the sign gives the direction.
        {"<mpadded lspace='2em'><mi>x</mi></mpadded>", "\\moveright 2em{x}"},
        {"<mpadded lspace='-2em'><mi>x</mi></mpadded>", "\\moveleft 2em{x}"},
        {"<mpadded voffset='3pt'><mi>x</mi></mpadded>", "\\moveup 3pt{x}"},
        {"<mpadded voffset='-3pt'><mi>x</mi></mpadded>", "\\movedown 3pt{x}"},
        {"<mpadded lspace='1em' voffset='1em'><mi>x</mi></mpadded>",
         "\\paddedbox{default}{default}{default}{1em}{1em}{x}"},
        // Raise and lower need signed height and depth that match the shift.
        {"<mpadded height='+1em' depth='-1em' voffset='1em'><mi>x</mi></mpadded>", "\\raise 1em{x}"},
        {"<mpadded height='-1em' depth='+1em' voffset='-1em'><mi>x</mi></mpadded>", "\\lower 1em{x}"},
        {"<mpadded height='1em' depth='-1em' voffset='1em'><mi>x</mi></mpadded>",
         "\\paddedbox{default}{1em}{-1em}{default}{1em}{x}"},
        {"<mpadded height='+1em' depth='-2em' voffset='1em'><mi>x</mi></mpadded>",
         "\\paddedbox{default}{+1em}{-2em}{default}{1em}{x}"},
        {"<mpadded width='150%' height='+2pt' lspace='1thinmathspace'><mi>x</mi></mpadded>",
         "\\paddedbox{1.5\\basesize}{+2pt}{default}{3mu}{default}{x}"},
    });
}

TEST(EqSyntaxMathMLBoxes, EnclosuresBecomeBoxesAndRadicals)
{
    // With no notation the box gets option o, and an unknown notation gives an empty option list.
    // A radical wraps the remaining notations inside \sqrt, as radical box gives \sqrt{\boxed{x}}.
    ExpectBoxCases({
        {"<menclose><mi>x</mi></menclose>", "\\boxed[o]{x}"},
        {"<menclose notation='box'><mi>x</mi></menclose>", "\\boxed{x}"},
        {"<menclose notation='radical'><mi>x</mi></menclose>", "\\sqrt{x}"},
        {"<menclose notation='radical box'><mi>x</mi></menclose>", "\\sqrt{\\boxed{x}}"},
        {"<menclose notation='unknown'><mi>x</mi></menclose>", "\\boxed[]{x}"},
        {"<menclose notation='actuarial madruwb circle roundedbox'><mi>x</mi></menclose>",
         "\\boxed[rtbcx]{x}"},
        // The boxed writer names its arrow with three words, the strike among them.
        {"<menclose notation='updiagonalstrike updiagonalarrow northeastarrow'><mi>x</mi></menclose>",
         "\\boxed[a]{x}"},
        {"<menclose notation='updiagonalstrike updiagonalstrike updiagonalarrow northeastarrow'><mi>x</mi>"
         "</menclose>",
         "\\boxed[da]{x}"},
        {"<menclose notation='updiagonalstrike updiagonalarrow'><mi>x</mi></menclose>", "\\boxed[da]{x}"},
        // Sides around anything but a table draw a box.
        {"<menclose notation='left'><mi>x</mi></menclose>", "\\boxed[l]{x}"},
        {"<menclose notation='left'><mtable/><mi>x</mi></menclose>",
         "\\boxed[l]{\\matrix[..]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex } x}"},
        {"<menclose notation='box' mathcolor='red'><mi>x</mi></menclose>", "\\color{red} \\boxed{x}"},
        {"<menclose notation='box'></menclose>", "\\boxed{}"},
    });
}

TEST(EqSyntaxMathMLBoxes, ActionsBecomeTogglesTooltipsAndStatusLines)
{
    // The toggle selection is clamped to the child count, so 9 with three children becomes [3].
    // The action type matches regardless of case, and a comment between children is skipped.
    // Statusline and tooltip take their second child as the message; tooltip writes \texttip for
    // an mtext and \mathtip otherwise.
    ExpectBoxCases({
        {"<maction actiontype='toggle' selection='2'><mi>a</mi><mi>b</mi><mi>c</mi></maction>",
         "\\toggle[2]{a}{b}{c} \\endtoggle"},
        {"<maction actiontype='toggle' selection='9'><mi>a</mi><mi>b</mi><mi>c</mi></maction>",
         "\\toggle[3]{a}{b}{c} \\endtoggle"},
        {"<maction actiontype='TOGGLE'><mi>a</mi><!-- b --><mi>c</mi></maction>",
         "\\toggle{a}{c} \\endtoggle"},
        {"<maction actiontype='statusline'><mi>a</mi><mtext>hello</mtext></maction>",
         "\\statusline{hello}{a}"},
        {"<maction actiontype='statusline'><mi>a</mi><mi>x</mi></maction>", "\\statusline{\\{x\\}}{a}"},
        {"<maction actiontype='tooltip'><mi>a</mi><mtext>tip</mtext></maction>", "\\texttip{a}{tip}"},
        {"<maction actiontype='tooltip'><mi>a</mi><mn>1</mn></maction>", "\\mathtip{a}{1}"},
        // Other actions, and none, keep their children as one atom.
        {"<maction actiontype='highlight'><mi>a</mi><mi>b</mi></maction>", "a b"},
        {"<maction><mi>a</mi><mi>b</mi></maction>", "a b"},
        {"<maction mathcolor='red'><mi>a</mi></maction>", "\\color{red} a"},
        {"<mi>z</mi><maction actiontype='highlight'></maction>", "z"},
    });
}

TEST(EqSyntaxMathMLBoxes, ToggleSelectionCountsFromOne)
{
    // The selection attribute counts from one while the atom counts from zero: selection='2' with
    // two children gives 1 for both Selection() and CurrentSelection().
    QDomDocument document;
    bool replaced = false;
    QString error;
    ASSERT_TRUE(LoadMathMLDocument(
        document,
        QStringLiteral(
            "<math><maction actiontype='toggle' selection='2'><mi>a</mi><mi>b</mi></maction></math>"),
        replaced, error));
    TMathMLParser parser;
    parser.ParseDocument(document);
    const std::unique_ptr<TMathAtomList> list = parser.ExtractList();
    // The first item of the main list must be the toggle atom itself; a null cast would mean it
    // was wrapped or read as something else.
    const auto* toggle = dynamic_cast<const TMathToggleAtom*>(list->List().front().get());
    ASSERT_NE(toggle, nullptr);
    // Count is the number of alternatives, one for each mi child.
    EXPECT_EQ(toggle->Count(), 2);
    EXPECT_EQ(toggle->Selection(), 1);
    EXPECT_EQ(toggle->CurrentSelection(), 1);
}

TEST(EqSyntaxMathMLBoxes, ErrorsNameTheAttributeOrTheElement)
{
    // Errors quote the bad attribute and its value, or the element's name. Statusline and tooltip
    // need exactly two children and fail on an unknown child, while mpadded and menclose skip
    // unknown children and read the rest.
    ExpectBoxCases({
        {"<mpadded width='2x'><mi>x</mi></mpadded>", "Invalid attribute width value \"2x\""},
        {"<mpadded width='1em' voffset='thin mathspace'><mi>x</mi></mpadded>",
         "Invalid attribute voffset value \"thin mathspace\""},
        {"<maction actiontype='toggle' selection='0'><mi>a</mi></maction>",
         "Invalid attribute selection value \"0\""},
        {"<maction actiontype='toggle'><mi>a</mi><foo/></maction>", "Unknown MathML tag \"foo\""},
        {"<maction actiontype='statusline'><mi>a</mi></maction>",
         "Incorrect number of children (required: 2, found: 1) for <maction/> tag"},
        {"<maction actiontype='tooltip'><mi>a</mi><mi>b</mi><mi>c</mi></maction>",
         "Incorrect number of children (required: 2, found: 3) for <maction/> tag"},
        {"<maction actiontype='tooltip'><foo/><mi>b</mi></maction>", "Unknown MathML tag \"foo\""},
        // Elements read as one atom skip what they do not know.
        {"<mpadded width='0'><foo/><mi>x</mi></mpadded>", "\\mathrlap{x}"},
        {"<menclose notation='box'><foo/><mi>x</mi></menclose>", "\\boxed{x}"},
    });
}
