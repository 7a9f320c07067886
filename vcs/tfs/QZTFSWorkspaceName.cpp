/*
 * Builds the client's workspace names from a predefined name or the computer name, and a
 * per-folder code from a case-insensitive hash.
 */
#include "vcs/tfs/QZTFSWorkspaceName.h"

#include "project/styles/TextHashCI.h"

QString TFSWorkspaceBaseName(const QString& APredefinedName, const QString& AComputerName)
{
    return APredefinedName.isEmpty() ? QStringLiteral("QZ_") + AComputerName : APredefinedName;
}

QString TFSWorkspaceName(const QString& APredefinedName, const QString& AComputerName,
                         const QString& APostCode)
{
    // A predefined name is returned unchanged, with no post code. Otherwise computer PC1 with post
    // code 7 gives QZ_PC1.7, and an empty post code gives QZ_PC1.
    if (!APredefinedName.isEmpty())
        return APredefinedName;
    QString result = TFSWorkspaceBaseName(APredefinedName, AComputerName);
    if (!APostCode.isEmpty())
        result += QLatin1Char('.') + APostCode;
    return result;
}

QString TFSUniqueWorkspaceCode(const QString& AWorkspaceBaseName, const QString& ALocalPath)
{
    // Paths that differ only in letter case give the same code.
    return QString::number(TextHashCI(QString(AWorkspaceBaseName + QLatin1Char('.') + ALocalPath)));
}
