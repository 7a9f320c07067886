#include "equation/atoms/BigOperatorAtom.h"
#include "tests/equation/syntax/MathMLLayoutReadSupport.h"

// munder, mover and munderover choose between a stretchy stack, a bar, an accent, the limits
// of a function and a plain over/under set.
TEST(EqSyntaxMathMLLimits, UnderAndOverReadAsTheirNativeText)
{
    ExpectMathMLBodiesRead({
        // Bars and accents: the dictionary marks the low line an accent, so only accentunder
        // false (or a combining low line, which it does not know) gives the bar.
        {"<munder><mi>x</mi><mo>_</mo></munder>", "\\underoverbar{x}"},
        {"<munder accentunder='false'><mi>x</mi><mo>_</mo></munder>", "\\underline{x}"},
        {"<munder><mi>x</mi><mo>&#x332;</mo></munder>", "\\underline{x}"},
        {"<munder><mi>x</mi><mo accent='true'>&#x332;</mo></munder>", "\\underoverbar{x}"},
        {"<mover accent='false'><mi>x</mi><mo>&#xAF;</mo></mover>", "\\overline{x}"},
        {"<mover><mi>x</mi><mo>^</mo></mover>", "\\hat{x}"},
        {"<mover><mi>x</mi><mo>&#x2192;</mo></mover>", "\\vec{x}"},
        // A spacing character without a combining form on its side is the mark written as it.
        {"<munder><mi>x</mi><mo>&#xA8;</mo></munder>", "\\uddot{x}"},
        {"<mover><mi>x</mi><mo>&#x2D5;</mo></mover>", "\\overset{\\code{x02D5}}{x}"},
        {"<mover><mi>x</mi><mo stretchy='false'>~</mo></mover>", "\\tilde{x}\\nostretch"},
        {"<mover><mi>x</mi><mo stretchy='true'>~</mo></mover>", "\\widetilde{x}"},
        // Horizontal brackets are accents whatever accent says, and take a label as script.
        {"<mover accent='false'><mi>x</mi><mo>&#x23DE;</mo></mover>", "\\overbrace{x}"},
        {"<mover><mover><mi>x</mi><mo>&#x23DE;</mo></mover><mi>n</mi></mover>", "\\overbrace{x}^{n}"},
        // A stretchy arrow as base is a stack.
        {"<munder><mo>&#x2192;</mo><mi>f</mi></munder>", "\\xrightarrow[{f}]{}"},
        {"<munderover><mo>&#x2192;</mo><mi>a</mi><mi>b</mi></munderover>", "\\xrightarrow[{a}]{b}"},
        // Functions and big operators take the script as limit; movable ones keep the default.
        {"<munder><mo>&#x2211;</mo><mi>i</mi></munder>", "\\sum_{i}"},
        {"<munder><mo movablelimits='false'>&#x2211;</mo><mi>i</mi></munder>", "\\sum\\limits_{i}"},
        {"<munder><mo>&#x222B;</mo><mi>i</mi></munder>", "\\int\\limits_{i}"},
        {"<munder><mi>lim</mi><mi>n</mi></munder>", "\\lim\\limits_{n}"},
        {"<munderover><mo>&#x2211;</mo><mi>a</mi><mi>b</mi></munderover>", "\\sum_{a}^{b}"},
        {"<munderover><mi>lim</mi><mi>a</mi><mi>b</mi></munderover>", "\\lim\\limits_{a}^{b}"},
        // The base operator's movablelimits decides, not an operator set as the limit.
        {"<munder><mo>&#x222B;</mo><mo>&#x2211;</mo></munder>", "\\int\\limits_{\\sum}"},
        // Anything else is a set; a one-character operator as script gives its own character.
        {"<mover><mi>x</mi><mi>y</mi></mover>", "\\overset{y}{x}"},
        {"<mover><mi>x</mi><mo>+</mo></mover>", "\\overset{+}{x}"},
        {"<munderover><mi>x</mi><mi>a</mi><mi>b</mi></munderover>", "\\underoverset{a}{b}{x}"},
        // munderover: an accent on either side, or both, nested under over.
        {"<munderover><mi>x</mi><mo>_</mo><mo>^</mo></munderover>", "\\underoverbar{\\hat{x}}"},
        {"<munderover><mi>x</mi><mi>a</mi><mo>^</mo></munderover>", "\\underset{a}{\\hat{x}}"},
        {"<munderover><mi>x</mi><mo>_</mo><mi>b</mi></munderover>", "\\overset{b}{\\underoverbar{x}}"},
        {"<munderover><mi>x</mi><mo>+</mo><mo>-</mo></munderover>", "\\underset{+}{\\overbar{x}}"},
        {"<munderover><mi>x</mi><mi>a</mi><mo>&#x23DE;</mo></munderover>", "\\overbrace{x}_{a}"},
        {"<munderover><mover><mi>x</mi><mo>&#x23DE;</mo></mover><mi>a</mi><mi>b</mi></munderover>",
         "\\overbrace{x}_{a}^{b}"},
        // align sets the script's own alignment; an accent has no script to align.
        {"<munder align='left'><mi>x</mi><mi>y</mi></munder>", "\\underset{\\alignleft y}{x}"},
        {"<mover align='right'><mo>&#x2192;</mo><mi>f</mi></mover>", "\\xrightarrow{\\alignright f}"},
        {"<munder align='left'><mi>x</mi><mo>_</mo></munder>", "\\underoverbar{x}"},
        {"<munder align='middle'><mi>x</mi><mi>y</mi></munder>", "Invalid attribute align value \"middle\""},
        // Errors.
        {"<munder><mi>x</mi></munder>",
         "Incorrect number of children (required: 2, found: 1) for <munder/> tag"},
        {"<mover><mi>x</mi><mi>y</mi><mi>z</mi></mover>",
         "Incorrect number of children (required: 2, found: 3) for <mover/> tag"},
        {"<munderover><mi>x</mi><mi>a</mi></munderover>",
         "Incorrect number of children (required: 3, found: 2) for <munderover/> tag"},
        {"<munder><mi>x</mi><mprescripts/></munder>", "Unknown MathML tag \"mprescripts\""},
    });
}

TEST(EqSyntaxMathMLLimits, TheLimitsPositionFollowsTheBaseOperator)
{
    struct TLimitsCase
    {
        const char* Body;
        TMathLimitsPosition Limits;
    };
    const TLimitsCase cases[] = {
        {"<munder><mo>&#x2211;</mo><mi>i</mi></munder>", mlpDefault},
        {"<munder><mo>&#x222B;</mo><mi>i</mi></munder>", mlpOver},
        {"<munder><mi>lim</mi><mi>n</mi></munder>", mlpOver},
        {"<munderover><mo movablelimits='false'>&#x2211;</mo><mi>i</mi><mi>n</mi></munderover>", mlpOver},
        // Scripts stay after the base; the integral puts them there by default.
        {"<msub><mo>&#x222B;</mo><mi>i</mi></msub>", mlpDefault},
        {"<msub><mo>&#x2211;</mo><mi>i</mi></msub>", mlpAfter},
        {"<msub><mi>lim</mi><mi>n</mi></msub>", mlpAfter},
        {"<msub><mi>log</mi><mi>b</mi></msub>", mlpDefault},
    };
    for (const TLimitsCase& limitsCase : cases) {
        SCOPED_TRACE(limitsCase.Body);
        const auto list = ParseMathMLBody(limitsCase.Body);
        const TMathAtom* function = OnlyAtomAs<TMathFunctionAtom>(*list);
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(function->Limits(), limitsCase.Limits);
        EXPECT_NE(function->Subscript(), nullptr);
    }
}
