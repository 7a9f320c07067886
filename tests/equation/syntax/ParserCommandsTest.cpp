/*
 * Tests the parser's general commands. It covers error codes and positions, the atoms each command
 * builds, and state commands (colour, style, size, alignment) that reach later atoms. It also
 * covers pending delimiters and breaks, spaces, rules, links, operators, macro parameter
 * substitution, expansion limits, user macros and box adjusters. DescribeCommandAtom flattens an
 * atom tree to a string such as "[alp:x alp:y]^(num:2)", and BuildCommandText returns that string
 * or the parser's error as text, so most tests are tables of input and expected string. Error rows
 * also run TParserGroup::CheckSyntax to show which errors are found while lexing.
 */
#include "equation/atoms/AtomList.h"
#include "equation/atoms/FunctionAtoms.h"
#include "equation/atoms/OperatorAtom.h"
#include "equation/atoms/RuleAtom.h"
#include "equation/atoms/SpaceAtoms.h"
#include "equation/atoms/StyleChoiceAtom.h"
#include "equation/atoms/TextAtom.h"
#include "equation/foundations/MathColors.h"
#include "equation/foundations/MathUserMacros.h"
#include "equation/syntax/AtomListBuilder.h"
#include "equation/syntax/ExpressionParserCommands.h"
#include "equation/syntax/MathEquation.h"
#include "equation/syntax/ParserCommandMacros.h"
#include "equation/syntax/ParserLexemes.h"

#include <gtest/gtest.h>

namespace {

// An atom as "tag:text", a list as "[items]", scripts as "^(...)" and "_(...)" after the atom
// and before it for pre-scripts.
QString DescribeCommandAtom(TMathAtom* AAtom)
{
    QString text;
    // A list recurses into its items, so groups nest as brackets and an empty list gives "[]".
    if (auto* list = dynamic_cast<TMathAtomList*>(AAtom)) {
        QStringList items;
        for (const TMathAtomPtr& item : list->List())
            items.append(DescribeCommandAtom(item.get()));
        text = u'[' + items.join(u' ') + u']';
    } else {
        text = AAtom->GetAtomTag() + u':' + AAtom->BodyToText();
    }
    // Pre-scripts are prepended subscript first, so the superscript ends up leftmost:
    // \prescript{a}{b}{X} gives "^(alp:a)_(alp:b)alp:X". Scripts after the atom are appended in
    // the same order, subscript first.
    if (AAtom->PreSubscript())
        text.prepend(QStringLiteral("_(%1)").arg(DescribeCommandAtom(AAtom->PreSubscript())));
    if (AAtom->PreSuperscript())
        text.prepend(QStringLiteral("^(%1)").arg(DescribeCommandAtom(AAtom->PreSuperscript())));
    if (AAtom->Subscript())
        text += QStringLiteral("_(%1)").arg(DescribeCommandAtom(AAtom->Subscript()));
    if (AAtom->Superscript())
        text += QStringLiteral("^(%1)").arg(DescribeCommandAtom(AAtom->Superscript()));
    return text;
}

// Positions in error strings are 1-based character indexes: "\color{nosuch}x" reports 8, the n
// that starts the colour name.
QString BuildCommandText(const QString& AText)
{
    try {
        return DescribeCommandAtom(TMathEquation::ParseLatexLine(AText).get());
    } catch (const EMathParserException& e) {
        return QStringLiteral("error %1 at %2: %3").arg(int(e.Code())).arg(e.Position()).arg(e.Message());
    }
}

// Returns null when AIndex is past the end of the list or the item has another type, so callers
// check the result with ASSERT_NE.
template <typename TAtom> TAtom* ItemOf(const TMathAtomList& AList, int AIndex)
{
    return AIndex < AList.Count() ? dynamic_cast<TAtom*>(AList.List()[AIndex].get()) : nullptr;
}

// An unknown name records a failure and leaves the default colour.
TMathColor ColorNamed(const char* AName)
{
    TMathColor color = clMathDefault;
    EXPECT_TRUE(LatexStrToColor(QString::fromLatin1(AName), false, color));
    return color;
}

struct EqSyntaxCommandCase
{
    const char* Text;
    const char* Expected;
};

struct EqSyntaxCommandErrorCase
{
    const char* Text;
    const char* Expected;
    // Raised while the text is lexed, so the syntax check finds it too; else when atoms are built.
    bool WhileLexing;
};

} // namespace

TEST(EqSyntaxCommands, ArgumentErrorsNameTheirTextAndPosition)
{
    // Errors inside a macro expansion point into the argument text. In \binom{n}{\foo}, 11 is the
    // backslash of \foo in the second argument, and \commonfrac reports 18, the x in its second
    // argument.
    const EqSyntaxCommandErrorCase cases[] = {
        {"\\foo", "error 1 at 1: Invalid function \"foo\"", true},
        {"\\frac{a}", "error 10 at 1: Invalid parameters count (1 found, 2 required) in function \"frac\"",
         true},
        {"\\color{nosuch}x", "error 5 at 8: Invalid color \"nosuch\"", true},
        {"\\code{x}", "error 4 at 7: Invalid character code \"x\"", true},
        // Only a Unicode scalar value is a character.
        {"\\code{$D800}", "error 4 at 7: Invalid character code \"$D800\"", true},
        {"\\code{1114112}", "error 4 at 7: Invalid character code \"1114112\"", true},
        {"\\rule{1em}{x}", "error 16 at 12: Invalid dimension format", true},
        {"\\rule[1]{1em}{1em}", "error 16 at 7: Invalid dimension format", true},
        {"\\Rule{1em}{1em}{}", "error 16 at 17: Invalid dimension format", true},
        {"\\prescript[ab]{1}{2}{X}", "error 21 at 13: Unexpected symbol \"b\" in parameter", true},
        {"\\mathbf{\\foo}", "error 1 at 9: Invalid function \"foo\"", true},
        {"\\href{u}{x^^2}", "error 13 at 12: Atom required but \"^\" found", false},
        {"x^\\left(", "error 14 at 3: Atom required but extended delimiter function found", false},
        {"x_\\nobreak+", "error 15 at 3: Atom required but break properties function found", false},
        {"\\overset{a}{\\foo}", "error 1 at 13: Invalid function \"foo\"", true},
        {"\\underoverset{a}{b}",
         "error 10 at 1: Invalid parameters count (2 found, 3 required) in function \"underoverset\"", true},
        {"\\hline",
         "error 0 at 1: Matrix properties command can be used in a matrix or a case environment only", false},
        // An error inside a macro's expansion points at the parameter text it came from, else
        // at the macro: its expansion is not in the text.
        {"\\binom{n}{\\foo}", "error 1 at 11: Invalid function \"foo\"", true},
        {"x\\substack{a\\foo}", "error 1 at 13: Invalid function \"foo\"", true},
        {"\\commonfrac{1pt}{x}{a}{b}", "error 23 at 18: Positive number required, but \"x\" found", true},
        {"\\textcolor{red}{\\foo}", "error 1 at 17: Invalid function \"foo\"", true},
        {"\\textcolor{nosuch}{x}", "error 5 at 12: Invalid color \"nosuch\"", true},
        {"\\textcolor{red}{x^2^3}", "error 11 at 21: The atom already has superscript", false},
        {"\\pmod{\\textcolor{red}{\\foo}}", "error 1 at 23: Invalid function \"foo\"", true},
    };
    for (const EqSyntaxCommandErrorCase& c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        EXPECT_TRUE(BuildCommandText(text).startsWith(QString::fromUtf8(c.Expected)))
            << c.Text << " gave " << BuildCommandText(text).toStdString();
        TParserGroup root(nullptr, 0);
        QString error;
        int position = 0;
        // CheckSyntax succeeds exactly for the errors that are found only while atoms are built.
        EXPECT_EQ(root.CheckSyntax(text, 0, error, position), !c.WhileLexing) << c.Text;
        if (c.WhileLexing) {
            // For lexing errors the syntax check must give the same position and message as the
            // builder, whose text ends with " at position: message".
            EXPECT_TRUE(
                BuildCommandText(text).endsWith(QStringLiteral(" at %1: %2").arg(position).arg(error)))
                << c.Text << " checked as " << position << ": " << error.toStdString();
        }
    }
}

TEST(EqSyntaxCommands, AtomCommandsBuildTheirAtoms)
{
    const EqSyntaxCommandCase cases[] = {
        {"\\code{65}\\unicode{$3B1}", "[alp:A alp:\u03b1]"},
        // The form the native writer gives a character without a name.
        {"\\code{x41}\\code{X3b1}", "[alp:A alp:\u03b1]"},
        {"\\text{50\\%}\\mbox{a{b}}", "[txt:50% txt:a{b}]"},
        {"\\verb|a b|", "[txt:a b]"},
        {"\\sin x\\operatorname{sgn} y", "[fop:sin alp:x fop:sgn alp:y]"},
        {"\\prescript{a}{b}{X}", "[^(alp:a)_(alp:b)alp:X]"},
        {"\\prescript{}{}{}", "[[]]"},
        {"\\mathchoice{a}{b}{c}{d}", "[chc:abcd]"},
        {"\\placeholder\\hiddenplaceholder\\rootplaceholder", "[plh: plh: plh:]"},
        {"\\mathbf{}\\href{u}{}\\mathtip{}{}", "[[] [] []]"},
        {"\\mathbf{xy}^2", "[[alp:x alp:y]^(num:2)]"},
        {"\\rule[-4px]{50px}{16px}\\Rule{1pt}{2pt}{3pt}", "[rul:  rul: ]"},
        {"\\sum\\limits_{i}", "[bop:\u2211_([alp:i])]"},
        {"\\quad\\,\\!", "[spc:  spc:  spc:]"},
        {"a\\\\b\\\\[2]c\\linebreak[2]", "[alp:a spc: alp:b spc: alp:c spc:]"},
        // Built-in macros become a group of their expansion.
        {"\\C", "[alp:C]"},
        {"\\mod{n}", "[[chc:     fop:mod spc:  spc:  alp:n]]"},
        {"\\pmod{x}", "[[chc:     opp:( fop:mod ker:  alp:x opp:)]]"},
    };
    for (const EqSyntaxCommandCase& c : cases)
        EXPECT_EQ(BuildCommandText(QString::fromUtf8(c.Text)).toStdString(), c.Expected) << c.Text;
}

TEST(EqSyntaxCommands, StateCommandsReachTheAtomsAfterThem)
{
    // \color sets the colour of the atoms after it until \color{default} hands colour back to the
    // parent. \textcolor colours only its argument, so w uses the parent colour again.
    const auto colored =
        TMathEquation::ParseLatexLine(QStringLiteral("\\color{red}x\\color{default}y\\textcolor{blue}{z}w"));
    ASSERT_EQ(colored->Count(), 4);
    EXPECT_FALSE(colored->List()[0]->ParentColor());
    EXPECT_EQ(colored->List()[0]->Color(), ColorNamed("red"));
    EXPECT_TRUE(colored->List()[1]->ParentColor());
    // The macro's group gives its one atom, coloured by the state change inside it.
    EXPECT_EQ(colored->List()[2]->Color(), ColorNamed("blue"));
    EXPECT_TRUE(colored->List()[3]->ParentColor());

    // \cramped turns script style into its cramped form and \nocramped turns it back.
    // \defaultstyle returns to the parent style, so only e has ParentStyle.
    const auto styled = TMathEquation::ParseLatexLine(
        QStringLiteral("\\scriptstyle a\\cramped b\\nocramped c\\displaystyle d\\defaultstyle e"));
    const TMathStyle styles[] = {msScriptStyle, msScriptStyleCramped, msScriptStyle, msDisplayStyle};
    ASSERT_EQ(styled->Count(), 5);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(styled->List()[i]->ParentStyle()) << i;
        EXPECT_EQ(styled->List()[i]->Style(), styles[i]) << i;
    }
    EXPECT_TRUE(styled->List()[4]->ParentStyle());

    // \mathsize 12pt gives the custom size, with its value and unit kept in AtomSizeEx;
    // \defaultsize returns to the default.
    const auto sized =
        TMathEquation::ParseLatexLine(QStringLiteral("\\large a\\mathsize 12pt b\\defaultsize c"));
    ASSERT_EQ(sized->Count(), 3);
    EXPECT_EQ(sized->List()[0]->AtomSize(), msLarge1);
    EXPECT_EQ(sized->List()[1]->AtomSize(), msCustom);
    EXPECT_EQ(sized->List()[1]->AtomSizeEx().Value, 12);
    EXPECT_EQ(sized->List()[1]->AtomSizeEx().Dimension, sdPoint);
    EXPECT_TRUE(sized->List()[2]->DefaultSize());

    // The alignment goes to the list itself, while the font name goes to the atom x after the
    // command.
    const auto aligned = TMathEquation::ParseLatexLine(QStringLiteral("\\alignleft\\fontname{Arial}x"));
    EXPECT_FALSE(aligned->ParentAlign());
    EXPECT_EQ(aligned->Align(), aaLeft);
    ASSERT_EQ(aligned->Count(), 1);
    EXPECT_FALSE(aligned->List()[0]->ParentFontname());
    EXPECT_EQ(aligned->List()[0]->Fontname(), TMathFontName(QStringLiteral("Arial")));
}

TEST(EqSyntaxCommands, WriteStylesCombineWithTheVariantsInside)
{
    // \mathit inside \mathbf combines into bold italic, and \R builds the same double-struck
    // variant as \mathbb{R}.
    const auto list = TMathEquation::ParseLatexLine(
        QStringLiteral("\\mathbf{x}\\mathbf{\\mathit{1}}\\mathbb{R}\\R\\verb|v|"));
    ASSERT_EQ(list->Count(), 5);
    EXPECT_EQ(list->List()[0]->GetVariant(), mvBold);
    EXPECT_EQ(list->List()[1]->GetVariant(), mvBoldItalic);
    EXPECT_EQ(list->List()[2]->GetVariant(), mvDoubleStruck);
    EXPECT_EQ(list->List()[3]->GetVariant(), mvDoubleStruck);
    auto* verbatim = ItemOf<TMathTextAtom>(*list, 4);
    ASSERT_NE(verbatim, nullptr);
    EXPECT_EQ(verbatim->Variant(), mvMonospace);
    // \verb gives a monospace text atom marked to use its variant, whereas \text keeps the default
    // variant and has no options.
    EXPECT_TRUE(verbatim->Options().Contains(mtoUseVariant));
    const auto plain = TMathEquation::ParseLatexLine(QStringLiteral("\\text{a}"));
    auto* text = ItemOf<TMathTextAtom>(*plain, 0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Variant(), mvDefault);
    EXPECT_TRUE(text->Options().IsEmpty());
}

TEST(EqSyntaxCommands, PendingDelimitersAndBreaksGoToTheNextAtom)
{
    // The six atoms are ( x ) ( [ +. \left and \right mark the delimiters that follow them, and
    // \big and \opsize 2em size the next operator. \nobreak[3] gives the + a no-break type with
    // alignment 3.
    const auto list =
        TMathEquation::ParseLatexLine(QStringLiteral("\\left( x \\right)\\big(\\opsize 2em[\\nobreak[3]+"));
    ASSERT_EQ(list->Count(), 6);
    EXPECT_EQ(list->List()[0]->DelimiterClass(), dcLeft);
    EXPECT_EQ(list->List()[1]->DelimiterClass(), dcNotDefine);
    EXPECT_EQ(list->List()[2]->DelimiterClass(), dcRight);
    auto* big = ItemOf<TMathOperatorAtom>(*list, 3);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->DelimiterSize(), dstCustomSize);
    EXPECT_EQ(big->CustomSize(), osLarge1);
    auto* sized = ItemOf<TMathOperatorAtom>(*list, 4);
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->CustomSize(), osCustom);
    EXPECT_EQ(sized->CustomSizeEx().Value, 2);
    EXPECT_EQ(sized->CustomSizeEx().Dimension, sdEm);
    auto* plus = ItemOf<TMathOperatorAtom>(*list, 5);
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->BreakType(), lbtNoBreak);
    EXPECT_EQ(plus->BreakAlignAt(), 3);

    // \limits sets the limit placement of \sum to over, and its subscript stays attached.
    const auto limits = TMathEquation::ParseLatexLine(QStringLiteral("\\sum\\limits_{i}"));
    ASSERT_EQ(limits->Count(), 1);
    EXPECT_EQ(limits->List()[0]->Limits(), mlpOver);
    ASSERT_NE(limits->List()[0]->Subscript(), nullptr);
}

TEST(EqSyntaxCommands, SpacesBreaksAndKernsCarryTheirSize)
{
    const auto list =
        TMathEquation::ParseLatexLine(QStringLiteral("\\quad\\,\\!\\\\\\\\[2]\\linebreak[2]\\kern 3pt"));
    const std::pair<TMathSpaceType, int> spaces[] = {{mstCustom, 18}, {mstCustom, 3}, {mstCustom, -3},
                                                     {mstBreak, 0},   {mstBreak, 2},  {mstBreak, 2}};
    ASSERT_EQ(list->Count(), 7);
    for (int i = 0; i < 6; ++i) {
        auto* space = ItemOf<TMathSpaceAtom>(*list, i);
        ASSERT_NE(space, nullptr) << i;
        EXPECT_EQ(space->SpaceType(), spaces[i].first) << i;
        EXPECT_EQ(space->Size(), spaces[i].second) << i;
    }
    // \kern builds its own atom type, keeping its size as value and unit.
    auto* kern = ItemOf<TMathKernAtom>(*list, 6);
    ASSERT_NE(kern, nullptr);
    EXPECT_EQ(kern->Size().Value, 3);
    EXPECT_EQ(kern->Size().Dimension, sdPoint);
}

TEST(EqSyntaxCommands, RulesTakeTheirDimensions)
{
    // The optional argument of \rule raises it, and without the option the raise is empty. \Rule
    // and \Space both take width, height and depth, but only \Rule is visible.
    const auto list = TMathEquation::ParseLatexLine(QStringLiteral(
        "\\rule[-4px]{50px}{16px}\\rule{1em}{2em}\\Rule{1pt}{2pt}{3pt}\\Space{1pt}{2pt}{3pt}"));
    ASSERT_EQ(list->Count(), 4);
    auto* raised = ItemOf<TMathRuleAtom>(*list, 0);
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(raised->Width().Value, 50);
    EXPECT_EQ(raised->Width().Dimension, sdPixel);
    EXPECT_EQ(raised->Height().Value, 16);
    EXPECT_EQ(raised->RaiseH().Value, -4);
    auto* plain = ItemOf<TMathRuleAtom>(*list, 1);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->RaiseH().IsEqual(TTeXSize::Empty()));
    auto* visible = ItemOf<TMathRuleAtom>(*list, 2);
    auto* invisible = ItemOf<TMathRuleAtom>(*list, 3);
    ASSERT_NE(visible, nullptr);
    ASSERT_NE(invisible, nullptr);
    EXPECT_EQ(visible->Depth().Value, 3);
    EXPECT_TRUE(visible->Visible());
    EXPECT_FALSE(invisible->Visible());
}

TEST(EqSyntaxCommands, LinksTooltipsAndPreScriptsDecorateTheFormula)
{
    // In the link, \% becomes a plain %, and the text tooltip's escaped braces become plain
    // braces. \mathtip keeps its second argument, b^2, as the tooltip math.
    const auto list = TMathEquation::ParseLatexLine(QStringLiteral(
        "\\href{http://x/\\%20}{y}\\statusline{s}{z}\\mathtip{a}{b^2}\\texttip{c}{tip \\{d\\}}"));
    ASSERT_EQ(list->Count(), 4);
    EXPECT_EQ(list->List()[0]->Hyperlink(), QStringLiteral("http://x/%20"));
    EXPECT_EQ(list->List()[0]->BodyToText(), QStringLiteral("y"));
    EXPECT_EQ(list->List()[1]->StatusLine(), QStringLiteral("s"));
    ASSERT_NE(list->List()[2]->TooltipMath(), nullptr);
    EXPECT_EQ(DescribeCommandAtom(list->List()[2]->TooltipMath()), QStringLiteral("alp:b^(num:2)"));
    EXPECT_EQ(list->List()[3]->Tooltip(), QStringLiteral("tip {d}"));

    // Without an option the pre-scripts share their alignment, and the option [ a ] turns that
    // off. An empty first argument leaves no pre-superscript.
    const auto prescripts =
        TMathEquation::ParseLatexLine(QStringLiteral("\\prescript{a}{b}{X}\\prescript[ a ]{}{b}{Y}"));
    ASSERT_EQ(prescripts->Count(), 2);
    EXPECT_TRUE(prescripts->List()[0]->SamePreAlign());
    EXPECT_FALSE(prescripts->List()[1]->SamePreAlign());
    EXPECT_EQ(prescripts->List()[1]->PreSuperscript(), nullptr);
}

TEST(EqSyntaxCommands, OperatorsAndChoicesKeepTheirParts)
{
    // \sin gives a built-in function operator, while \operatorname gives a user-defined one that
    // keeps its name.
    const auto list =
        TMathEquation::ParseLatexLine(QStringLiteral("\\sin\\operatorname{sgn}\\mathchoice{a}{}{c}{d}"));
    ASSERT_EQ(list->Count(), 3);
    auto* sine = ItemOf<TMathFuncOpAtom>(*list, 0);
    auto* named = ItemOf<TMathFuncOpAtom>(*list, 1);
    ASSERT_NE(sine, nullptr);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(sine->FuncOperator(), moSin);
    EXPECT_EQ(named->FuncOperator(), moUserDefined);
    EXPECT_EQ(named->UserOperator(), QStringLiteral("sgn"));
    auto* choice = ItemOf<TMathChoiceAtom>(*list, 2);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(DescribeCommandAtom(choice->DisplayAtom()), QStringLiteral("alp:a"));
    // Every alternative is kept, an empty one as an empty list.
    ASSERT_NE(choice->TextAtom(), nullptr);
    EXPECT_EQ(DescribeCommandAtom(choice->TextAtom()), QStringLiteral("[]"));
    EXPECT_EQ(DescribeCommandAtom(choice->ScriptScriptAtom()), QStringLiteral("alp:d"));
}

TEST(EqSyntaxCommands, CodeCommandsNameCharactersInCharacterLists)
{
    EXPECT_EQ(TParserGroup::ParseStringExpression(nullptr, QStringLiteral("\\code{65}x\\unicode{$1D400}"), 0),
              (QList<char32_t>{U'A', U'x', U'\U0001D400'}));
}

TEST(EqSyntaxCommands, MacroParametersAreSubstitutedAsWritten)
{
    // Each parameter pairs its text with the position it came from, which the expansion spans
    // carry as SourcePosition.
    const QList<TParserParam> params = {{QStringLiteral("a"), 10}, {QStringLiteral("\\beta"), 20}};
    // Parameters are pasted as written with no space added, so #2#1#2 gives \betaa\beta. \# and \%
    // stay escaped, and a % comment is dropped together with its line end, taking #9 with it.
    const EqSyntaxCommandCase cases[] = {
        {"\\color{#1} #2", "\\color{a} \\beta"},
        {"#2#1#2", "\\betaa\\beta"},
        // Parameters not given leave nothing.
        {"x#3y", "xy"},
        // An escaped character is kept; a comment goes with its line end.
        {"\\#1\\%#1%gone #9\nz", "\\#1\\%az"},
    };
    for (const EqSyntaxCommandCase& c : cases)
        EXPECT_EQ(SubstituteMacroParams(QString::fromUtf8(c.Text), params, 1).Text.toStdString(), c.Expected)
            << c.Text;

    QList<TParserParam> nine;
    for (char letter = 'a'; letter <= 'i'; ++letter)
        nine.append({QString(QLatin1Char(letter)), 10});
    // All nine one-digit parameters are substituted: #7 #8 #9 #1 give g h i a.
    EXPECT_EQ(SubstituteMacroParams(QStringLiteral("#7#8#9#1"), nine, 1).Text, QStringLiteral("ghia"));

    // x#2#1 becomes x\betaa. The first span covers \beta from offset 1 for 5 characters and points
    // to source position 20; the second span starts at offset 6.
    const TMacroExpansion spans = SubstituteMacroParams(QStringLiteral("x#2#1"), params, 1);
    ASSERT_EQ(spans.ParamSpans.size(), 2);
    EXPECT_EQ(spans.ParamSpans[0].Start, 1);
    EXPECT_EQ(spans.ParamSpans[0].Length, 5);
    EXPECT_EQ(spans.ParamSpans[0].SourcePosition, 20);
    EXPECT_EQ(spans.ParamSpans[1].Start, 6);

    // #0, a # followed by a letter, and a trailing # are invalid definitions. The error carries
    // the position passed in, 7, and the definition text.
    for (const char* definition : {"#0", "a#b", "x#"}) {
        try {
            SubstituteMacroParams(QString::fromUtf8(definition), params, 7);
            ADD_FAILURE() << definition;
        } catch (const EMathParserException& e) {
            EXPECT_EQ(e.Code(), meInvalidMacroDefinition);
            EXPECT_EQ(e.Position(), 7);
            EXPECT_EQ(e.Message(),
                      QStringLiteral("Invalid macro \"%1\" definition").arg(QString::fromUtf8(definition)));
        }
    }
}

TEST(EqSyntaxCommands, NestedMacrosStopAtTheGroupLimit)
{
    // Wraps x in ALevels nested \textcolor macros: 100 levels still build, while 400 exceed the
    // group limit and give error 8.
    const auto nested = [](int ALevels) {
        QString text = QStringLiteral("x");
        for (int i = 0; i < ALevels; ++i)
            text = QStringLiteral("\\textcolor{red}{") + text + u'}';
        return text;
    };
    EXPECT_EQ(BuildCommandText(nested(100)), QStringLiteral("[alp:x]"));
    const QString tooDeep = BuildCommandText(nested(400));
    EXPECT_TRUE(tooDeep.startsWith(QStringLiteral("error 8 at "))) << tooDeep.toStdString();
}

TEST(EqSyntaxCommands, AWholeTextExpandsAtMostTheLimitOfMacros)
{
    // The whole text may expand exactly MaxMacroExpansions macros. With N+1 copies of \C, the last
    // copy starts at 0-based 2N, which is 1-based 2N+1 and equals size - 1, so the error points at
    // that copy.
    const QString allowed = QStringLiteral("\\C").repeated(TParserGroup::MaxMacroExpansions);
    EXPECT_FALSE(BuildCommandText(allowed).startsWith(QStringLiteral("error")));
    const QString oneMore = allowed + QStringLiteral("\\C");
    EXPECT_EQ(BuildCommandText(oneMore),
              QStringLiteral("error 8 at %1: Unexpected symbol \"\\C\"").arg(oneMore.size() - 1));
}

TEST(EqSyntaxCommands, UserMacrosExpandTheirDefinitionOrProcedure)
{
    // Three macros are registered: one with a definition text, one whose procedure returns the
    // text to expand while ignoring its arguments, and one whose definition names itself.
    TUserDefinedMacro squared;
    squared.Definition = QStringLiteral("x^2");
    TUserDefinedMacro computed;
    computed.Proc = [](const QString& /*AOptional*/, const QStringList& /*AParams*/) {
        return QStringLiteral("\\alpha\\beta");
    };
    TUserDefinedMacro itself;
    itself.Definition = QStringLiteral("\\itself");
    RegisterUserMacro(1, squared);
    RegisterUserMacro(2, computed);
    RegisterUserMacro(3, itself);
    const auto expand = [](const char* AName, qint32 AKey) {
        TParserGroup root(nullptr, 0);
        // Builds a user-macro command with the given key directly under a root group and expands
        // it without parsing any text.
        TParserCommand command(&root, 1, QString::fromLatin1(AName), mftUserMacros, AKey);
        try {
            ParserCommandHandler().ParseInline(command);
            TMathAtomList list;
            // GetAtom needs a group stack whose current list is set, and a local list serves.
            TGroupStackProperties stack = TGroupStackProperties::Default();
            stack.CurrentList = &list;
            TMathAtomPtr atom;
            EXPECT_TRUE(command.GetAtom(stack, atom));
            return DescribeCommandAtom(atom.get());
        } catch (const EMathParserException& e) {
            return QStringLiteral("error %1 at %2").arg(int(e.Code())).arg(e.Position());
        }
    };
    EXPECT_EQ(expand("squared", 1), QStringLiteral("alp:x^(num:2)"));
    EXPECT_EQ(expand("computed", 2), QStringLiteral("[alp:\u03b1 alp:\u03b2]"));
    // A user macro's name is not a command of the text, so no expansion can call itself.
    EXPECT_EQ(expand("itself", 3), QStringLiteral("error 1 at 1"));
    // Removes the macros registered above so that later tests do not see them.
    ClearUserMacros();
}

TEST(EqSyntaxCommands, BoxAdjustersTakeTheirKindFromTheCommand)
{
    // Parses a text and writes it in the native flavour.
    const auto written = [](const QString& AText) {
        auto list = TMathEquation::ParseLatexLine(AText);
        QStringList defines;
        QStringList packages;
        return list->ToLatex(false, lcmNative, defines, packages);
    };
    // Native writing normalises some forms. \rlap becomes \mathrlap, \raisebox{2pt} becomes \raise
    // 2pt, and \smash[bt] is written \smash[b] while \smash[d] loses its option. In \paddedbox,
    // def becomes default.
    const struct
    {
        const char* Text;
        const char* Written;
    } cases[] = {
        {"\\mathpunct{x}", "\\mathpunct{x}"},
        {"\\mathop{x}\\limits", "\\mathop{x}\\limits"},
        {"\\mathinner{x}", "\\mathinner{x}"},
        {"\\vdpphantom{x}", "\\vdpphantom{x}"},
        {"\\hphantom{x}", "\\hphantom{x}"},
        {"\\smash[bt]{x}", "\\smash[b]{x}"},
        {"\\smash[d]{x}", "\\smash{x}"},
        {"\\vcenter{x}", "\\vcenter{x}"},
        {"\\rlap{x}", "\\mathrlap{x}"},
        {"\\raisebox{2pt}{x}", "\\raise 2pt{x}"},
        {"\\lower0.5\\height{x}", "\\lower 0.5\\height{x}"},
        {"\\movedown1em{x}", "\\movedown 1em{x}"},
        {"\\paddedbox{+1pt}{default}{2\\depth}{0pt}{def}{x}",
         "\\paddedbox{+1pt}{default}{2\\depth}{0pt}{default}{x}"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.Text);
        EXPECT_EQ(written(QString::fromUtf8(item.Text)), QString::fromUtf8(item.Written));
    }
    // An unknown \smash option and a non-dimension in \paddedbox are refused; only the error codes
    // are compared.
    EXPECT_EQ(BuildCommandText(QStringLiteral("\\smash[q]{x}")).left(8), QStringLiteral("error 21"));
    EXPECT_EQ(BuildCommandText(QStringLiteral("\\paddedbox{1pt}{x}{0pt}{0pt}{0pt}{y}")).left(8),
              QStringLiteral("error 16"));
    // An empty \phantom still builds a phantom atom, with empty text.
    EXPECT_EQ(BuildCommandText(QStringLiteral("\\phantom{}")), QStringLiteral("[pht:]"));
}
