// fmtdrv: the picture formats from the shell: QR codes, screenshot-editor images and
// pictures loaded by kind.
#include "tools/fmtdrv/Command.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    // Pictures are drawn without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunCommandDriver(QStringLiteral("fmtdrv"), {QRCommands(), IppCommands(), IppRenderCommands()},
                            QCoreApplication::arguments().mid(1));
}
