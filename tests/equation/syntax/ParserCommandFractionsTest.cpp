#include "tests/equation/EqToolRunner.h"

#include <gtest/gtest.h>

namespace {

QString Written(const QString& AText, const char* AForm)
{
    return RunEqTool({QStringLiteral("--latex"), AText, QStringLiteral("--out"), QString::fromLatin1(AForm)})
        .trimmed();
}

} // namespace

// The commands, the infix forms and the macros all become fractions of the kind they name.
TEST(EqSyntaxFractions, CommandsInfixFormsAndMacrosWriteTheirKind)
{
    struct Case
    {
        const char* Text;
        const char* Native;
        const char* Classic;
    };
    const Case cases[] = {
        {"\\frac{a}{b}", "\\frac{a}{b}", "\\frac{a}{b}"},
        {"\\dfrac a b", "\\dfrac{a}{b}", "\\dfrac{a}{b}"},
        {"\\tstack{a}{b}", "\\tstack{a}{b}", "\\genfrac..{0pt}{1}{a}{b}"},
        {"\\sfrac{1}{2}", "\\sfrac{1}{2}", "\\sfrac{1}{2}"},
        {"\\lfrac{1}{2}", "\\lfrac{1}{2}", "\\left. {1} \\middle/ {2} \\right."},
        // The explicit form: an empty thickness is the font's rule, a zero one a stack.
        {"\\commonfrac{}{2}{a}{b}", "\\tfrac{a}{b}", "\\tfrac{a}{b}"},
        {"\\commonfrac{0pt}{0}{a}{b}", "\\dstack{a}{b}", "\\genfrac..{0pt}{0}{a}{b}"},
        {"\\commonfrac{1pt}{}{a}{b}", "\\commonfrac{1pt}{1}{a}{b}", "\\genfrac..{1pt}{}{a}{b}"},
        {"a\\over b", "\\frac{a}{b}", "\\frac{a}{b}"},
        {"a\\atop b", "\\stack{a}{b}", "\\genfrac..{0pt}{}{a}{b}"},
        {"a\\above 2pt b", "\\commonfrac{2pt}{1}{a}{b}", "\\genfrac..{2pt}{}{a}{b}"},
        {"n\\choose k", "\\left( \\stack{n}{k} \\right)", "{\\left( \\genfrac..{0pt}{}{n}{k} \\right)}"},
        {"\\binom{n}{k}", "{\\left( \\stack{n}{k} \\right)}", "{\\left( \\genfrac..{0pt}{}{n}{k} \\right)}"},
        // \genfrac reads amsmath's style digits: 1 to 3 are the tiny kinds.
        {"\\genfrac{}{}{1pt}{1}{a}{b}", "\\commonfrac{1pt}{2}{a}{b}", "\\genfrac..{1pt}{1}{a}{b}"},
        {"\\genfrac{}{}{}{3}{a}{b}", "\\tfrac{a}{b}", "\\tfrac{a}{b}"},
        {"\\genfrac{}{}{0pt}{}{a}{b}", "\\stack{a}{b}", "\\genfrac..{0pt}{}{a}{b}"},
        // Its delimiters stretch about a display stack.
        {"\\genfrac(]{0pt}{0}{a}{b}", "{\\left( \\dstack{a}{b} \\right\\]}",
         "{\\left( \\genfrac..{0pt}{0}{a}{b} \\right\\rbrack}"},
        // An empty numerator is kept with its scripts.
        {"\\frac{{}^2}{b}", "\\frac{{}^{2}}{b}", "\\frac{{}^{2}}{b}"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        EXPECT_EQ(Written(text, "written").toStdString(), c.Native) << c.Text;
        EXPECT_EQ(Written(text, "classic-body").toStdString(), c.Classic) << c.Text;
    }
    EXPECT_EQ(Written(QStringLiteral("\\frac{a}{b}"), "text").toStdString(), "ab");
}
