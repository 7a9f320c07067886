#include "tools/qzproj/Command.h"

#include "core/delphi/Exceptions.h"

#include <QCoreApplication>
#include <vector>

// A command-line driver over the project model, for checks from the shell.
namespace {

std::vector<Command> AllCommands()
{
    std::vector<Command> commands;
    for (auto group : {StyleCommands()})
        commands.insert(commands.end(), group.begin(), group.end());
    return commands;
}

int Usage(const std::vector<Command>& commands, QTextStream& err)
{
    err << "usage: qzproj <command> [arguments]\n";
    for (const Command& command : commands)
        err << "  " << command.name << ' ' << command.synopsis << '\n';
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const std::vector<Command> commands = AllCommands();

    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty())
        return Usage(commands, err);
    const QString name = arguments.takeFirst();
    for (const Command& command : commands) {
        if (name != QLatin1String(command.name))
            continue;
        if (arguments.size() < command.minArguments || arguments.size() > command.maxArguments)
            return Usage(commands, err);
        try {
            return command.run(arguments, err);
        } catch (const EQZException& e) {
            err << "qzproj: " << e.Message() << '\n';
            return 1;
        }
    }
    return Usage(commands, err);
}
