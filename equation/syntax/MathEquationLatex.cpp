/*
 * Turns LaTeX text into the equation's content and checks LaTeX syntax. Every parse starts from a
 * new root group made by NewLatexRoot, so all entry points share the same parser settings. Text
 * with several lines becomes a multi-line content holding one atom list per line. Parser errors
 * come back as a message and a position instead of as exceptions.
 */
#include "equation/atoms/AtomList.h"
#include "equation/atoms/MathDocumentTexts.h"
#include "equation/syntax/MathEquation.h"
#include "equation/syntax/ParserLexemes.h"

namespace {

// A fresh root group with the program's fixed parser settings.
std::unique_ptr<TParserGroup> NewLatexRoot()
{
    auto root = std::make_unique<TParserGroup>(nullptr, 0);
    root->SetReplaceEnitities(true);
    root->SetTexStyleNumberParse(false);
    return root;
}

} // namespace

std::unique_ptr<TMathAtomList> TMathEquation::ParseLatexLine(const QString& AText)
{
    std::unique_ptr<TParserGroup> root = NewLatexRoot();
    // ParseExpression fills the root group, and its top list is then collected into a new atom
    // list for the line.
    TParserGroup::ParseExpression(AText, *root);
    auto list = std::make_unique<TMathAtomList>();
    root->GetTopList(*list);
    return list;
}

bool TMathEquation::FromLatex(const QString& AText, int& Index, QString& Error, int& Position)
{
    const QStringList lines = SplitMathLineTexts(AText);
    // Index counts from 1 and stays 1 unless a later line of a multi-line text fails.
    Index = 1;
    if (lines.size() > 1)
        return FromLatexMultiline(lines, Index, Error, Position);
    return FromLatexSingleline(AText, Error, Position);
}

bool TMathEquation::FromLatexSingleline(const QString& AText, QString& Error, int& Position)
{
    std::unique_ptr<TMathAtomList> list;
    try {
        list = ParseLatexLine(AText);
    } catch (const EMathParserException& e) {
        Error = e.Message();
        Position = e.Position();
        return false;
    }
    SetContentList(mckDefault, std::move(list), AText);
    return true;
}

bool TMathEquation::FromLatexMultiline(const QStringList& AText, int& Index, QString& Error, int& Position)
{
    TCustomMathContent& content = CreateContent(mckMultiple);
    for (qsizetype i = 0; i < AText.size(); ++i) {
        std::unique_ptr<TMathAtomList> list;
        try {
            list = ParseLatexLine(AText[i]);
        } catch (const EMathParserException& e) {
            // A failing line discards the whole multi-line content built so far, and Index names
            // that line counting from 1: a failure on the third line gives 3.
            FreeContent();
            Index = int(i) + 1;
            Error = e.Message();
            Position = e.Position();
            return false;
        }
        content.AddAtomList(std::move(list), AText[i]);
    }
    if (AText.isEmpty())
        return false;
    Changed();
    return true;
}

bool TMathEquation::IsCorrectLatex(const QString& ALatex)
{
    try {
        std::unique_ptr<TParserGroup> root = NewLatexRoot();
        QString error;
        int position = 0;
        const bool correct = root->CheckSyntax(ALatex, 0, error, position);
        // A full parse follows a passed syntax check, so text that passes CheckSyntax but throws
        // while parsing still counts as incorrect through the catch below.
        if (correct)
            TParserGroup::ParseExpression(ALatex, *root);
        TMathAtomList scratch;
        root->GetTopList(scratch);
        return correct;
    } catch (const EMathParserException&) {
        return false;
    }
}

bool TMathEquation::SimpleCheckSyntax(const QString& AText, QString& Error, int& Position)
{
    Error.clear();
    std::unique_ptr<TParserGroup> root = NewLatexRoot();
    // Only CheckSyntax runs and no atoms are built, so this is lighter than IsCorrectLatex.
    return root->CheckSyntax(AText, 0, Error, Position);
}
