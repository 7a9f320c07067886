/*
 * Turns a snippet, either a project topic or an XML file on disk, into a preview image, and shows
 * such an image in a modal window. Both render functions get the snippet's bytes and pass them to
 * RenderTopicBytes, which draws the topic into a picture and copies it onto a white image. A
 * failure at any step yields a null image. ShowSnippetPreviewWindow does nothing for a null image,
 * so the result of either render can be passed to it directly.
 */
#include "editor/dialogs/QZSnippetPreview.h"

#include "core/QZFileInterfaces.h"
#include "core/QZStrUtils.h"
#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "shell/QZRichPreview.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QScreen>
#include <QVBoxLayout>
#include <optional>

namespace {

// Draws into a QPicture first, so its bounding rect gives the drawn area before any pixel buffer
// is made. A topic that draws nothing yields a null image.
QImage RenderTopicBytes(TQZDataAbstractionLayer* ADAL, const QByteArray& ABytes)
{
    // A snippet that cannot be read or drawn shows no preview; the dialogs say nothing.
    try {
        delphi::TMemoryStream stream(ABytes);
        QPicture picture;
        RenderTopicPreviewPicture(ADAL, stream, picture);
        const QRect bounds = picture.boundingRect();
        if (bounds.isEmpty())
            return QImage();
        QImage image(bounds.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Shifting by the negative top-left puts the drawing's corner at the image origin. For
        // example, bounds starting at (10, 20) move the drawing by (-10, -20).
        painter.drawPicture(-bounds.topLeft(), picture);
        return image;
    } catch (const std::exception&) {
        return QImage();
    }
}

} // namespace

QImage RenderSnippetTopicPreview(TQZDataAbstractionLayer& ADAL, const QString& ATopicID)
{
    try {
        IQZFile* file = ADAL.Project().GetTopicFile(ATopicID);
        std::unique_ptr<delphi::TStream> stream;
        if (!file || !file->GetFileExists() || file->GetDataStream(stream, qzrmVirtualized) != qzrcOk ||
            !stream)
            return QImage();
        // Rewinds before ReadAll so the whole stream is read, from whatever position GetDataStream
        // left it at.
        stream->SetPosition(0);
        return RenderTopicBytes(&ADAL, stream->ReadAll());
    } catch (const std::exception&) {
        return QImage();
    }
}

QImage RenderSnippetFilePreview(TQZDataAbstractionLayer* ADAL, const QString& AFileName)
{
    if (ExtractFileExtEx(AFileName).compare(u".xml", Qt::CaseInsensitive) != 0 ||
        !platform::fs::isFile(AFileName))
        return QImage();
    // The size is checked before reading, so a file over MaxSnippetPreviewFileSize is never loaded
    // into memory. A size that cannot be read also gives no preview.
    const std::optional<qint64> size = platform::fs::fileSize(AFileName);
    if (!size || *size > MaxSnippetPreviewFileSize)
        return QImage();
    const std::optional<QByteArray> bytes = platform::fs::readFile(AFileName);
    return bytes ? RenderTopicBytes(ADAL, *bytes) : QImage();
}

void ShowSnippetPreviewWindow(QWidget* AParent, const QImage& APicture, const QString& ATitle,
                              bool AFitScreen)
{
    if (APicture.isNull())
        return;
    QDialog window(AParent);
    window.setWindowTitle(ATitle);
    window.setObjectName(QStringLiteral("SnippetPreviewWindow"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(5, 5, 5, 5);
    auto* picture = new QLabel(&window);
    picture->setScaledContents(true);
    picture->setPixmap(QPixmap::fromImage(APicture));
    layout->addWidget(picture);
    // Adds the two 5-pixel margins on each axis.
    QSize size = APicture.size() + QSize(10, 10);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Example: an 800 x 1200 image gives a window of 810 x 1210. With 1000 pixels of available
    // height, it is scaled to a height of 950 and a width of about 636, keeping its ratio. The
    // label scales its contents, so the picture shrinks with the window.
    if (AFitScreen && size.height() > available.height() - 50)
        size = size.scaled(size.width(), available.height() - 50, Qt::KeepAspectRatio);
    window.resize(size);
    window.move(available.center() - QPoint(size.width() / 2, size.height() / 2));
    window.exec();
}
