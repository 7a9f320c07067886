/*
 * Checks \fenced parsing: the delimiters, separator class and separators taken from the option,
 * and the native writer's exact text. It also checks that \left ... \middle ... \right folds into
 * one fenced atom on Normalize, and the errors for a missing \endfenced or a command inside the
 * option. OnlyFenced pulls the single fenced atom out of a parsed list, and Written renders it in
 * a chosen LaTeX mode.
 */
#include "equation/atoms/AtomList.h"
#include "equation/atoms/FencedAtom.h"
#include "equation/syntax/MathEquation.h"
#include "equation/syntax/MathParserErrors.h"

#include <gtest/gtest.h>

namespace {

TMathFencedAtom& OnlyFenced(TMathAtomList& AList)
{
    EXPECT_EQ(AList.Count(), 1);
    // If the atom is not fenced, an exception ends the test instead of a null pointer being
    // dereferenced.
    auto* fenced = dynamic_cast<TMathFencedAtom*>(AList.List().front().get());
    if (!fenced)
        throw std::runtime_error("no fenced group");
    return *fenced;
}

QString Written(TMathAtom& AAtom, TLatexCompartibleMode AMode)
{
    QStringList defines;
    QStringList packages;
    return AAtom.ToLatex(false, AMode, defines, packages);
}

} // namespace

TEST(EqSyntaxFenced, OptionGivesDelimitersClassAndSeparators)
{
    const auto list =
        TMathEquation::ParseLatexLine(QStringLiteral("\\fenced[\\langle\\rangle n,]{a}{b}\\endfenced"));
    TMathFencedAtom& fenced = OnlyFenced(*list);
    // The option is read in order: first the two delimiters, then "n", which gives the punctuation
    // separator class, then the separator characters. Each brace group is one item, so there are
    // two here.
    EXPECT_EQ(fenced.LeftDelimiter(), U'\u27E8');
    EXPECT_EQ(fenced.RightDelimiter(), U'\u27E9');
    EXPECT_EQ(fenced.SeparatorClass(), macPunct);
    EXPECT_EQ(fenced.Separators(), std::vector<char32_t>{U','});
    EXPECT_EQ(fenced.Count(), 2);
}

TEST(EqSyntaxFenced, NativeTextsParseBackToTheSameText)
{
    // The texts are in the writer's exact form, including its space before \endfenced, since the
    // check is string equality.
    const char* const texts[] = {
        "\\fenced{a}{b} \\endfenced",
        "\\stretchfenced\\fenced[()f,]{a}{b} \\endfenced",
        "\\matchfenced\\fenced[.]{x} \\endfenced",
        "\\big\\fenced[\\[\\]f;,]{a}{b}{c} \\endfenced",
        "\\fenced[\\langle\\rangle n,]{a}{b} \\endfenced",
        "\\fenced[||d]{} \\endfenced",
    };
    for (const char* text : texts) {
        const auto list = TMathEquation::ParseLatexLine(QString::fromUtf8(text));
        EXPECT_EQ(Written(OnlyFenced(*list), lcmNative), QString::fromUtf8(text)) << text;
    }
}

TEST(EqSyntaxFenced, ParsedDelimitersFoldWhenNormalisedForEditing)
{
    const auto list = TMathEquation::ParseLatexLine(QStringLiteral("\\left( x \\middle| y \\right)"));
    // Before normalising, the parse keeps five separate atoms; Normalize(true) folds them into one
    // fenced atom whose delimiters stretch.
    EXPECT_EQ(list->Count(), 5);
    list->Normalize(true);
    TMathFencedAtom& fenced = OnlyFenced(*list);
    EXPECT_EQ(fenced.DelimiterSize(), dstStretch);
    const QString native = Written(fenced, lcmNative);
    // The native text names only the stretch and carries no delimiter option, while the classic
    // writer spells out the delimiters and braces each item.
    EXPECT_EQ(native, QStringLiteral("\\stretchfenced\\fenced{x}{y} \\endfenced"));
    EXPECT_EQ(Written(fenced, lcmClassic), QStringLiteral("\\left( {x} \\middle| {y} \\right)"));
    const auto again = TMathEquation::ParseLatexLine(native);
    EXPECT_EQ(Written(OnlyFenced(*again), lcmNative), native);
}

TEST(EqSyntaxFenced, MissingEndAndCommandsInTheOptionAreErrors)
{
    EXPECT_THROW(TMathEquation::ParseLatexLine(QStringLiteral("\\fenced{a}")), EMathParserException);
    EXPECT_THROW(TMathEquation::ParseLatexLine(QStringLiteral("\\fenced[(\\frac]{a}\\endfenced")),
                 EMathParserException);
}
