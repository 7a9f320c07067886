#include "equation/atoms/AtomList.h"
#include "equation/syntax/MathEquation.h"
#include "equation/syntax/ParserLexemes.h"
#include "tests/equation/syntax/ParserErrorRows.h"

namespace {

// The code of the failure the equation's parse meets, which FromLatexSingleline does not hand
// back; -1 when the text parses.
int ParseErrorCode(const QString& AText)
{
    try {
        TMathEquation::ParseLatexLine(AText);
    } catch (const EMathParserException& e) {
        return e.Code();
    }
    return -1;
}

// Errors the syntax check cannot meet: it neither rewrites infix commands nor builds atoms,
// where scripts, pending delimiters and breaks and matrix commands are placed.
bool FoundOnlyByParsing(int ACode)
{
    return ACode == meMatrixCommandOusideMatrix ||
           (ACode >= meAlreadyHaveSuperscript && ACode <= meAtomRequiredBreakPropFound) ||
           (ACode >= meOfCommandForRootNotFound && ACode <= meOnlyOneInfixInGroup);
}

} // namespace

TEST(EqSyntaxParserErrorsTable, EachRowFailsTheEquationsParseWithItsCodePositionAndMessage)
{
    for (const TParserErrorRow& row : LoadParserErrorRows()) {
        SCOPED_TRACE(ParserErrorRowTrace(row));
        TMathEquation equation;
        QString error;
        int position = 0;
        EXPECT_FALSE(equation.FromLatexSingleline(row.Text, error, position));
        EXPECT_EQ(error.toStdString(), row.Message.toStdString());
        EXPECT_EQ(position, row.Position);
        EXPECT_EQ(ParseErrorCode(row.Text), row.Code);
        EXPECT_FALSE(TMathEquation::IsCorrectLatex(row.Text));
    }
}

TEST(EqSyntaxParserErrorsTable, TheSyntaxCheckStopsAtTheSameErrorsButNotAtInfixOrScripts)
{
    for (const TParserErrorRow& row : LoadParserErrorRows()) {
        SCOPED_TRACE(ParserErrorRowTrace(row));
        QString error;
        int position = 0;
        const bool passed = TMathEquation::SimpleCheckSyntax(row.Text, error, position);
        if (FoundOnlyByParsing(row.Code)) {
            EXPECT_TRUE(passed) << error.toStdString();
            continue;
        }
        EXPECT_FALSE(passed);
        EXPECT_EQ(error.toStdString(), row.Message.toStdString());
        EXPECT_EQ(position, row.Position);
    }
}
