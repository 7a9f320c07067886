// rvdemo [FILE] [--screenshot PNG]: shows a document stream, or a built-in sample,
// in the rich-text editor. With --screenshot the window is drawn to a PNG once it
// shows (with a part of the text selected) and the program ends.
#include "DemoWindow.h"

#include "richtext/view/EditorControl.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows and edits a rich-text document stream."));
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Draws the window to a PNG file and ends."),
                                        QStringLiteral("file"));
    parser.addOption(screenshot);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A document stream to open."));
    parser.process(app);

    DemoWindow window;
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        window.ShowSample();
    else if (!window.OpenFile(files.first()) && parser.isSet(screenshot))
        return 1;
    window.resize(760, 620);
    window.show();
    window.activateWindow();
    window.Editor().setFocus();
    if (!parser.isSet(screenshot))
        return app.exec();

    // A selection across styles shows how selected text is drawn.
    rv::EditorControl& editor = window.Editor();
    if (files.isEmpty())
        editor.SetSelectionBounds(1, 15, 4, 7);
    int result = 0;
    QTimer::singleShot(500, &window, [&] {
        if (!window.grab().save(parser.value(screenshot), "PNG"))
            result = 1;
        app.quit();
    });
    app.exec();
    return result;
}
