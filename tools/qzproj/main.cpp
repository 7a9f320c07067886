#include "tools/qzproj/Command.h"

#include "project/store/QZProjectTemplates.h"
#include "project/store/QZRepositoryStores.h"
#include "project/store/QZXmlDAL.h"

#include <QCoreApplication>

// A command-line driver over the project model, for checks from the shell.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TQZXmlDAL::Register();
    InstallProjectTemplates();
    StartRepositoryServices();
    const int result =
        RunCommandDriver(QStringLiteral("qzproj"), {StyleCommands(), ProjectCommands(), RepositoryCommands()},
                         QCoreApplication::arguments().mid(1));
    StopRepositoryServices();
    return result;
}
