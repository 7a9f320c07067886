/*
 * Sets up what the project commands rely on: the XML store registration, version control services,
 * the built-in templates and the repository services. It then runs the qzproj command driver over
 * the four command tables with the arguments after the program name. The repository services are
 * stopped before the driver's result is returned.
 */
#include "tools/qzproj/Command.h"

#include "formats/TFileContainer.h"
#include "project/store/QZRepositoryStores.h"
#include "project/store/QZXmlDAL.h"
#include "shell/builtin/BuiltInFiles.h"
#include "vcs/QZVersionControlInstall.h"

#include <QCoreApplication>

// A command-line driver over the project model, for checks from the shell.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TQZXmlDAL::Register();
    InstallVersionControlServices();
    TFileContainer templates;
    LoadBuiltInContainer(templates, QStringLiteral("templates"));
    InstallContainerTemplates(templates);
    StartRepositoryServices();
    const int result =
        RunCommandDriver(QStringLiteral("qzproj"),
                         {StyleCommands(), ProjectCommands(), RepositoryCommands(), DataInfoCommands()},
                         QCoreApplication::arguments().mid(1));
    // Stopped only after the driver returns, so every command runs while the repository services
    // are started.
    StopRepositoryServices();
    return result;
}
