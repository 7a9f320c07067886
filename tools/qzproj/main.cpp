#include "tools/qzproj/Command.h"

#include <QCoreApplication>

// A command-line driver over the project model, for checks from the shell.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return RunCommandDriver(QStringLiteral("qzproj"), {StyleCommands(), ProjectCommands()},
                            QCoreApplication::arguments().mid(1));
}
