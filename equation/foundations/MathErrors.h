#pragma once

#include "core/delphi/Exceptions.h"
#include "core/delphi/Format.h"

#include <QString>
#include <QtGlobal>

// The numbered messages of the equation readers. Codes 0-35 are the linear-syntax
// parser's, 36-37 the stream reader's, 38-45 the MathML reader's; 46 is never raised.
enum TMathErrorId : quint8
{
    meMatrixCommandOusideMatrix,
    meInvalidFunction,
    meNoOptionsInFunction,
    meIllegalFunction,
    meInvalidCode,
    meInvalidColor,
    meBraceDoNotClose,
    meBrace2DoNotClose,
    meInvalidChar,
    meOnlyOneOptionAllowed,
    meInvalidParameters,
    meAlreadyHaveSuperscript,
    meAlreadyHaveSubscript,
    meAtomRequired,
    meAtomRequiredDelimFound,
    meAtomRequiredBreakPropFound,
    meInvalidDimensionFormat,
    meDelimiterDoNotFound,
    meEnvEndNotFound,
    meEnvEndFound,
    meEnvUnsupported,
    meInvalidCharInParam,
    meNumberRequired,
    mePositiveNumberRequired,
    meRootShiftOusideRoot,
    meVerbEndDoNotFound,
    meOfCommandForRootNotFound,
    meOfFuncWithoutRoot,
    meOverForBuildRelNotFound,
    meOnlyOneInfixInGroup,
    meInvalidMacroDefinition,
    meAlreadyRegisterFunction,
    meEndToggleFound,
    meEndToggleDoNotFound,
    meEndFencedFound,
    meEndFencedDoNotFound,
    meInvalidHeader,
    meInvalidAtomClass,
    meMathMLChildrensInTokenTag,
    meMathMLInvalidRoot,
    meMathMLInvalidChildrensCount,
    meMathMLInvalidColor,
    meMathMLInvalidAttrValue,
    meMathMLPreScriptsDuplicate,
    meMathMLUnknownTag,
    meMathMLEmpty,
    meOMMLInvalidRoot,
};

// A host's translated messages: when set, it alone decides the text of every code.
using TMathErrorTextHook = void (*)(TMathErrorId ACode, QString& AText);
// Unset when the program starts; nothing in the program sets it.
extern TMathErrorTextHook MathErrorTextHook;

// The message of a code as a format text ("%s", "%d"). A code without a message leaves
// AText as the caller passed it.
void GetMathErrorText(TMathErrorId ACode, QString& AText);

// The message with its placeholders filled in order. A text whose placeholders do not
// fit the arguments comes back unformatted: building an error must not raise another.
QString FormatMathErrorText(TMathErrorId ACode, delphi::FormatArgs AArgs);

// The base of every equation error.
class EMathException : public EQZException
{
public:
    using EQZException::EQZException;
};

// An internal consistency failure with a fixed English text, never built from a code.
class EMathDebugException : public EMathException
{
public:
    using EMathException::EMathException;
};

// A native stream that cannot be read: codes 36 and 37, with the code's text.
class EMathReadException : public EMathException
{
public:
    explicit EMathReadException(TMathErrorId ACode);

    TMathErrorId Code() const noexcept { return FCode; }

private:
    TMathErrorId FCode;
};
