// rvdemo [FILE] [--screenshot PNG]: shows a document stream, or a built-in sample,
// in the rich-text editor. With --screenshot the window is drawn to a PNG once it
// shows (with a part of the text selected, or the sample's picture with its resize
// handles) and the program ends.
#include "DemoWindow.h"
#include "SampleDocument.h"

#include "richtext/model/RVData.h"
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
    const QCommandLineOption selectPicture(
        QStringLiteral("select-picture"),
        QStringLiteral("Selects the sample's picture, showing its resize handles."));
    parser.addOption(selectPicture);
    const QCommandLineOption typeBeforeWidget(
        QStringLiteral("type-before-widget"),
        QStringLiteral("Types text at the start of the sample widget's line."), QStringLiteral("text"));
    parser.addOption(typeBeforeWidget);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A document stream to open."));
    parser.process(app);

    RegisterSampleWidgets();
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

    rv::EditorControl& editor = window.Editor();
    if (files.isEmpty() && parser.isSet(typeBeforeWidget)) {
        rv::TCustomRVData& data = editor.RVData();
        for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo)
            if (data.GetItemStyle(itemNo) == rv::rvsComponent) {
                const int start = data.GetParaStartItem(itemNo);
                editor.SetSelectionBounds(start, 1, start, 1);
                editor.InsertText(parser.value(typeBeforeWidget));
                break;
            }
    }
    // A selection across styles shows how selected text is drawn.
    if (files.isEmpty() && parser.isSet(selectPicture)) {
        const int pictureNo = SamplePictureItemNo(editor.RVData());
        editor.SetSelectionBounds(pictureNo, 0, pictureNo, 1);
    } else if (files.isEmpty()) {
        editor.SetSelectionBounds(1, 15, 4, 7);
    }
    int result = 0;
    QTimer::singleShot(500, &window, [&] {
        if (!window.grab().save(parser.value(screenshot), "PNG"))
            result = 1;
        app.quit();
    });
    app.exec();
    return result;
}
