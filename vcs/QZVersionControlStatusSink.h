#pragma once

#include <QString>

// Where an action shows the output of its command file while it runs: the status window,
// or whatever stands in for it.
class IQZVersionControlStatusSink
{
public:
    virtual ~IQZVersionControlStatusSink() = default;

    virtual void ConsoleLine(const QString& ALine) = 0;
    virtual void ConsoleError(const QString& AError) = 0;
    virtual void ConsoleDone(int AExitCode) = 0;
    // The user asked to end the running command.
    virtual bool Cancelled() const = 0;
};
