// memodrv: the memo's and the HTML editor's pieces from the shell: the HTML mini parser's
// items of a file, the syntax ranges of a script, keys typed into a memo and an editor window.
#include "tools/memodrv/Command.h"

#include <QApplication>
#include <cstring>

int main(int argc, char** argv)
{
    // Only "edit" opens a real window; the other commands, typing included, need no screen.
    if (!(argc > 1 && std::strcmp(argv[1], "edit") == 0) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunCommandDriver(QStringLiteral("memodrv"), {HtmlCommands(), TokenCommands(), TypeCommands()},
                            QCoreApplication::arguments().mid(1));
}
