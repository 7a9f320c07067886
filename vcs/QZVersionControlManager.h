#pragma once

#include "project/store/QZVersionControlTools.h"
#include "vcs/QZConsoleHelper.h"
#include "vcs/QZVersionControlCommand.h"

#include <QStringList>
#include <vector>

class IQZVersionControlStatusSink;

// The outside tools registered from the user settings, each run as command file through a
// console runner. Everything here runs on the main thread; an action blocks its caller while
// the application goes on processing events.
class TQZVersionControlManager : public IQZVersionControlToolManager
{
public:
    static constexpr int DefaultActionTimeoutMs = 60000;

    // The one manager of the program.
    static TQZVersionControlManager& Instance();

    // Codes compare without letter case; a replaced tool keeps its place in the order.
    void AddExternalVersionControl(const QString& ACode, const QString& ADisplayName,
                                   const QString& ACommandFile, const QString& AExeName,
                                   const QString& AMergeTool, const QString& AHomeDirectory,
                                   TQZVersionControlIsPathVersionizedProc ATestProc) override;
    void RemoveExternalVersionControl(const QString& ACode) override;
    TQZErrorHandler ExecuteAction(const QString& ACode, const QString& APath,
                                  TQZVersionControlActionKind AKind) override;
    // With a window the action runs until it ends or is cancelled there; without one it is
    // stopped after the action time-out. AData receives every output line.
    TQZErrorHandler ExecuteAction(const QString& ACode, const QString& APath,
                                  TQZVersionControlActionKind AKind,
                                  const TQZVersionControlConsoleProcEvent& AConsoleProc, QStringList* AData,
                                  IQZVersionControlStatusSink* AStatusForm);

    QString DisplayNameFromCode(const QString& ACode) const;
    // "<program folder>/Tools/VCS_COMMANDS_<code>.CMD".
    QString DefaultCommandFile(const QString& ACode) const;
    bool AnyToolInstalled() const { return !FTools.empty(); }
    // Tries the tool of ACode alone when it has a test, else every tool with a test in the
    // order of registration; sets ACode to the tool found.
    bool IsPathVersionized(const QString& APath, QString& ACode) const;
    // The registered codes in the order of registration.
    QStringList Codes() const;

    // The folder that holds "Tools"; the program's own unless set.
    void SetProgramDirectory(const QString& AFolder) { FProgramDirectory = AFolder; }
    QString ProgramDirectory() const;
    void SetActionTimeout(int AMilliseconds) { FActionTimeoutMs = AMilliseconds; }

private:
    const TQZVersionControlToolItem* FindTool(const QString& ACode) const;

    std::vector<TQZVersionControlToolItem> FTools;
    QString FProgramDirectory;
    int FActionTimeoutMs = DefaultActionTimeoutMs;
    bool FBusy = false;
};
