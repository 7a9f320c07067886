// vcsdrv: version control from the shell: console processes, outside tools, the folder
// watch, the Dropbox probe and source-code-control providers.
#include "tools/vcsdrv/Command.h"

#include <QApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunCommandDriver(QStringLiteral("vcsdrv"),
                            {ToolCommands(), WatchCommands(), SccCommands(), DiffCommands()},
                            QCoreApplication::arguments().mid(1));
}
