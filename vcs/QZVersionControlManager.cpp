/*
 * Keeps the registered outside version-control tools and runs one action at a time. ExecuteAction
 * finds the tool by code and builds its command line. It then starts the command in a
 * TGUI2Console, whose output a TQZConsoleHelper passes to the callbacks, and waits in short nested
 * event loops until the process ends, the status window cancels or the time-out passes. FBusy is
 * set for the whole wait and refuses any action started from events processed meanwhile.
 */
#include "vcs/QZVersionControlManager.h"

#include "vcs/GUI2Console.h"
#include "vcs/QZVersionControlStatusSink.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

// Each wait step lasts at most this long, so the cancel check and the time-out are tested about
// every 50 ms.
constexpr int kManagerPollMs = 50;

// Sets the flag for its lifetime and clears it on leaving, also on an early return or an
// exception.
struct ToolBusyScope
{
    bool& busy;
    explicit ToolBusyScope(bool& ABusy) : busy(ABusy) { busy = true; }
    ~ToolBusyScope() { busy = false; }
};

} // namespace

TQZVersionControlManager& TQZVersionControlManager::Instance()
{
    static TQZVersionControlManager manager;
    return manager;
}

const TQZVersionControlToolItem* TQZVersionControlManager::FindTool(const QString& ACode) const
{
    for (const TQZVersionControlToolItem& tool : FTools)
        if (tool.Code.compare(ACode, Qt::CaseInsensitive) == 0)
            return &tool;
    return nullptr;
}

void TQZVersionControlManager::AddExternalVersionControl(const QString& ACode, const QString& ADisplayName,
                                                         const QString& ACommandFile, const QString& AExeName,
                                                         const QString& AMergeTool,
                                                         const QString& AHomeDirectory,
                                                         TQZVersionControlIsPathVersionizedProc ATestProc)
{
    TQZVersionControlToolItem item{ACode,      ADisplayName,   ACommandFile,        AExeName,
                                   AMergeTool, AHomeDirectory, std::move(ATestProc)};
    if (item.CommandFile.isEmpty())
        item.CommandFile = DefaultCommandFile(ACode);
    for (TQZVersionControlToolItem& tool : FTools) {
        if (tool.Code.compare(ACode, Qt::CaseInsensitive) == 0) {
            // Re-adding "svn" after "SVN" replaces the item in place, and the new spelling of the
            // code replaces the old one.
            tool = std::move(item);
            return;
        }
    }
    FTools.push_back(std::move(item));
}

void TQZVersionControlManager::RemoveExternalVersionControl(const QString& ACode)
{
    // An empty code removes every tool.
    if (ACode.isEmpty()) {
        FTools.clear();
        return;
    }
    std::erase_if(FTools, [&](const TQZVersionControlToolItem& ATool) {
        return ATool.Code.compare(ACode, Qt::CaseInsensitive) == 0;
    });
}

QString TQZVersionControlManager::DisplayNameFromCode(const QString& ACode) const
{
    const TQZVersionControlToolItem* tool = FindTool(ACode);
    return tool ? tool->DisplayName : QString();
}

QString TQZVersionControlManager::ProgramDirectory() const
{
    return FProgramDirectory.isEmpty() ? QCoreApplication::applicationDirPath() : FProgramDirectory;
}

QString TQZVersionControlManager::DefaultCommandFile(const QString& ACode) const
{
    return QDir(ProgramDirectory()).absoluteFilePath(QStringLiteral("Tools/VCS_COMMANDS_%1.CMD").arg(ACode));
}

bool TQZVersionControlManager::IsPathVersionized(const QString& APath, QString& ACode) const
{
    // A known code whose tool has no test falls through to trying every tool, which may then set
    // ACode to a different tool.
    if (!ACode.isEmpty())
        if (const TQZVersionControlToolItem* tool = FindTool(ACode); tool && tool->TestProc)
            return tool->TestProc(APath);
    // A test may run an action, which may process events that change the list: walk a copy.
    const std::vector<TQZVersionControlToolItem> tools = FTools;
    for (const TQZVersionControlToolItem& tool : tools) {
        if (tool.TestProc && tool.TestProc(APath)) {
            ACode = tool.Code;
            return true;
        }
    }
    return false;
}

QStringList TQZVersionControlManager::Codes() const
{
    QStringList codes;
    for (const TQZVersionControlToolItem& tool : FTools)
        codes.append(tool.Code);
    return codes;
}

TQZErrorHandler TQZVersionControlManager::ExecuteAction(const QString& ACode, const QString& APath,
                                                        TQZVersionControlActionKind AKind)
{
    return ExecuteAction(ACode, APath, AKind, nullptr, nullptr, nullptr);
}

TQZErrorHandler TQZVersionControlManager::ExecuteAction(const QString& ACode, const QString& APath,
                                                        TQZVersionControlActionKind AKind,
                                                        const TQZVersionControlConsoleProcEvent& AConsoleProc,
                                                        QStringList* AData,
                                                        IQZVersionControlStatusSink* AStatusForm)
{
    TQZErrorHandler result;
    result.Clear();
    const TQZVersionControlToolItem* found = FindTool(ACode);
    if (!found) {
        result.False(QStringLiteral("The External Version Control Tool \"%s\" is not registered"), {ACode},
                     -1);
        return result;
    }
    // The wait below processes events; an action asked for meanwhile must not start a second
    // wait inside the first.
    if (FBusy) {
        result.False(QStringLiteral("The External Version Control Tool \"%s\" cannot start while "
                                    "another command runs"),
                     {found->Code}, -1);
        return result;
    }
    const ToolBusyScope busy(FBusy);
    // Copied, so that events processed during the wait, which may change FTools, cannot leave the
    // tool in use dangling.
    const TQZVersionControlToolItem tool = *found;

    TQZVersionControlConsoleProcEvents procs;
    if (AStatusForm) {
        procs.push_back([AStatusForm](const QString& AText, int AExitCode, int AKind) {
            // Kind 0 is an output line, 1 an error line, and anything else the end with its exit
            // code.
            if (AKind == 0)
                AStatusForm->ConsoleLine(AText);
            else if (AKind == 1)
                AStatusForm->ConsoleError(AText);
            else
                AStatusForm->ConsoleDone(AExitCode);
        });
    }
    procs.push_back(AConsoleProc);

    const TQZVersionControlCommandLine command = BuildVersionControlCommand(tool, APath, AKind);
    QEventLoop* waitingLoop = nullptr;
    bool timedOut = false;
    TGUI2Console console;
    TQZConsoleHelper helper(console, std::move(procs));
    // Quits the nested loop as soon as the process finishes, instead of waiting for the poll
    // timer.
    helper.OnFinished = [&waitingLoop] {
        if (waitingLoop)
            waitingLoop->quit();
    };
    if (AStatusForm) {
        AStatusForm->ConsoleLine(command.Shown);
        AStatusForm->ConsoleLine(QString());
    }
    console.Properties.Application = command.Program;
    console.Properties.Arguments = command.Arguments;
    // The action runs in the given path, with its trailing delimiter removed just like the path
    // argument.
    console.Properties.HomeDirectory = StripTrailingDelimiter(APath);
    console.Start();

    QElapsedTimer elapsed;
    elapsed.start();
    while (console.IsActive() && !(AStatusForm && AStatusForm->Cancelled())) {
        // Only runs without a status window have a time-out; with one, only the end of the process
        // or a cancel stops the wait.
        if (!AStatusForm && elapsed.elapsed() >= FActionTimeoutMs) {
            timedOut = true;
            break;
        }
        QEventLoop loop;
        waitingLoop = &loop;
        QTimer::singleShot(kManagerPollMs, &loop, &QEventLoop::quit);
        // A quit sent before exec would be lost, so a finished helper skips the step rather than
        // sitting out a full poll.
        if (!helper.Done())
            loop.exec();
        waitingLoop = nullptr;
    }
    // Called on every path, including a cancel or a time-out that leaves the process still
    // running.
    console.Stop();

    // A cancel takes precedence over a time-out and over the tool's own error, and it reports exit
    // code 0.
    if (AStatusForm && AStatusForm->Cancelled())
        result.False(QStringLiteral("Aborted by user."), 0);
    else if (timedOut)
        result.False(
            QStringLiteral("The External Version Control Tool \"%s\" did not finish within %d seconds"),
            {tool.Code, (FActionTimeoutMs + 999) / 1000}, -1);
    else if (!helper.LastError().isEmpty() || helper.ExitCode() != 0)
        result.False(helper.LastError(), helper.ExitCode());
    // The output lines come back even when the action failed, timed out or was cancelled.
    if (AData)
        *AData = helper.Data();
    return result;
}
