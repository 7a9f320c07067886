#pragma once

#include "equation/foundations/MathCommandRegistry.h"
#include "equation/foundations/MathTypes.h"

#include <QString>

// How many parameters a command reads when its closing command ends the list.
constexpr int UnlimitedParameters = -1;

// The argument shape of a command: what may follow its name.
struct TCommandSignature
{
    TMathFunctionType Kind = mftUnknown;
    qint32 OrdIndex = -1;
    bool AllowOption = false;
    bool HasDimension = false;
    bool AllowSizeEntity = false;
    bool AllowRelativeEntity = false;
    int ParameterCount = 0;
};

// The shape of a name from the command registry; an unknown name takes nothing.
TCommandSignature GetCommandSignature(const QString& AName);

// What "begin" reads once its environment is known; the count includes the name.
struct TEnvironmentShape
{
    TTexEnvironment Environment = teUnsupported;
    bool AllowOption = false;
    int ParameterCount = 1;
};

// Names are compared case-sensitively; teUnsupported for any other name.
TEnvironmentShape GetEnvironmentShape(const QString& AName);

// Entities and class entities are the only commands allowed as unbraced parameters.
bool IsEntityCommand(const QString& AName);
