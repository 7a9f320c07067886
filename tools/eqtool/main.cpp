// eqtool: looks up what the equation engine knows: commands, characters, entities,
// colours and error texts.
#include "tools/eqtool/Command.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunCommandDriver(QStringLiteral("eqtool"), {ErrorCommands(), TableCommands()},
                            QCoreApplication::arguments().mid(1));
}
