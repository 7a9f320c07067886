/*
 * Checks how an operator atom writes itself out: the LaTeX body in native, classic and MathJax
 * modes, the MathML <mo> attributes and their order, a hyperlink in MathML, and a forced break in
 * OMML. Each case builds a free-standing atom through SetUpOperator, runs an optional setup
 * callback such as a stretch, match or custom-size delimiter or break properties, then compares
 * the writer's output with an exact string. The tables show which markup exists only in native
 * mode: \opsize, \breakbefore and \nobreak disappear in classic and MathJax, and \mright becomes
 * \right.
 */
#include "equation/atoms/OperatorAtom.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TOperatorSetup = std::function<void(TMathOperatorAtom&)>;

// Builds an atom with no owner. An empty setup function is skipped, which is how the plain cases
// pass {}.
std::unique_ptr<TMathOperatorAtom> SetUpOperator(char32_t AValue, TMathAtomClass AClass,
                                                 const TOperatorSetup& ASetup)
{
    auto atom = std::make_unique<TMathOperatorAtom>(nullptr, AValue, AClass);
    if (ASetup)
        ASetup(*atom);
    return atom;
}

// Each call makes fresh defines and packages lists and then discards them, so only the body text
// is compared. ANeedGroupBraces defaults to false, so no outer braces are added.
QString OperatorLatex(TMathAtom& AAtom, TLatexCompartibleMode AMode, bool ANeedGroupBraces = false)
{
    QStringList defines;
    QStringList packages;
    return AAtom.BodyToLatex(ANeedGroupBraces, AMode, defines, packages);
}

// Shared setup for the \left cases. It marks the operator as a left stretchy delimiter through the
// operator's own SetStretchDelimiter.
const TOperatorSetup StretchLeft = [](TMathOperatorAtom& AAtom) {
    AAtom.SetStretchDelimiter(dcLeft);
};

} // namespace

TEST(EqAtomsOperatorWriters, LatexBodyInTheThreeFlavours)
{
    struct Case
    {
        const char* name;
        char32_t value;
        TMathAtomClass own;
        TOperatorSetup setup;
        const char* native;
        const char* classic;
        const char* mathJax;
    };
    // In the other modes, a \left or \big on the arrow, the letter or '+' gets a '.' delimiter
    // (\left.\rightarrow), but a \left before '(' does not. The "class prefix" row calls
    // TMathAtom::SetStretchDelimiter directly, skipping the operator override: native still writes
    // \left(, but classic and MathJax write a bare '('.
    const Case cases[] = {
        {"plain binary", U'+', macBin, {}, "+", "+", "+"},
        {"\\left(", U'(', macOpen, StretchLeft, "\\left(", "\\left(", "\\left("},
        {"\\left with an arrow", U'\u2192', macRel, StretchLeft, "\\left\\rightarrow", "\\left.\\rightarrow",
         "\\left.\\rightarrow"},
        {"\\left with a letter", U'x', macOrd, StretchLeft, "\\left x", "\\left. x", "\\left. x"},
        {"\\mright)", U')', macClose, [](TMathOperatorAtom& A) { A.SetMatchDelimiter(dcRight); }, "\\mright)",
         "\\right)", "\\right)"},
        {"\\Bigm(", U'(', macOpen,
         [](TMathOperatorAtom& A) { A.SetCustomSizeDelimiter(osLarge2, TTeXSize::Default(), dcMiddle); },
         "\\Bigm(", "\\Bigm(", "\\Bigm("},
        {"\\big without class", U'+', macBin,
         [](TMathOperatorAtom& A) { A.SetCustomSizeDelimiter(osLarge1, TTeXSize::Default(), dcNotDefine); },
         "\\big+", "\\big.+", "\\big.+"},
        {"\\opsize", U'(', macOpen,
         [](TMathOperatorAtom& A) { A.SetCustomSizeDelimiter(osCustom, TTeXSize::GetSize(2, sdEm), dcLeft); },
         "\\opsizel 2em(", "(", "("},
        {"class prefix without sizing", U'(', macOpen,
         [](TMathOperatorAtom& A) { A.TMathAtom::SetStretchDelimiter(dcLeft); }, "\\left(", "(", "("},
        {"forced break with alignment", U'=', macRel,
         [](TMathOperatorAtom& A) { A.SetBreakProp(lbtNewLine, lbsBefore, 2); }, "\\breakbefore[2]=", "=",
         "="},
        {"no break", U'+', macBin, [](TMathOperatorAtom& A) { A.SetBreakProp(lbtNoBreak, lbsAuto, 0); },
         "\\nobreak+", "+", "+"},
    };
    // The same atom is written in all three modes in turn, so a writer that changed the atom would
    // break a later mode's expectation. The case name goes into the failure message.
    for (const Case& c : cases) {
        auto atom = SetUpOperator(c.value, c.own, c.setup);
        EXPECT_EQ(OperatorLatex(*atom, lcmNative), c.native) << c.name;
        EXPECT_EQ(OperatorLatex(*atom, lcmClassic), c.classic) << c.name;
        EXPECT_EQ(OperatorLatex(*atom, lcmMathJax), c.mathJax) << c.name;
    }
}

TEST(EqAtomsOperatorWriters, LatexKeepsTheOwnClassAndBraces)
{
    // A '+' whose own class is rel keeps that class as \mathrel{+}. The second check passes
    // ANeedGroupBraces, so the binary '+' is wrapped as {+}.
    EXPECT_EQ(OperatorLatex(*SetUpOperator(U'+', macRel, {}), lcmNative), "\\mathrel{+}");
    EXPECT_EQ(OperatorLatex(*SetUpOperator(U'+', macBin, {}), lcmNative, true), "{+}");
}

TEST(EqAtomsOperatorWriters, MathMLAttributesInOrder)
{
    struct Case
    {
        const char* name;
        char32_t value;
        TMathAtomClass own;
        TOperatorSetup setup;
        const char* mathML;
    };
    // Attributes come in a fixed order: mme-texclass from the own class, then fence or separator,
    // form, stretchy, symmetric or minsize and maxsize, then the line-break attributes. For
    // example, osLarge1 gives 1.2em for both sizes, the custom size gives 2em, lbsNone leaves out
    // linebreakstyle, and '<' is escaped as &lt;.
    const Case cases[] = {
        {"binary", U'+', macBin, {}, "<mo mme-texclass=\"bin\" stretchy=\"false\">+</mo>"},
        {"\\left(", U'(', macOpen, StretchLeft,
         "<mo mme-texclass=\"open\" fence=\"true\" form=\"prefix\" stretchy=\"true\" "
         "symmetric=\"true\">(</mo>"},
        {"\\mright|", U'|', macOrd, [](TMathOperatorAtom& A) { A.SetMatchDelimiter(dcRight); },
         "<mo mme-texclass=\"ord\" form=\"postfix\" stretchy=\"true\" symmetric=\"false\">|</mo>"},
        {"\\bigm|", U'|', macFence,
         [](TMathOperatorAtom& A) { A.SetCustomSizeDelimiter(osLarge1, TTeXSize::Default(), dcMiddle); },
         "<mo mme-texclass=\"fence\" fence=\"true\" form=\"infix\" stretchy=\"true\" minsize=\"1.2em\" "
         "maxsize=\"1.2em\">|</mo>"},
        {"custom size", U'[', macOpen,
         [](TMathOperatorAtom& A) { A.SetCustomSizeDelimiter(osCustom, TTeXSize::GetSize(2, sdEm), dcLeft); },
         "<mo mme-texclass=\"open\" fence=\"true\" form=\"prefix\" stretchy=\"true\" minsize=\"2em\" "
         "maxsize=\"2em\">[</mo>"},
        {"soft break after", U',', macPunct,
         [](TMathOperatorAtom& A) { A.SetBreakProp(lbtSoftBreak, lbsAfter, 0); },
         "<mo mme-texclass=\"punct\" separator=\"true\" stretchy=\"false\" linebreak=\"goodbreak\" "
         "linebreakstyle=\"after\">,</mo>"},
        {"new line without style", U'<', macRel,
         [](TMathOperatorAtom& A) { A.SetBreakProp(lbtNewLine, lbsNone, 1); },
         "<mo mme-texclass=\"rel\" stretchy=\"false\" linebreak=\"newline\">&lt;</mo>"},
        {"no break, duplicated", U'-', macBin,
         [](TMathOperatorAtom& A) { A.SetBreakProp(lbtNoBreak, lbsDuplicate, 0); },
         "<mo mme-texclass=\"bin\" stretchy=\"false\" linebreak=\"nobreak\" "
         "linebreakstyle=\"duplicate\">-</mo>"},
    };
    // The third flag is false here, so no href is written; the next test checks that flag.
    for (const Case& c : cases)
        EXPECT_EQ(SetUpOperator(c.value, c.own, c.setup)->BodyToMathML(false, false, false), c.mathML)
            << c.name;
}

TEST(EqAtomsOperatorWriters, MathMLHrefFollowsTheAttributes)
{
    auto equals = SetUpOperator(U'=', macRel, {});
    equals->SetHyperlink(QStringLiteral("#eq"));
    // With the third argument true, href comes after every other attribute. With it false, the
    // same linked atom writes no href.
    EXPECT_EQ(equals->BodyToMathML(false, false, true),
              "<mo mme-texclass=\"rel\" stretchy=\"false\" href=\"#eq\">=</mo>");
    EXPECT_EQ(equals->BodyToMathML(false, false, false),
              "<mo mme-texclass=\"rel\" stretchy=\"false\">=</mo>");
}

TEST(EqAtomsOperatorWriters, OmmlRunMarksAForcedBreak)
{
    auto equals =
        SetUpOperator(U'=', macRel, [](TMathOperatorAtom& A) { A.SetBreakProp(lbtNewLine, lbsAuto, 2); });
    // A forced new line with alignment 2 becomes an m:brk carrying m:alnAt="2" in the same run as
    // the operator text.
    const QString omml = equals->ToOMML(nullptr, false, true, QStringLiteral("Cambria Math"), 22);
    EXPECT_TRUE(omml.contains("<m:brk m:alnAt=\"2\"/>")) << omml.toStdString();
    EXPECT_TRUE(omml.contains("<m:t>=</m:t>")) << omml.toStdString();
    // Without break properties no m:brk is written, even with an empty font name.
    EXPECT_FALSE(SetUpOperator(U'=', macRel, {})->ToOMML(nullptr, false, true, {}, 22).contains("m:brk"));
}
