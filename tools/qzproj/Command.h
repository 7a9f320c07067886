#pragma once

#include <QStringList>
#include <QTextStream>
#include <span>

// One sub-command of the driver: its name, its argument synopsis, how many
// arguments it takes and the code that runs it. A command returns the exit code.
struct Command
{
    const char* name;
    const char* synopsis;
    int minArguments;
    int maxArguments;
    int (*run)(const QStringList& arguments, QTextStream& err);
};

std::span<const Command> StyleCommands();
