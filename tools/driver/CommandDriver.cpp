/*
 * Dispatches a driver's command line to one of its commands. The first argument picks a command by
 * exact name across all groups, and the count of the remaining arguments must fall within that
 * command's bounds. When nothing matches, the usage goes to standard error with code 2; an
 * EQZException escaping the command becomes a one-line message with code 1. TakeOption and
 * TakeRepeatedOption let commands strip flag-value pairs from their arguments before checking what
 * remains.
 */
#include "tools/driver/CommandDriver.h"

#include "core/delphi/Exceptions.h"

namespace {

int Usage(const QString& program, const std::vector<std::span<const Command>>& groups, QTextStream& err)
{
    err << "usage: " << program << " <command> [arguments]\n";
    for (const auto& group : groups) {
        for (const Command& command : group)
            err << "  " << command.name << ' ' << command.synopsis << '\n';
    }
    return 2;
}

// Groups are searched in order and the first exact match wins, so a name repeated in a later group
// is never reached.
const Command* FindCommand(const std::vector<std::span<const Command>>& groups, const QString& name)
{
    for (const auto& group : groups) {
        for (const Command& command : group) {
            if (name == QLatin1String(command.name))
                return &command;
        }
    }
    return nullptr;
}

} // namespace

int RunCommandDriver(const QString& program, const std::vector<std::span<const Command>>& groups,
                     QStringList arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (arguments.isEmpty())
        return Usage(program, groups, err);
    const Command* command = FindCommand(groups, arguments.takeFirst());
    if (!command || arguments.size() < command->minArguments || arguments.size() > command->maxArguments)
        return Usage(program, groups, err);
    try {
        return command->run(arguments, out, err);
    } catch (const EQZException& e) {
        // Flushing out first keeps any partial output of the command ahead of the error text.
        out.flush();
        err << program << ": " << e.Message() << '\n';
        return 1;
    }
}

QString TakeOption(QStringList& AArguments, const QString& AFlag)
{
    const int at = int(AArguments.indexOf(AFlag));
    // A flag given as the last argument has no value, so it is left in place and null comes back;
    // e.g. for [x, --out] the list stays two items long.
    if (at < 0 || at + 1 >= AArguments.size())
        return QString();
    const QString value = AArguments[at + 1];
    AArguments.remove(at, 2);
    return value;
}

QStringList TakeRepeatedOption(QStringList& AArguments, const QString& AFlag)
{
    QStringList values;
    for (QString value = TakeOption(AArguments, AFlag); !value.isNull();
         value = TakeOption(AArguments, AFlag))
        values << value;
    return values;
}
