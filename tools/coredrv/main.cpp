#include "tools/coredrv/Command.h"

#include "core/delphi/Exceptions.h"

#include <QCoreApplication>
#include <vector>

// A command-line driver over the core utilities, for checks from the shell.
namespace {

std::vector<Command> AllCommands()
{
    std::vector<Command> commands;
    for (auto group : {FileCommands(), TextCommands(), RegistryCommands(), JsonCommands(), BusCommands()})
        commands.insert(commands.end(), group.begin(), group.end());
    return commands;
}

int Usage(const std::vector<Command>& commands, QTextStream& err)
{
    err << "usage: coredrv <command> [arguments]\n";
    for (const Command& command : commands)
        err << "  " << command.name << ' ' << command.synopsis << '\n';
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const std::vector<Command> commands = AllCommands();

    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty())
        return Usage(commands, err);
    const QString name = arguments.takeFirst();
    for (const Command& command : commands) {
        if (name != QLatin1String(command.name))
            continue;
        if (arguments.size() < command.argumentCount)
            return Usage(commands, err);
        try {
            return command.run(arguments, out);
        } catch (const EQZException& e) {
            err << "coredrv: " << e.Message() << '\n';
            return 1;
        }
    }
    return Usage(commands, err);
}
