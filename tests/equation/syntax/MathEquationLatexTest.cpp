/*
 * Checks the LaTeX entry points of an equation: one line, text split into lines, a list of lines,
 * and the static syntax checks. The fixture counts OnChange calls and keeps the error, position
 * and line index out-parameters that the calls fill.
 */
#include "equation/syntax/MathEquation.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

class EqSyntaxEquationLatex : public ::testing::Test
{
protected:
    void SetUp() override
    {
        equation.Properties().SetFontname(QStringLiteral("Latin Modern Math"));
        equation.SetOnChange([this](TMathEquation*) { ++changes; });
    }

    TMathEquation equation;
    int changes = 0;
    QString error;
    int position = 0;
    int index = 0;
};

} // namespace

TEST_F(EqSyntaxEquationLatex, ASingleLineBecomesTheContentWithItsText)
{
    ASSERT_TRUE(equation.FromLatexSingleline(QStringLiteral("x_1^{2}+y"), error, position));
    EXPECT_TRUE(equation.IsValid());
    EXPECT_FALSE(equation.IsMultiline());
    EXPECT_EQ(equation.Text(), QStringLiteral("x_1^{2}+y"));
    // A successful parse raises exactly one change.
    EXPECT_EQ(changes, 1);
}

TEST_F(EqSyntaxEquationLatex, WrongTextKeepsThePreviousContentAndLayout)
{
    ASSERT_TRUE(equation.FromLatexSingleline(QStringLiteral("a+b"), error, position));
    // Laying out on a real painter gives a non-empty layout to compare after the failed parse.
    QImage canvas(120, 60, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    equation.PrepareDraw(&painter, 96);
    const TLayoutData before = equation.Layout();
    // The count restarts so only the failing parse is measured.
    changes = 0;

    EXPECT_FALSE(equation.FromLatexSingleline(QStringLiteral("x^^2"), error, position));
    EXPECT_EQ(error, QStringLiteral("Atom required but \"^\" found"));
    EXPECT_EQ(position, 3);
    // The failed parse keeps the text, the layout and the built state, and raises no change.
    EXPECT_EQ(equation.Text(), QStringLiteral("a+b"));
    EXPECT_TRUE(equation.Layout().IsEqual(before));
    EXPECT_FALSE(equation.NeedRebuild());
    EXPECT_EQ(changes, 0);
}

TEST_F(EqSyntaxEquationLatex, FromLatexSplitsLinesOnlyWhereALineFollows)
{
    ASSERT_TRUE(equation.FromLatex(QStringLiteral("a=b\nc"), index, error, position));
    EXPECT_TRUE(equation.IsMultiline());
    EXPECT_EQ(equation.Text(), QStringLiteral("a=b\r\nc\r\n"));

    // A trailing newline with nothing after it does not split: the text is kept as given, newline
    // included.
    ASSERT_TRUE(equation.FromLatex(QStringLiteral("a=b\n"), index, error, position));
    EXPECT_FALSE(equation.IsMultiline());
    EXPECT_EQ(equation.Text(), QStringLiteral("a=b\n"));

    EXPECT_FALSE(equation.FromLatex(QStringLiteral("a\rb\r{c"), index, error, position));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(error, QStringLiteral("\"}\" expected"));
}

TEST_F(EqSyntaxEquationLatex, AWrongLineOfSeveralLeavesNoContent)
{
    ASSERT_TRUE(equation.FromLatexSingleline(QStringLiteral("a"), error, position));
    const QStringList lines{QStringLiteral("x"), QStringLiteral("y\\over z\\over w"),
                            QStringLiteral("\\foo")};
    EXPECT_FALSE(equation.FromLatexMultiline(lines, index, error, position));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(error, QStringLiteral("Can be only one infix operator in group"));
    EXPECT_EQ(position, 9);
    // Unlike a failed single line, a failed list removes the previous content.
    EXPECT_FALSE(equation.HasContent());

    // An empty list fails too, but still leaves the equation multi-line with no text.
    EXPECT_FALSE(equation.FromLatexMultiline({}, index, error, position));
    EXPECT_TRUE(equation.IsMultiline());
    EXPECT_TRUE(equation.Text().isEmpty());
}

TEST_F(EqSyntaxEquationLatex, ChecksDifferInWhatTheyLookAt)
{
    // SimpleCheckSyntax lets two infix operators through where IsCorrectLatex refuses them, as it
    // also refuses a doubled superscript.
    EXPECT_TRUE(TMathEquation::SimpleCheckSyntax(QStringLiteral("a\\over b\\over c"), error, position));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(TMathEquation::IsCorrectLatex(QStringLiteral("a\\over b\\over c")));
    EXPECT_TRUE(TMathEquation::IsCorrectLatex(QStringLiteral("x_1^2")));
    EXPECT_FALSE(TMathEquation::IsCorrectLatex(QStringLiteral("x^2^3")));

    EXPECT_FALSE(TMathEquation::SimpleCheckSyntax(QStringLiteral("x+{a"), error, position));
    EXPECT_EQ(error, QStringLiteral("\"}\" expected"));
    // Position 4 is the length of x+{a.
    EXPECT_EQ(position, 4);
}
