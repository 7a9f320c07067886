/*
 * Tests the extensible arrow commands and the generic \stretchstack. Each of them builds one
 * TMathStretchStackAtom holding a stretch character and optional over and under atoms.
 * DescribeStack reduces a parse to a short string or the error text, and WrittenText loads an
 * equation and writes it in one LaTeX flavour. Every valid text must describe the same after a
 * native write and reparse, and that native writing must be stable. Bad codes and wrong argument
 * counts must fail both when built and in the syntax check, and MathJax output must define a
 * command-less arrow only once.
 */
#include "equation/atoms/AtomList.h"
#include "equation/atoms/StretchStackAtom.h"
#include "equation/syntax/ExpressionParserCommands.h"
#include "equation/syntax/MathEquation.h"
#include "equation/syntax/ParserLexemes.h"

#include <gtest/gtest.h>

namespace {

// The single stack of the text as "U+code over|under", "-" for a missing child.
QString DescribeStack(const QString& AText)
{
    // Returns "N atoms" when the text does not give exactly one atom, and the atom's tag when that
    // atom is not a stack.
    try {
        const std::unique_ptr<TMathAtomList> list = TMathEquation::ParseLatexLine(AText);
        if (list->Count() != 1)
            return QStringLiteral("%1 atoms").arg(list->Count());
        const auto* stack = dynamic_cast<const TMathStretchStackAtom*>(list->List().front().get());
        if (!stack)
            return list->List().front()->GetAtomTag();
        auto child = [](TMathAtom* AChild) {
            return AChild ? AChild->ToText() : QStringLiteral("-");
        };
        // The code is written in hexadecimal with at least four digits and upper-cased before the
        // child texts are inserted, so "U+2192 f|-" keeps the lowercase f. Five-digit codes such
        // as 1F862 keep all their digits.
        return QStringLiteral("U+%1 %2|%3")
            .arg(quint32(stack->StretchChar()), 4, 16, QLatin1Char('0'))
            .toUpper()
            .arg(child(stack->Over()), child(stack->Under()));
    } catch (const EMathParserException& e) {
        return QStringLiteral("error %1 at %2: %3").arg(int(e.Code())).arg(e.Position()).arg(e.Message());
    }
}

// The text AText's equation writes in AMode, with what it defines before it.
QString WrittenText(const QString& AText, TLatexCompartibleMode AMode)
{
    // On a load failure the error message is returned in place of LaTeX, so a comparison with the
    // expected text fails visibly.
    TMathEquation equation;
    QString error;
    int position = 0;
    if (!equation.FromLatexSingleline(AText, error, position))
        return error;
    return equation.AsLatex(AMode);
}

} // namespace

TEST(EqSyntaxStretchStacks, CommandsBuildStacksThatReadBackTheSame)
{
    // In \stretchstack the first argument is the under part and the second the over part, the
    // reverse of the "over|under" order in the description. The option gives the code as decimal,
    // $-hex or x/X-hex: 8614 is 0x21A6. Without an option U+2192 is used.
    const struct
    {
        const char* text;
        const char* stack;
    } cases[] = {
        {"\\xrightarrow{f}", "U+2192 f|-"},
        {"\\xrightarrow[a]{b}", "U+2192 b|a"},
        {"\\xrightarrow{}", "U+2192 -|-"},
        {"\\xlongequal{n}", "U+003D n|-"},
        {"\\xtwoheadrightarrow{f}", "U+21A0 f|-"},
        {"\\xtwoheadleftarrow{f}", "U+219E f|-"},
        {"\\xmapsfrom[a]{b}", "U+21A4 b|a"},
        {"\\xrightwhitearrow{x}", "U+21E8 x|-"},
        // The generic command: under first, then over; U+2192 without a code.
        {"\\stretchstack{a}{b}", "U+2192 b|a"},
        {"\\stretchstack[$21A4]{}{b}", "U+21A4 b|-"},
        {"\\stretchstack[8614]{a}{}", "U+21A6 -|a"},
        // The form the native writer gives arrows without a command.
        {"\\stretchstack[x2907]{a}{b}", "U+2907 b|a"},
        {"\\stretchstack[X1F862]{a}{b}", "U+1F862 b|a"},
        // A stack without a character is written with code 0.
        {"\\stretchstack[x0000]{a}{b}", "U+0000 b|a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(DescribeStack(text).toStdString(), c.stack);
        // The native text must describe the same stack and must write itself again unchanged.
        const QString native = WrittenText(text, lcmNative);
        EXPECT_EQ(DescribeStack(native).toStdString(), c.stack) << native.toStdString();
        EXPECT_EQ(WrittenText(native, lcmNative), native);
    }
    // A stack with only a code must be written natively as \stretchstack with its x-hex code.
    EXPECT_EQ(WrittenText(QStringLiteral("\\stretchstack[x2907]{a}{b}"), lcmNative),
              QStringLiteral("\\stretchstack[x2907]{a}{b}"));
}

TEST(EqSyntaxStretchStacks, WrongCodesAndArgumentsAreErrors)
{
    // Every error here comes while lexing. Positions are 1-based, and 15 is the first character
    // inside the option of \stretchstack[...]. xD800 is refused because only Unicode scalar values
    // count as characters.
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"\\stretchstack[q]{a}{b}", "error 4 at 15: Invalid character code \"q\""},
        {"\\stretchstack[xD800]{a}{b}", "error 4 at 15: Invalid character code \"xD800\""},
        {"\\stretchstack[-1]{a}{b}", "error 4 at 15: Invalid character code \"-1\""},
        {"\\stretchstack{a}",
         "error 10 at 1: Invalid parameters count (1 found, 2 required) in function \"stretchstack\""},
        {"\\xrightarrow[a]",
         "error 10 at 1: Invalid parameters count (0 found, 1 required) in function \"xrightarrow\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DescribeStack(QString::fromUtf8(c.text)).toStdString(), c.error);
        TParserGroup root(nullptr, 0);
        QString error;
        int position = 0;
        EXPECT_FALSE(root.CheckSyntax(QString::fromUtf8(c.text), 0, error, position));
    }
}

// The same arrow without a MathJax command is defined once, before the formula.
TEST(EqSyntaxStretchStacks, MathJaxDefinesAnUnnamedArrowOnce)
{
    // Both \xmapsfrom uses share one \Newextarrow definition placed before the braced formula, and
    // an option is written in braces.
    EXPECT_EQ(WrittenText(QStringLiteral("\\xmapsfrom{a}=\\xmapsfrom[c]{b}"), lcmMathJax),
              QStringLiteral("\\Newextarrow{\\xmapsfrom}{5,5}{0x21A4} "
                             "{\\xmapsfrom{a} = \\xmapsfrom[{c}]{b}}"));
    // In the classic flavour the output contains \xrightarrow{a} exactly once for the single
    // \xmapsfrom.
    EXPECT_EQ(
        WrittenText(QStringLiteral("\\xmapsfrom{a}"), lcmClassic).count(QStringLiteral("\\xrightarrow{a}")),
        1);
}
