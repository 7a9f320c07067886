// fmtdrv: the picture formats from the shell: QR codes, screenshot-editor images and
// pictures loaded by kind; zip archives, the spelling and hyphenation dictionaries of
// ".oxt" archives, compiled help files, and file containers with the built-in ones.
#include "tools/fmtdrv/Command.h"

#include "topic/QZTopicStartup.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    // Pictures are drawn without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Vistrel packages load through the topic documents' package reader.
    InitializeTopicUnit();
    return RunCommandDriver(QStringLiteral("fmtdrv"),
                            {QRCommands(), LoadCommands(), IppCommands(), DictionaryCommands(), ChmCommands(),
                             ContainerCommands(), IppRenderCommands()},
                            QCoreApplication::arguments().mid(1));
}
