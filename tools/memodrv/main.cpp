// memodrv: the memo's and the HTML editor's pieces from the shell: the HTML mini parser's
// items of a file and the syntax ranges of a script.
#include "tools/memodrv/Command.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    return RunCommandDriver(QStringLiteral("memodrv"), {HtmlCommands(), TokenCommands()},
                            QCoreApplication::arguments().mid(1));
}
