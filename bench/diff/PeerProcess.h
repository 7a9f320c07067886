#pragma once

#include "platform/process/ChildProcess.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <unistd.h>

// Runs a peer tool to its end, its output read and dropped as a caller would read it.
inline void RunPeer(const QString& AProgram, const QStringList& AArguments)
{
    platform::process::ChildProcess child;
    child.start(AProgram, AArguments);
    child.closeInput();
    char buffer[65536];
    while (::read(child.outputFd(), buffer, sizeof buffer) > 0) {
    }
    benchmark::DoNotOptimize(child.waitForExit(-1));
}
