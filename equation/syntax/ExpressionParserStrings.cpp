/*
 * Turns a command into the code point it stands for, and reads a character-list expression into
 * code points. Plain characters pass through unchanged. A backslash command may only be an entity,
 * a class entity or "\code", and each is resolved through the installed handler. Braces and
 * brackets are rejected, while whitespace and comments are skipped. CheckStringExpression runs the
 * reader without a group and reports the first error as text and a position.
 */
#include "equation/foundations/MathCharTables.h"
#include "equation/foundations/MathEntities.h"
#include "equation/syntax/ExpressionParserCommands.h"
#include "equation/syntax/ParserChar.h"
#include "equation/syntax/ParserLexemes.h"

char32_t TParserCommandHandler::GetChar(const TParserCommand& ACommand)
{
    // An entity's ordinal indexes the entity table.
    if (ACommand.Type() == mftEntity)
        return GetEntityChar(ACommand.OrdValue());
    if (ACommand.Type() == mftCode)
        return char32_t(ACommand.OrdValue());
    if (ACommand.Type() == mftClassEntity) {
        const auto table = ClassEntityTable();
        const qint32 row = ACommand.OrdValue();
        // A class entity whose row lies outside the table gives 0, the same as a command that
        // stands for no character.
        return row >= 0 && row < qint32(table.size()) ? table[size_t(row)].Char : 0;
    }
    return 0;
}

char32_t TParserCommand::GetChar() const
{
    // This goes through the installed handler, so a replacement handler also decides characters.
    return ParserCommandHandler().GetChar(*this);
}

QList<char32_t> TParserGroup::ParseStringExpression(TParserGroup* AGroup, const QString& AExpression,
                                                    int APosition)
{
    static const TMathFunctionTypes characterKinds{mftEntity, mftClassEntity, mftCode};
    QList<char32_t> chars;
    const int length = int(AExpression.size());
    int i = 1;
    while (i <= length) {
        const QChar ch = AExpression[i - 1];
        if (TParserChar::IsWhiteSpaceOrControl(ch)) {
            ++i;
        } else if (TParserChar::IsCommentStart(ch)) {
            TParserChar::SkipComment(AExpression, i, i);
        } else if (TParserChar::IsBackSlash(ch)) {
            // Without a group there is no TeX-style number parsing.
            TParserFunction function(i, AGroup && AGroup->TexStyleNumberParse());
            TParserError error;
            int end = i + 1;
            if (!TParserFunction::TryParseFunction(AExpression, characterKinds, i + 1, end, function,
                                                   error)) {
                error.Position += APosition;
                throw EMathParserException(error);
            }
            // A name at the very end comes back unclassified.
            if (!characterKinds.Contains(function.Type()))
                throw EMathParserException::CreateErrFmt(meIllegalFunction, {function.Name()},
                                                         function.Start() + APosition);
            TParserCommand command(AGroup, function, APosition);
            // The handler validates the command and parses its arguments before its character is
            // asked for.
            ParserCommandHandler().ParseInline(command);
            chars.append(command.GetChar());
            i = end;
        } else if (TParserChar::IsGroupStart(ch) || TParserChar::IsGroupEnd(ch) ||
                   TParserChar::IsOptionStart(ch) || TParserChar::IsOptionEnd(ch)) {
            // Grouping and option characters have no meaning in a character list; the error is
            // placed at the 1-based index plus APosition.
            throw EMathParserException::CreateErrFmt(meInvalidChar, {QString(ch)}, APosition + i);
        } else {
            // Each UTF-16 unit is appended on its own.
            chars.append(ch.unicode());
            ++i;
        }
    }
    return chars;
}

bool TParserGroup::CheckStringExpression(const QString& AExpression, int APosition, QString& Error,
                                         int& Position)
{
    try {
        ParseStringExpression(nullptr, AExpression, APosition);
    } catch (const EMathParserException& e) {
        Error = e.Message();
        Position = e.Position();
        return false;
    }
    return true;
}
