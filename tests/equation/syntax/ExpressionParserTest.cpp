/*
 * Tests the expression parser that turns a text into a tree of parser groups and lexemes, printed
 * through AsString as GROUP[...] with SYMB, NUMBER and FUNC items. A helper parses into a root
 * group and turns a thrown parser exception into "error CODE at POSITION", so trees and failures
 * compare as strings. Infix commands such as \over, \choose and \root...\of show up rewritten as
 * prefix functions. A test handler, installed through a global setter and removed before the
 * assertions, parses command parameters into child groups so that nested trees, root shifts and
 * character lists can be checked.
 */
#include "equation/syntax/ExpressionParserCommands.h"
#include "equation/syntax/ParserLexemes.h"

#include <gtest/gtest.h>

namespace {

// "GROUP[...]" of the parsed text, or "error CODE at POSITION".
QString LexText(const QString& AText, bool ATexStyleNumbers = false)
{
    // The root has no owner and offset 0, so error positions are 1-based positions in AText.
    TParserGroup root(nullptr, 0);
    root.SetTexStyleNumberParse(ATexStyleNumbers);
    try {
        TParserGroup::ParseExpression(AText, root);
    } catch (const EMathParserException& e) {
        return QStringLiteral("error %1 at %2").arg(int(e.Code())).arg(e.Position());
    }
    return root.AsString();
}

// Accepts every command and parses its parameters into groups, as the command layer will.
class EqSyntaxAcceptingHandler : public TParserCommandHandler
{
public:
    // Each parameter becomes a group placed one before the parameter's position, so errors inside
    // it come out as positions in the whole text. For example, the second \over in \mathbf{a\over
    // b\over c} is reported at 17.
    void ParseInline(TParserCommand& ACommand) override
    {
        for (const TParserParam& param : ACommand.Params()) {
            auto group = std::make_unique<TParserGroup>(ACommand.Owner(), param.Position - 1);
            TParserGroup::ParseExpression(param.Text, *group);
            ACommand.AddGroup(std::move(group));
        }
    }
};

struct EqSyntaxLexCase
{
    const char* Text;
    const char* Expected;
};

} // namespace

TEST(EqSyntaxExpressionParser, TextBecomesLexemesWithInfixCommandsRewritten)
{
    // \over takes everything before it in its group as the numerator, so in a+1\over b the whole
    // of a+1 is the numerator. \choose and \brack add left and right delimiters, while "."
    // delimiters add none.
    const EqSyntaxLexCase cases[] = {
        {"}x", "GROUP[SYMB(}) SYMB(x) ]"},
        {"x^2 % comment", "GROUP[SYMB(x) SYMB(^) NUMBER(2) ]"},
        {"3,5+1.2.3", "GROUP[NUMBER(3,5) SYMB(+) NUMBER(1.2.3) ]"},
        {"{a\\over b}+c",
         "GROUP[GROUP[FUNC<commonfrac>[]{GROUP[SYMB(a) ]}{GROUP[SYMB(b) ]} ] SYMB(+) SYMB(c) ]"},
        {"a+1\\over b", "GROUP[FUNC<commonfrac>[]{GROUP[SYMB(a) SYMB(+) NUMBER(1) ]}{GROUP[SYMB(b) ]} ]"},
        {"n\\choose k", "GROUP[FUNC<left>[] SYMB(() FUNC<commonfrac>[]{GROUP[SYMB(n) ]}{GROUP[SYMB(k) ]} "
                        "FUNC<right>[] SYMB()) ]"},
        {"a\\brack",
         "GROUP[FUNC<left>[] SYMB([) FUNC<commonfrac>[]{GROUP[SYMB(a) ]}{GROUP[]} FUNC<right>[] SYMB(]) ]"},
        {"a\\atopwithdelims\\langle\\rangle b",
         "GROUP[FUNC<left>[] FUNC<langle>[] FUNC<commonfrac>[]{GROUP[SYMB(a) ]}{GROUP[SYMB(b) ]} "
         "FUNC<right>[] "
         "FUNC<rangle>[] ]"},
        {"a\\overwithdelims..b", "GROUP[FUNC<commonfrac>[]{GROUP[SYMB(a) ]}{GROUP[SYMB(b) ]} ]"},
        {"\\root\\of x", "GROUP[FUNC<sqrt>[]{GROUP[SYMB(x) ]} ]"},
        {"1+\\root 3\\of xy",
         "GROUP[NUMBER(1) SYMB(+) FUNC<sqrt>[GROUP[NUMBER(3) ]]{GROUP[SYMB(x) ]} SYMB(y) ]"},
        {"\\root 3\\of", "GROUP[FUNC<sqrt>[GROUP[NUMBER(3) ]]{GROUP[]} ]"},
        {"\\buildrel def\\over =", "GROUP[FUNC<set>[]{GROUP[SYMB(d) SYMB(e) SYMB(f) ]}{GROUP[SYMB(=) ]} ]"},
    };
    for (const EqSyntaxLexCase& c : cases)
        EXPECT_EQ(LexText(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Expected)) << c.Text;
    // By default 3,5 stays one number; with TeX-style numbers the comma splits it into two numbers
    // around a symbol.
    EXPECT_EQ(LexText(QStringLiteral("3,5"), true), QStringLiteral("GROUP[NUMBER(3) SYMB(,) NUMBER(5) ]"));
}

TEST(EqSyntaxExpressionParser, ErrorsCarryTheirPositionInTheWholeText)
{
    // Positions count from 1 in the whole text: a\over b\over c fails at 9, the backslash of the
    // second \over, and the same text inside braces fails at 10.
    const EqSyntaxLexCase cases[] = {
        {"{a", "error 6 at 2"},
        {"x{{a}", "error 6 at 5"},
        {"a\\over b\\over c", "error 29 at 9"},
        {"{a\\over b\\over c}", "error 29 at 10"},
        {"x\\root y", "error 26 at 2"},
        {"x\\of y", "error 27 at 2"},
        {"\\buildrel x", "error 28 at 1"},
        {"a\\overwithdelims(\\foo b", "error 1 at 2"},
        {"x+\\foo", "error 1 at 3"},
        {"{x}{\\frac{a}}", "error 10 at 5"},
        {"{x^\\kern 3 pt}", "error 16 at 10"},
    };
    for (const EqSyntaxLexCase& c : cases)
        EXPECT_EQ(LexText(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Expected)) << c.Text;
}

TEST(EqSyntaxExpressionParser, GroupsNestAtMostTheLimitDeep)
{
    const int limit = TParserGroup::MaxNesting;
    // Exactly the limit of nested braces still parses. One more fails with code 8 at limit + 1,
    // the position of the extra opening brace.
    const QString deepest = QString(limit, u'{') + u'x' + QString(limit, u'}');
    EXPECT_TRUE(LexText(deepest).startsWith(QStringLiteral("GROUP[GROUP[")));
    const QString tooDeep = QString(limit + 1, u'{') + u'x' + QString(limit + 1, u'}');
    EXPECT_EQ(LexText(tooDeep), QStringLiteral("error 8 at %1").arg(limit + 1));
}

TEST(EqSyntaxExpressionParser, CheckSyntaxValidatesWithoutRewriting)
{
    TParserGroup root(nullptr, 0);
    QString error;
    int position = 0;
    // CheckSyntax only validates: it accepts the double \over that a full parse rejects, and it
    // leaves the group's items empty.
    EXPECT_TRUE(root.CheckSyntax(QStringLiteral("a\\over b\\over c"), 0, error, position));
    EXPECT_TRUE(root.Items().empty());
    // x+{a fails with the brace message at 4, and \foo fails at 1, its backslash.
    EXPECT_FALSE(root.CheckSyntax(QStringLiteral("x+{a"), 0, error, position));
    EXPECT_EQ(error, QStringLiteral("\"}\" expected"));
    EXPECT_EQ(position, 4);
    EXPECT_FALSE(root.CheckSyntax(QStringLiteral("\\foo"), 0, error, position));
    EXPECT_EQ(error, QStringLiteral("Invalid function \"foo\""));
    EXPECT_EQ(position, 1);
}

TEST(EqSyntaxExpressionParser, AnInstalledHandlerReceivesCommandsAndTheirArgumentGroups)
{
    EqSyntaxAcceptingHandler handler;
    SetParserCommandHandler(&handler);
    const QString tree = LexText(QStringLiteral("x^{\\mathbf{a\\over b}}"));
    const QString error = LexText(QStringLiteral("\\mathbf{a\\over b\\over c}"));
    // The handler is removed before any assertion, so later parses run with no handler installed.
    SetParserCommandHandler(nullptr);
    EXPECT_EQ(
        tree,
        QStringLiteral(
            "GROUP[SYMB(x) SYMB(^) GROUP[FUNC<mathbf>[]{GROUP[FUNC<commonfrac>[]{GROUP[SYMB(a) ]}{GROUP[SYMB("
            "b) ]} ]} ] ]"));
    EXPECT_EQ(error, QStringLiteral("error 29 at 17"));
    // With no handler installed, \frac{a} fails with code 10 at its backslash.
    EXPECT_EQ(LexText(QStringLiteral("\\frac{a}")), QStringLiteral("error 10 at 1"));
}

TEST(EqSyntaxExpressionParser, RootShiftsLeaveTheOptionGroupAndTheExactFormWins)
{
    EqSyntaxAcceptingHandler handler;
    SetParserCommandHandler(&handler);
    TParserGroup option(nullptr, 0);
    TParserGroup::ParseExpression(
        QStringLiteral("\\uprootex{2pt}3{\\leftroot{15}}\\uproot{4}\\leftroot{15}\\leftroot{x}"), option);
    SetParserCommandHandler(nullptr);
    bool wasUpEx = false;
    bool wasLeftEx = false;
    TTeXSize up = TTeXSize::GetSize(0, sdEm);
    TTeXSize left = TTeXSize::GetSize(0, sdEm);
    option.ExtractRootShifts(wasUpEx, wasLeftEx, up, left);
    EXPECT_TRUE(wasUpEx);
    EXPECT_FALSE(wasLeftEx);
    EXPECT_TRUE(up.IsEqual(TTeXSize::GetSize(2, sdPoint)));
    EXPECT_TRUE(left.IsEqual(TTeXSize::GetSize(2, sdEm)));
    // Only the degree 3 and the inner group, now emptied of its \leftroot, are left.
    EXPECT_EQ(option.AsString(), QStringLiteral("GROUP[NUMBER(3) GROUP[] ]"));
}

TEST(EqSyntaxExpressionParser, CharacterListsTakeEntitiesAndRejectBrackets)
{
    EqSyntaxAcceptingHandler handler;
    SetParserCommandHandler(&handler);
    // The entity \langle becomes U+27E8 and the blank is skipped.
    const QList<char32_t> chars =
        TParserGroup::ParseStringExpression(nullptr, QStringLiteral("\\langle. |"), 4);
    QString error;
    int position = 0;
    const bool bracketAccepted =
        TParserGroup::CheckStringExpression(QStringLiteral("(]"), 4, error, position);
    // This call overwrites the bracket error, which is why the bracket case is checked again after
    // the handler is removed.
    const bool fracAccepted =
        TParserGroup::CheckStringExpression(QStringLiteral("\\frac"), 4, error, position);
    SetParserCommandHandler(nullptr);

    EXPECT_EQ(chars, (QList<char32_t>{U'\u27E8', U'.', U'|'}));
    EXPECT_FALSE(bracketAccepted);
    EXPECT_FALSE(fracAccepted);
    EXPECT_EQ(error, QStringLiteral("This function \"frac\" cannot be used here"));
    EXPECT_FALSE(TParserGroup::CheckStringExpression(QStringLiteral("(]"), 4, error, position));
    EXPECT_EQ(error, QStringLiteral("Unexpected symbol \"]\""));
    // The offset 4 plus the 1-based index 2 of ] gives position 6.
    EXPECT_EQ(position, 6);
}
