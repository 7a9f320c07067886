/*
 * Keeps one process-wide dictionary of user macros keyed by an integer and answers lookups against
 * it: argument shape, expansion, registration and clearing.
 */
#include "equation/foundations/MathUserMacros.h"

#include <QHash>

namespace {

QHash<qint32, TUserDefinedMacro>& UserMacroDictionary()
{
    // A function-local static, built on the first call and shared by every function here.
    static QHash<qint32, TUserDefinedMacro> macros;
    return macros;
}

} // namespace

void GetUserMacroParams(qint32 AKey, bool& AHaveOptions, int& ANumberOfParameters)
{
    const auto found = UserMacroDictionary().constFind(AKey);
    const bool present = found != UserMacroDictionary().constEnd();
    AHaveOptions = present && found->HaveOptions;
    ANumberOfParameters = present ? found->NumberOfParameters : 0;
}

void ExpandUserMacro(qint32 AKey, const QString& AOptional, const QStringList& AParams, QString& AText,
                     bool& AMustParse)
{
    AText.clear();
    AMustParse = false;
    const auto found = UserMacroDictionary().constFind(AKey);
    if (found == UserMacroDictionary().constEnd())
        return;
    // A set Proc takes precedence over Definition, and its result is not marked for parsing.
    if (found->Proc) {
        AText = found->Proc(AOptional, AParams);
        return;
    }
    AText = found->Definition;
    AMustParse = true;
}

void RegisterUserMacro(qint32 AKey, const TUserDefinedMacro& AMacro)
{
    // An entry already under AKey is replaced.
    UserMacroDictionary().insert(AKey, AMacro);
}

void ClearUserMacros()
{
    UserMacroDictionary().clear();
}
