/*
 * Shows a topic file in a TQZRichView. OpenTopic reads the file and hooks the document's picture
 * requests and link checks to a picture folder for the file's directory. It then parses the XML
 * into the view's document and reports the outcome in the status bar.
 */
#include "TopicWindow.h"

#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"
#include "topic/QZPictureFolder.h"
#include "topic/QZXML.h"
#include "topic/view/QZRichView.h"

#include <QFileInfo>
#include <QStatusBar>

TopicWindow::TopicWindow(QWidget* parent) : QMainWindow(parent), FView(new TQZRichView(this))
{
    setWindowTitle(QStringLiteral("Topic demo"));
    setCentralWidget(FView);
}

TopicWindow::~TopicWindow() = default;

bool TopicWindow::OpenTopic(const QString& fileName, TQZEditorDisplayMode mode)
{
    const std::optional<QByteArray> bytes = platform::fs::readFile(fileName);
    if (!bytes) {
        statusBar()->showMessage(QStringLiteral("Cannot read %1").arg(fileName));
        return false;
    }
    // Each open replaces the previous folder. The document's callbacks come from this folder, so
    // it is kept as a member.
    FPictures = std::make_unique<TQZPictureFolder>(QFileInfo(fileName).absolutePath());
    TQZTopicDocument& document = FView->Document();
    document.DisplayMode = mode;
    document.OnLinkPictureRequest = FPictures->Request();
    document.OnVerifyLink = FPictures->VerifyRequest();
    QStringList errors;
    TQZXML converter;
    converter.OnRaiseReadError = [&errors](QObject*, const QString& message) {
        errors << message;
    };
    TQZXmlTopicRecord record;
    record.TEXT = &document;
    delphi::TMemoryStream stream;
    stream.WriteBuffer(*bytes);
    // Writing leaves the position at the end, so the stream is rewound before reading.
    stream.SetPosition(0);
    const bool read = converter.ReadTopic(&stream, QString(), record);
    document.VerifyLinks();
    FView->Loaded();
    setWindowTitle(record.Title);
    statusBar()->showMessage(read ? fileName : errors.join(QStringLiteral("; ")));
    return read;
}
