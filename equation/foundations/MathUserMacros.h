#pragma once

#include <QString>
#include <QStringList>

// A procedure that builds a user macro's replacement text from its arguments.
using TUserDefinedMacroProc = QString (*)(const QString& AOptional, const QStringList& AParams);

struct TUserDefinedMacro
{
    QString MacroName;
    bool HaveOptions = false;
    qint32 NumberOfParameters = 0;
    bool NeedProcessMacro = false;
    TUserDefinedMacroProc Proc = nullptr;
    QString Definition;
};

// The argument shape of the macro under AKey; false and 0 for a key without entry.
void GetUserMacroParams(qint32 AKey, bool& AHaveOptions, int& ANumberOfParameters);
// The procedure's result (used as it is), else the definition (to be parsed again,
// AMustParse true); empty and false for a key without entry.
void ExpandUserMacro(qint32 AKey, const QString& AOptional, const QStringList& AParams, QString& AText,
                     bool& AMustParse);

// The dictionary stays empty in the program; tests fill it to check the expansion.
void RegisterUserMacro(qint32 AKey, const TUserDefinedMacro& AMacro);
void ClearUserMacros();
