/*
 * Tokenizes an expression string into the lexemes of a TParserGroup. Whitespace, control
 * characters and comments are skipped; backslash commands are scanned by TParserFunction and
 * checked by the handler; digits become numbers; braces recurse into child groups; anything else
 * becomes a symbol. Positions are 1-based within the string plus the group's offset. After the
 * scan, infix commands are rewritten into ordinary commands unless the group only checks syntax.
 * CheckSyntax runs the same scan on a scratch group and turns the first parser exception into
 * error text and a position.
 */
#include "equation/syntax/ExpressionParserCommands.h"
#include "equation/syntax/ParserChar.h"
#include "equation/syntax/ParserLexemes.h"

namespace {

TMathFunctionTypes AllParserFunctionKinds()
{
    TMathFunctionTypes kinds;
    // Every kind from 0 through mftUnknown is allowed, which assumes the kinds are numbered
    // without gaps.
    for (int kind = 0; kind <= mftUnknown; ++kind)
        kinds.Include(TMathFunctionType(kind));
    return kinds;
}

// The infix commands are the parser's own; every other command goes to the handler.
void ValidateParsedCommand(TParserCommand& ACommand)
{
    if (ACommand.Type() != mftInfixFunc)
        ParserCommandHandler().ParseInline(ACommand);
}

} // namespace

void TParserGroup::ParseExpression(const QString& AExpression, TParserGroup& AGroup)
{
    // The allowed set is built once and shared by all calls, including recursive ones.
    static const TMathFunctionTypes allKinds = AllParserFunctionKinds();
    const int offset = AGroup.Position();
    const int length = int(AExpression.size());
    // i is 1-based, so each character is read at i - 1, and every position reported is i plus the
    // group's offset.
    int i = 1;
    while (i <= length) {
        const QChar ch = AExpression[i - 1];
        if (TParserChar::IsWhiteSpaceOrControl(ch)) {
            ++i;
        } else if (TParserChar::IsCommentStart(ch)) {
            TParserChar::SkipComment(AExpression, i, i);
        } else if (TParserChar::IsBackSlash(ch)) {
            TParserFunction function(i, AGroup.FTexStyleNumberParse);
            TParserError error;
            int end = i + 1;
            // The scan starts after the backslash. Its error position is relative to this string,
            // so the offset is added before raising.
            if (!TParserFunction::TryParseFunction(AExpression, allKinds, i + 1, end, function, error)) {
                error.Position += offset;
                throw EMathParserException(error);
            }
            auto command = std::make_unique<TParserCommand>(&AGroup, function, offset);
            ValidateParsedCommand(*command);
            AGroup.AddItem(std::move(command));
            i = end;
        } else if (TParserChar::IsDigit(ch)) {
            int end = i + 1;
            // With TeX-style parsing each digit is a number of its own, so "12" gives two numbers;
            // otherwise the whole run of digits is scanned.
            const QString number = AGroup.FTexStyleNumberParse
                                       ? QString(ch)
                                       : TParserChar::ScanLineForDigit(AExpression, i, end);
            AGroup.AddItem(std::make_unique<TParserNumber>(&AGroup, i + offset, number));
            i = end;
        } else if (TParserChar::IsGroupStart(ch)) {
            bool found = false;
            int end = i + 1;
            const QString inner = TParserChar::ScanLineForGroupEnd(AExpression, i + 1, end, found);
            // An unclosed brace is reported at the end of this expression, not at the brace.
            if (!found)
                throw EMathParserException::CreateErr(meBraceDoNotClose, offset + length);
            // The child group sits at the brace's position, so its first inner character maps to
            // that position plus one.
            auto group = std::make_unique<TParserGroup>(&AGroup, i + offset);
            ParseExpression(inner, *group);
            AGroup.AddItem(std::move(group));
            i = end;
        } else if (ch.isHighSurrogate() && TParserChar::At(AExpression, i + 1).isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(ch, AExpression[i]);
            AGroup.AddItem(std::make_unique<TParserSymbol>(&AGroup, i + offset, code));
            i += 2;
        } else {
            AGroup.AddItem(std::make_unique<TParserSymbol>(&AGroup, i + offset, ch.unicode()));
            ++i;
        }
    }
    // In check-only mode infix rewriting is skipped, so CheckSyntax reports no infix errors.
    if (!AGroup.FCheckOnly)
        AGroup.ExtractInfixOperations();
}

bool TParserGroup::CheckSyntax(const QString& AExpression, int GroupStart, QString& Error, int& Position)
{
    // The scratch group has no parent, so it copies the switches that affect scanning from this
    // group.
    TParserGroup scratch(nullptr, GroupStart);
    scratch.FReplaceEnitities = FReplaceEnitities;
    scratch.FTexStyleNumberParse = FTexStyleNumberParse;
    scratch.FCheckOnly = true;
    try {
        ParseExpression(AExpression, scratch);
    } catch (const EMathParserException& e) {
        Error = e.Message();
        Position = e.Position();
        return false;
    }
    return true;
}
