/*
 * Scans one backslash command out of an expression string into a TParserFunction. The name, kind
 * and ordinal come from the command signature. Depending on that signature, the scan then reads a
 * verbatim text, the two delimiters of a "withdelims" infix, a dimension, an optional bracket
 * argument and the parameters, with an environment's body read after its name. TScan runs these
 * steps in order, advancing one shared 1-based position, and returns the first error instead of
 * raising it, so ParseFunction and TryParseFunction stop at the same point with the same error.
 * Run always writes the position reached back to AEnd, even on failure. Entities are scanned
 * separately by ParseEntity and resolved by the entity-inline methods.
 */
#include "equation/syntax/FunctionScanner.h"

#include "equation/syntax/FunctionScannerSignature.h"
#include "equation/syntax/ParserChar.h"

#include <optional>

using TFunctionScanResult = std::optional<TParserError>;

// The reading of one command; every step that fails returns its error, so that the
// raising and the non-raising entry points stop at the same place.
class TParserFunction::TScan
{
public:
    // Only a reference to S is kept, so the scan must not outlive the string.
    TScan(const QString& S, TMathFunctionTypes AAllowed, TParserFunction& AFunction)
        : FText(S), FLength(int(S.size())), FAllowed(AAllowed), FFunction(AFunction)
    {}

    TFunctionScanResult Run(int AStart, int& AEnd);

private:
    TFunctionScanResult ReadAll();
    TFunctionScanResult ReadName(bool& ADone);
    TFunctionScanResult ReadDelimiters();
    TFunctionScanResult ReadDimension();
    bool ReadDefaultKeyword(int AStart);
    TFunctionScanResult ReadVerb();
    TFunctionScanResult ReadArguments();
    TFunctionScanResult ReadOption();
    // AClosed: a closing command ended the parameter list of "toggle" or "fenced".
    TFunctionScanResult ReadParameter(bool& AClosed);
    TFunctionScanResult ReadEnvironment(bool& ADone);
    void SkipBlanksAndComments();

    TParserError Error(TMathErrorId AId, delphi::FormatArgs AArgs, int APosition) const
    {
        return MakeParserError(AId, AArgs, APosition);
    }

    const QString& FText;
    const int FLength;
    const TMathFunctionTypes FAllowed;
    TParserFunction& FFunction;
    // This is a copy of the signature; ReadEnvironment overwrites its ParameterCount with the
    // environment's.
    TCommandSignature FShape;
    // The 1-based index of the next character to read; a value past FLength means the text is used
    // up.
    int FPosition = 0;
    // This flag is cleared after the first parameter, so an option may only come before the
    // parameters, until an environment sets it again.
    bool FOptionAllowed = false;
    bool FOptionRead = false;
    bool FEnvironmentKnown = false;
};

TFunctionScanResult TParserFunction::TScan::Run(int AStart, int& AEnd)
{
    // Run always writes AEnd, so callers learn where the scan stopped even on failure.
    FPosition = AStart;
    TFunctionScanResult result = ReadAll();
    AEnd = FPosition;
    return result;
}

TFunctionScanResult TParserFunction::TScan::ReadAll()
{
    bool done = false;
    // done stops the scan right after the name, with nothing more to read.
    if (TFunctionScanResult error = ReadName(done); error || done)
        return error;
    // Verbatim commands skip delimiters, dimension and arguments.
    if (FShape.Kind == mftVerb)
        return ReadVerb();
    if (TFunctionScanResult error = ReadDelimiters())
        return error;
    if (TFunctionScanResult error = ReadDimension())
        return error;
    return ReadArguments();
}

TFunctionScanResult TParserFunction::TScan::ReadName(bool& ADone)
{
    // A backslash at the very end yields no name, and FName, FType and FOrdValue are left as they
    // were.
    if (FPosition > FLength) {
        ADone = true;
        return std::nullopt;
    }
    // A letter name takes the whole run of Latin letters; otherwise the name is the single
    // character after the backslash.
    const bool letterName = TParserChar::IsLatin(FText[FPosition - 1]);
    const int nameStart = FPosition;
    if (letterName) {
        while (TParserChar::IsLatin(TParserChar::At(FText, FPosition)))
            ++FPosition;
    } else {
        ++FPosition;
    }
    FFunction.FName = FText.mid(nameStart - 1, FPosition - nameStart);
    // FStart is the 1-based index of the name's last character: for "\frac{", with the name at 2
    // through 5, FPosition becomes 6 and FStart 5.
    FFunction.FStart = FPosition - 1;
    FShape = GetCommandSignature(FFunction.FName);
    FFunction.FType = FShape.Kind;
    // Negative ordinals mean something ("\text", "\defaultstyle", "\!"); only an unknown name has none.
    FFunction.FOrdValue = FShape.Kind == mftUnknown ? 0 : FShape.OrdIndex;
    FOptionAllowed = FShape.AllowOption;
    // A name that runs to the end is left to the expression parser to classify.
    if (letterName && FPosition > FLength) {
        // Toggle and fenced commands go on to ReadArguments even at the end, so that they report
        // their missing end command.
        ADone = FShape.Kind != mftToggle && FShape.Kind != mftFenced;
        return std::nullopt;
    }
    if (!FAllowed.Contains(FShape.Kind))
        return Error(meIllegalFunction, {FFunction.FName}, FFunction.FStart);
    // A one-character command without an option or parameters ends right after its character.
    ADone = !letterName && !FShape.AllowOption && FShape.ParameterCount == 0;
    return std::nullopt;
}

TFunctionScanResult TParserFunction::TScan::ReadVerb()
{
    // The delimiter is the character right after the name, with no blanks skipped. For example,
    // "\verb|a b|" gives the parameter "a b" at the position of "a", and the scan resumes after
    // the closing "|".
    const int delimiterPosition = FPosition;
    // A verb at the very end gives no parameter and no error.
    if (delimiterPosition > FLength)
        return std::nullopt;
    // indexOf is 0-based, so starting at delimiterPosition begins the search at the character
    // after the delimiter.
    const qsizetype closing = FText.indexOf(FText[delimiterPosition - 1], delimiterPosition);
    if (closing < 0)
        return Error(meVerbEndDoNotFound, {}, delimiterPosition);
    FFunction.FParams.append(
        {FText.mid(delimiterPosition, closing - delimiterPosition), delimiterPosition + 1});
    FPosition = int(closing) + 2;
    return std::nullopt;
}

TFunctionScanResult TParserFunction::TScan::ReadDelimiters()
{
    // Only the odd infix ordinals 1, 3 and 5, which are the "withdelims" forms, read two
    // delimiters.
    if (FShape.Kind != mftInfixFunc || FShape.OrdIndex % 2 == 0 || FShape.OrdIndex > 5)
        return std::nullopt;
    for (QString* delimiter : {&FFunction.FDelim1, &FFunction.FDelim2}) {
        bool found = false;
        *delimiter = TParserChar::ScanLineForDelimiter(FText, FPosition, FPosition, found);
        if (!found)
            return Error(meDelimiterDoNotFound, {}, FLength + 1);
    }
    return std::nullopt;
}

TFunctionScanResult TParserFunction::TScan::ReadDimension()
{
    if (!FShape.HasDimension)
        return std::nullopt;
    int dimensionStart = FPosition;
    // Blanks are skipped here only to test for the keyword and to place the error; the dimension
    // scan itself starts at FPosition.
    while (dimensionStart <= FLength && TParserChar::IsWhiteSpaceOrControl(FText[dimensionStart - 1]))
        ++dimensionStart;
    // The native writer gives a matrix spacing back to the matrix constant as "default".
    if (FShape.Kind == mftMatrixSpacing && ReadDefaultKeyword(dimensionStart)) {
        FFunction.FSizes.append(TTeXSize::Default());
        return std::nullopt;
    }
    TTeXSize size;
    if (!TParserChar::ScanLineForDimension(FShape.AllowRelativeEntity, FShape.AllowSizeEntity, FText,
                                           FPosition, FPosition, size))
        return Error(meInvalidDimensionFormat, {}, dimensionStart);
    FFunction.FSizes.append(size);
    return std::nullopt;
}

bool TParserFunction::TScan::ReadDefaultKeyword(int AStart)
{
    int end = AStart;
    // The whole run of letters is compared, so "defaults" matches neither word.
    while (end <= FLength && TParserChar::IsLatin(FText[end - 1]))
        ++end;
    const QStringView word = QStringView(FText).mid(AStart - 1, end - AStart);
    if (word.compare(u"default", Qt::CaseInsensitive) != 0 && word.compare(u"def", Qt::CaseInsensitive) != 0)
        return false;
    FPosition = end;
    return true;
}

void TParserFunction::TScan::SkipBlanksAndComments()
{
    while (FPosition <= FLength) {
        const QChar ch = FText[FPosition - 1];
        if (TParserChar::IsCommentStart(ch))
            TParserChar::SkipComment(FText, FPosition, FPosition);
        else if (TParserChar::IsWhiteSpaceOrControl(ch))
            ++FPosition;
        else
            return;
    }
}

TFunctionScanResult TParserFunction::TScan::ReadArguments()
{
    // A command without an option or parameters reads nothing more.
    if (!FShape.AllowOption && FShape.ParameterCount == 0)
        return std::nullopt;
    for (;;) {
        SkipBlanksAndComments();
        // Running out of text is fine unless a toggle or fenced command still needs its end
        // command.
        if (FPosition > FLength) {
            if (FShape.Kind == mftToggle)
                return Error(meEndToggleDoNotFound, {}, FLength + 1);
            if (FShape.Kind == mftFenced)
                return Error(meEndFencedDoNotFound, {}, FLength + 1);
            return std::nullopt;
        }
        // A "[" counts as an option only before the first parameter. After that, FOptionAllowed is
        // false and a "[" is read as an ordinary parameter.
        if (FOptionAllowed && TParserChar::IsOptionStart(FText[FPosition - 1])) {
            if (TFunctionScanResult error = ReadOption())
                return error;
            continue;
        }
        // A command with only an option stops at the first character that is not an option.
        if (FShape.ParameterCount == 0)
            return std::nullopt;
        bool closed = false;
        if (TFunctionScanResult error = ReadParameter(closed))
            return error;
        if (closed)
            return std::nullopt;
        FOptionAllowed = false;
        const int count = int(FFunction.FParams.size());
        // Once a begin command has all its parameters, ReadEnvironment either asks for more
        // parameters or reads the body.
        if (FShape.Kind == mftEnvBegin && count == FShape.ParameterCount) {
            bool done = false;
            if (TFunctionScanResult error = ReadEnvironment(done))
                return error;
            if (done)
                return std::nullopt;
            continue;
        }
        // A standalone end command is an error, because a matching end is consumed together with
        // its begin's body.
        if (FShape.Kind == mftEnvEnd) {
            const TParserParam& name = FFunction.FParams.first();
            return Error(meEnvEndFound, {name.Text}, name.Position);
        }
        // Commands with UnlimitedParameters keep reading until the text ends or a closing command
        // appears.
        if (FShape.ParameterCount != UnlimitedParameters && count >= FShape.ParameterCount)
            return std::nullopt;
    }
}

TFunctionScanResult TParserFunction::TScan::ReadOption()
{
    if (FOptionRead)
        return Error(meOnlyOneOptionAllowed, {}, FPosition);
    bool found = false;
    // The option text starts just after the "[", and that position is stored for later parsing.
    const int textStart = FPosition + 1;
    FFunction.FOptional = TParserChar::ScanLineForOptionEnd(FText, textStart, FPosition, found);
    if (!found)
        return Error(meBrace2DoNotClose, {}, FLength + 1);
    FFunction.FOptionPosition = textStart;
    FOptionRead = true;
    return std::nullopt;
}

TFunctionScanResult TParserFunction::TScan::ReadParameter(bool& AClosed)
{
    // One parameter is taken in one of four ways: a braced group, a backslash entity, a run of
    // digits, or a single character.
    const int start = FPosition;
    const QChar ch = FText[start - 1];
    if (TParserChar::IsGroupStart(ch)) {
        bool found = false;
        const QString text = TParserChar::ScanLineForGroupEnd(FText, start + 1, FPosition, found);
        if (!found)
            return Error(meBraceDoNotClose, {}, FLength + 1);
        FFunction.FParams.append({text, start + 1});
        return std::nullopt;
    }
    if (TParserChar::IsBackSlash(ch)) {
        const QString name = TParserChar::ScanLineForEnitity(FText, start + 1, FPosition);
        // The closing command ends the list without being stored as a parameter.
        if ((FShape.Kind == mftToggle && name == u"endtoggle") ||
            (FShape.Kind == mftFenced && name == u"endfenced")) {
            AClosed = true;
            return std::nullopt;
        }
        // Only entity commands may stand as bare parameters; the error is placed at the last
        // character of the name.
        if (!IsEntityCommand(name))
            return Error(meInvalidFunction, {name}, FPosition - 1);
        // The backslash is put back, so the parameter keeps the "\name" form.
        FFunction.FParams.append({u'\\' + name, start});
        return std::nullopt;
    }
    // With TeX-style parsing a digit falls through and becomes a one-character parameter, like any
    // other character.
    if (TParserChar::IsDigit(ch) && !FFunction.FTexStyleNumberParse) {
        FFunction.FParams.append({TParserChar::ScanLineForDigit(FText, start, FPosition), start});
        return std::nullopt;
    }
    FFunction.FParams.append({QString(ch), start});
    FPosition = start + 1;
    return std::nullopt;
}

TFunctionScanResult TParserFunction::TScan::ReadEnvironment(bool& ADone)
{
    TParserParam& name = FFunction.FParams.first();
    // The first call looks up the environment and replaces the parameter count with the
    // environment's own count, which includes the name. With a count of 2, for example, this call
    // returns, ReadArguments reads one more parameter, and the second call reads the body.
    if (!FEnvironmentKnown) {
        const TEnvironmentShape environment = GetEnvironmentShape(name.Text);
        if (environment.Environment == teUnsupported)
            return Error(meEnvUnsupported, {name.Text}, name.Position);
        FEnvironmentKnown = true;
        FFunction.FEnvName = environment.Environment;
        FShape.ParameterCount = environment.ParameterCount;
        FOptionAllowed = environment.AllowOption;
        if (FFunction.FParams.size() < environment.ParameterCount)
            return std::nullopt;
    }
    bool found = false;
    const int bodyStart = FPosition;
    // The body is the text up to the matching end of this environment.
    const QString body =
        TParserChar::ScanLineForEnvironmentEnd(FText, name.Text, bodyStart, FPosition, found);
    if (!found)
        return Error(meEnvEndNotFound, {name.Text}, name.Position);
    // The name parameter is replaced by the body, so the environment is identified only by
    // FEnvName.
    name = {body, bodyStart};
    ADone = true;
    return std::nullopt;
}

TParserFunction::TParserFunction(int APosition, bool ATexStyleNumberParse)
    : FPosition(APosition), FTexStyleNumberParse(ATexStyleNumberParse)
{}

void TParserFunction::ParseFunction(const QString& S, TMathFunctionTypes AAllowed, int AStart, int& AEnd,
                                    TParserFunction& AFunction)
{
    // This is the raising entry point: it throws the first error the scan returns.
    if (TFunctionScanResult error = TScan(S, AAllowed, AFunction).Run(AStart, AEnd))
        throw EMathParserException(*error);
}

bool TParserFunction::TryParseFunction(const QString& S, TMathFunctionTypes AAllowed, int AStart, int& AEnd,
                                       TParserFunction& AFunction, TParserError& AError)
{
    TFunctionScanResult error = TScan(S, AAllowed, AFunction).Run(AStart, AEnd);
    // This is the non-raising entry point: it fills AError and returns false instead.
    if (error)
        AError = *error;
    return !error;
}

std::unique_ptr<TParserFunction> TParserFunction::ParseEntity(const QString& S, int AStart, int& AEnd)
{
    // The entity's position is the backslash, which sits just before AStart.
    auto entity = std::make_unique<TParserFunction>(AStart - 1);
    entity->FName = TParserChar::ScanLineForEnitity(S, AStart, AEnd);
    entity->FStart = AEnd - 1;
    return entity;
}

bool TParserFunction::TryParseEntityInline(TParserError& AError)
{
    qint32 ordinal = -1;
    // A name that is not an entity is an error: an unknown name gives meInvalidFunction, and any
    // other known kind gives meIllegalFunction. On failure FType and FOrdValue are left unchanged.
    const TMathFunctionType kind = FindMathFunction(FName, ordinal);
    if (kind == mftEntity || kind == mftClassEntity) {
        FType = kind;
        FOrdValue = ordinal;
        return true;
    }
    AError = MakeParserError(kind == mftUnknown ? meInvalidFunction : meIllegalFunction, {FName}, FPosition);
    return false;
}

void TParserFunction::ParseEntityInline()
{
    TParserError error;
    if (!TryParseEntityInline(error))
        throw EMathParserException(error);
}
