#pragma once

#include <QString>

// The workspace a client uses: the predefined name when there is one, else "QZ_" and the
// computer name, followed by "." and the post code when one is given.
QString TFSWorkspaceName(const QString& APredefinedName, const QString& AComputerName,
                         const QString& APostCode);
// The base name of the client's workspaces: the predefined name or "QZ_" and the computer name.
QString TFSWorkspaceBaseName(const QString& APredefinedName, const QString& AComputerName);
// The code that ties a workspace base name to one local folder: the case-insensitive text
// hash of both, as an unsigned decimal.
QString TFSUniqueWorkspaceCode(const QString& AWorkspaceBaseName, const QString& ALocalPath);
