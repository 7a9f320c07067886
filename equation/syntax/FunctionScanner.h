#pragma once

#include "equation/foundations/MathCommandRegistry.h"
#include "equation/foundations/MathTypes.h"
#include "equation/foundations/TeXSize.h"
#include "equation/syntax/MathParserErrors.h"

#include <QList>
#include <QString>
#include <memory>

// One parameter text of a command with the position of its first character.
struct TParserParam
{
    QString Text;
    int Position = 0;
};

// One backslash command as read from the text: its name, kind, dimensions, option and
// parameters. What the command means is decided by the expression parser.
class TParserFunction
{
public:
    // APosition is that of the backslash; ATexStyleNumberParse makes one digit a parameter.
    explicit TParserFunction(int APosition, bool ATexStyleNumberParse = false);

    // AStart is the position after the backslash; AEnd comes back after the command.
    static void ParseFunction(const QString& S, TMathFunctionTypes AAllowed, int AStart, int& AEnd,
                              TParserFunction& AFunction);
    // Stops where ParseFunction raises and hands back the error instead.
    static bool TryParseFunction(const QString& S, TMathFunctionTypes AAllowed, int AStart, int& AEnd,
                                 TParserFunction& AFunction, TParserError& AError);

    // A delimiter or character-list name at AStart (the letters there, or one other character).
    static std::unique_ptr<TParserFunction> ParseEntity(const QString& S, int AStart, int& AEnd);
    // Accepts an entity or class entity name: error 1 for an unknown name, 3 for other kinds.
    void ParseEntityInline();
    bool TryParseEntityInline(TParserError& AError);

    int Position() const { return FPosition; }
    int Start() const { return FStart; }
    const QString& Name() const { return FName; }
    TMathFunctionType Type() const { return FType; }
    qint32 OrdValue() const { return FOrdValue; }
    const QList<TTeXSize>& Sizes() const { return FSizes; }
    const QString& Optional() const { return FOptional; }
    int OptionPosition() const { return FOptionPosition; }
    const QList<TParserParam>& Params() const { return FParams; }
    const QString& Delim1() const { return FDelim1; }
    const QString& Delim2() const { return FDelim2; }
    TTexEnvironment EnvName() const { return FEnvName; }

private:
    class TScan;

    int FPosition;
    bool FTexStyleNumberParse;
    int FStart = 0;
    QString FName;
    QList<TTeXSize> FSizes;
    QString FOptional;
    TTexEnvironment FEnvName = teUnsupported;
    int FOptionPosition = 0;
    QList<TParserParam> FParams;
    QString FDelim1;
    QString FDelim2;
    TMathFunctionType FType = mftUnknown;
    qint32 FOrdValue = 0;
};
