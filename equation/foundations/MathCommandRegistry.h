#pragma once

#include "core/QZSet.h"

#include <QString>
#include <span>

// What a backslash command of the linear syntax is.
enum TMathFunctionType : quint8
{
#include "equation/foundations/tables/FunctionTypes.inc"
};
using TMathFunctionTypes = TQZSet<TMathFunctionType, mftUnknown + 1>;

// A command's kind and the one integer whose meaning the kind decides.
struct TMathFunctionTypeInfo
{
    TMathFunctionType FuncType = mftUnknown;
    qint32 OrdIndex = -1;

    void SetValue(TMathFunctionType AFuncType, qint32 AOrdIndex)
    {
        FuncType = AFuncType;
        OrdIndex = AOrdIndex;
    }
};

// A command registered under its own name.
struct TMathFunctionRecord
{
    const char* Name;
    TMathFunctionType FuncType;
    qint32 OrdIndex;
};

// A built-in macro: "#1" to "#6" in Definition stand for its arguments.
struct TMacroRecord
{
    const char* Name;
    int NumberOfParameters;
    const char* Definition;
};

// A command the parser skips with its arguments.
struct TIgnoredFunction
{
    const char* Name;
    bool HaveOptions;
    int NumberOfParameters;
};

// The names registered directly, before the name tables are added.
std::span<const TMathFunctionRecord> DirectMathFunctionTable();
std::span<const TMacroRecord> MacroTable();
std::span<const TIgnoredFunction> IgnoredFunctionTable();

// The kind and ordinal of a command name (without backslash), compared exactly;
// mftUnknown and -1 for any other name.
TMathFunctionType FindMathFunction(const QString& AName, qint32& AOrdIndex);
// How many names the registry holds.
int MathFunctionCount();
// The member's own name, "mftEntity".
QString MathFunctionTypeName(TMathFunctionType AType);

int GetMacroParamCount(int ARow);
QString GetMacroDefinition(int ARow);
// False and 0 outside the table.
void GetIgnoredFunctionInfo(int ARow, bool& AHaveOptions, int& ANumberOfParameters);
