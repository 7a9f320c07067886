#include "tools/topicdrv/Command.h"

#include "topic/QZTopicStartup.h"

#include <QGuiApplication>

// A command-line driver over topic documents, for checks from the shell.
int main(int argc, char** argv)
{
    // Documents need fonts, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InitializeTopicUnit();
    return RunCommandDriver(QStringLiteral("topicdrv"),
                            {DocumentCommands(), ExportCommands(), LayoutCommands(), RenderCommands(),
                             StyleCommands(), SampleCommands(), TagCommands(), XmlCommands(),
                             ImportCommands()},
                            QCoreApplication::arguments().mid(1));
}
