// memodrv: the memo's and the HTML editor's pieces from the shell; for now the HTML mini
// parser's items of a file.
#include "tools/memodrv/Command.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return RunCommandDriver(QStringLiteral("memodrv"), {HtmlCommands()},
                            QCoreApplication::arguments().mid(1));
}
