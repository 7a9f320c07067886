#pragma once

#include <QStringList>
#include <QTextStream>
#include <span>

// One sub-command of the driver: its name, its argument synopsis and the code
// that runs it. A command returns the process exit code.
struct Command
{
    const char* name;
    const char* synopsis;
    int argumentCount;
    int (*run)(const QStringList& arguments, QTextStream& out);
};

std::span<const Command> FileCommands();
std::span<const Command> TextCommands();
std::span<const Command> RegistryCommands();
std::span<const Command> JsonCommands();
std::span<const Command> BusCommands();
