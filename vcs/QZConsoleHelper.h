#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TGUI2Console;

// A receiver of an action's output: kind 0 a line, 1 an error message, 2 the end with the
// exit code (the text is then empty).
using TQZVersionControlConsoleProcEvent = std::function<void(const QString& AText, int AExitCode, int AKind)>;
using TQZVersionControlConsoleProcEvents = std::vector<TQZVersionControlConsoleProcEvent>;

// Collects what one action's runner reports and passes each event on to the receivers.
class TQZConsoleHelper
{
public:
    // Takes over the runner's OnLine, OnError and OnDone; the runner must not outlive it.
    TQZConsoleHelper(TGUI2Console& AConsole, TQZVersionControlConsoleProcEvents AProcs);

    int ExitCode() const { return FExitCode; }
    const QString& LastError() const { return FError; }
    const QStringList& Data() const { return FData; }
    // All output lines as one text.
    QString Content() const { return FData.join(u'\n'); }
    bool Done() const { return FDone; }
    // Called once the runner has reported its end.
    std::function<void()> OnFinished;

private:
    void Pass(const QString& AText, int AExitCode, int AKind);

    TQZVersionControlConsoleProcEvents FProcs;
    int FExitCode = 0;
    QString FError;
    QStringList FData;
    bool FDone = false;
};
