/*
 * Takes over one runner's OnLine, OnError and OnDone to keep the output lines, the last error and
 * the exit code, and forwards each event through Pass, with kind 0, 1 or 2, to the receivers in
 * order. OnFinished runs only after the receivers have seen the end.
 */
#include "vcs/QZConsoleHelper.h"

#include "vcs/GUI2Console.h"

TQZConsoleHelper::TQZConsoleHelper(TGUI2Console& AConsole, TQZVersionControlConsoleProcEvents AProcs)
    : FProcs(std::move(AProcs))
{
    AConsole.Events.OnLine = [this](TGUI2Console*, const QString& ALine) {
        FData.append(ALine);
        Pass(ALine, 0, 0);
    };
    AConsole.Events.OnError = [this](TGUI2Console*, const QString& AError) {
        FError = AError;
        Pass(AError, 0, 1);
    };
    AConsole.Events.OnDone = [this](TGUI2Console*, int AExitCode) {
        FExitCode = AExitCode;
        FDone = true;
        Pass(QString(), AExitCode, 2);
        if (OnFinished)
            OnFinished();
    };
}

void TQZConsoleHelper::Pass(const QString& AText, int AExitCode, int AKind)
{
    for (const TQZVersionControlConsoleProcEvent& proc : FProcs)
        if (proc)
            proc(AText, AExitCode, AKind);
}
