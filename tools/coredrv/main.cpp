#include "tools/coredrv/Command.h"

#include <QCoreApplication>

// A command-line driver over the core utilities, for checks from the shell.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return RunCommandDriver(QStringLiteral("coredrv"),
                            {FileCommands(), TextCommands(), RegistryCommands(), JsonCommands(),
                             BusCommands(), CoderCommands(), CipherCommands(), VersionCommands(),
                             SecretCommands(), InstanceCommands()},
                            QCoreApplication::arguments().mid(1));
}
