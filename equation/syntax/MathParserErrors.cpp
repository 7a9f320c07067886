/*
 * Builds linear-syntax errors as exceptions or as TParserError values; the message comes from the
 * error text of the id, formatted when arguments are given.
 */
#include "equation/syntax/MathParserErrors.h"

EMathParserException::EMathParserException(TMathErrorId AId, const QString& AMessage, int APosition)
    : EMathException(AMessage), FCode(AId), FPosition(APosition)
{}

EMathParserException::EMathParserException(const TParserError& AError)
    : EMathParserException(AError.Code, AError.Message, AError.Position)
{}

EMathParserException EMathParserException::CreateErr(TMathErrorId AId, int APosition)
{
    // The plain text for AId, with nothing filled in.
    QString text;
    GetMathErrorText(AId, text);
    return EMathParserException(AId, text, APosition);
}

EMathParserException EMathParserException::CreateErrFmt(TMathErrorId AId, delphi::FormatArgs AArgs,
                                                        int APosition)
{
    return EMathParserException(AId, FormatMathErrorText(AId, AArgs), APosition);
}

// Gives the same message as CreateErrFmt without raising; the exception's TParserError constructor
// can raise it later.
TParserError MakeParserError(TMathErrorId AId, delphi::FormatArgs AArgs, int APosition)
{
    return TParserError{AId, FormatMathErrorText(AId, AArgs), APosition};
}
