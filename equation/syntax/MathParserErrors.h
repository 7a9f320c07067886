#pragma once

#include "equation/foundations/MathErrors.h"

#include <QString>

// A linear-syntax error as a value, for the checks that must not raise.
struct TParserError
{
    TMathErrorId Code = meInvalidFunction;
    QString Message;
    int Position = 0;
};

// A linear-syntax error at a 1-based UTF-16 position of the parsed text.
class EMathParserException : public EMathException
{
public:
    static EMathParserException CreateErr(TMathErrorId AId, int APosition);
    static EMathParserException CreateErrFmt(TMathErrorId AId, delphi::FormatArgs AArgs, int APosition);
    explicit EMathParserException(const TParserError& AError);

    TMathErrorId Code() const noexcept { return FCode; }
    int Position() const noexcept { return FPosition; }

private:
    EMathParserException(TMathErrorId AId, const QString& AMessage, int APosition);

    TMathErrorId FCode;
    int FPosition;
};

// The error with its message formatted, ready to hand back or to raise.
TParserError MakeParserError(TMathErrorId AId, delphi::FormatArgs AArgs, int APosition);
