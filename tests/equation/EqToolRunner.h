#pragma once

// Runs the eqtool that the suite was built with (EQTOOL) and collects what it printed.

#include <QProcess>
#include <QString>
#include <QStringList>

struct EqToolRun
{
    int ExitCode = -1;
    QString Out;
    QString Err;
};

inline EqToolRun RunEqToolProcess(const QStringList& AArguments)
{
    QProcess process;
    process.start(QStringLiteral(EQTOOL), AArguments);
    EqToolRun run;
    if (!process.waitForFinished(30000))
        return run;
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The standard output of a run that succeeded, else "<failed>".
inline QString RunEqTool(const QStringList& AArguments)
{
    const EqToolRun run = RunEqToolProcess(AArguments);
    return run.ExitCode == 0 ? run.Out : QStringLiteral("<failed>");
}
