// vcsdrv: version control from the shell: console processes, outside tools, the folder
// watch, the Dropbox probe, source-code-control providers and (with --svn) Subversion.
#include "tools/vcsdrv/Command.h"
#include "vcs/QZSvnSupport.h"

#include <QApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    // Subversion stays off unless asked for, as in the program.
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("--svn")) {
        arguments.removeFirst();
        SvnSupportSwitch() = true;
    }
    return RunCommandDriver(
        QStringLiteral("vcsdrv"),
        {ToolCommands(), WatchCommands(), SccCommands(), DiffCommands(), SvnCommands(), TfsCommands()},
        arguments);
}
