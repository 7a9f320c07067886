#pragma once

#include <QStringList>
#include <QTextStream>
#include <span>
#include <vector>

// One sub-command of a command-line driver: its name, its argument synopsis, how
// many arguments it takes and the code that runs it. A command returns the exit code.
struct Command
{
    const char* name;
    const char* synopsis;
    int minArguments;
    int maxArguments;
    int (*run)(const QStringList& arguments, QTextStream& out, QTextStream& err);
};

// Removes "FLAG VALUE" from AArguments and gives the value; null when the flag is absent.
QString TakeOption(QStringList& AArguments, const QString& AFlag);
// Every value of a flag that may repeat, in order.
QStringList TakeRepeatedOption(QStringList& AArguments, const QString& AFlag);

// Runs the command that the first argument names. Unknown commands and wrong
// argument counts print the usage and give 2; an exception of ours gives 1.
int RunCommandDriver(const QString& program, const std::vector<std::span<const Command>>& groups,
                     QStringList arguments);
