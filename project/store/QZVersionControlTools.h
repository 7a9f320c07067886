#pragma once

#include "core/QZErrorHandler.h"

#include <QString>
#include <functional>

// Outside version-control tools: command files that run an action of a tool (Subversion,
// Git or the user's own) on a folder. The user settings register the configured tools; the
// version-control subsystem keeps and runs them and installs its manager at start-up.

enum TQZVersionControlActionKind
{
    qzvakGet,
    qzvakSync,
    qzvakCheckout,
    qzvakCheckin,
    qzvakStatus
};

// Tells whether a folder is under the tool.
using TQZVersionControlIsPathVersionizedProc = std::function<bool(const QString& APath)>;

class IQZVersionControlToolManager
{
public:
    virtual ~IQZVersionControlToolManager() = default;

    // Adds the tool of that code or replaces it.
    virtual void AddExternalVersionControl(const QString& ACode, const QString& ADisplayName,
                                           const QString& ACommandFile, const QString& AExeName,
                                           const QString& AMergeTool, const QString& AHomeDirectory,
                                           TQZVersionControlIsPathVersionizedProc ATestProc) = 0;
    // An empty code removes every tool.
    virtual void RemoveExternalVersionControl(const QString& ACode) = 0;
    // Runs one action of a tool in the folder; the record holds the outcome.
    virtual TQZErrorHandler ExecuteAction(const QString& ACode, const QString& APath,
                                          TQZVersionControlActionKind AKind) = 0;
};

// The installed manager, or null while none is; the installer keeps it alive.
IQZVersionControlToolManager* VersionControlToolManager();
void SetVersionControlToolManager(IQZVersionControlToolManager* AManager);
