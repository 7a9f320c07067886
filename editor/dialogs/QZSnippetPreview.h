#pragma once

#include <QImage>
#include <QString>

class QWidget;
class TQZDataAbstractionLayer;

// The largest snippet file that is read for a preview.
constexpr qint64 MaxSnippetPreviewFileSize = 32 * 1024 * 1024;

// The preview page of a project's topic; a null image when it cannot be read.
QImage RenderSnippetTopicPreview(TQZDataAbstractionLayer& ADAL, const QString& ATopicID);
// The preview page of a snippet file: only an existing ".xml" file up to
// MaxSnippetPreviewFileSize is read; a null image otherwise.
QImage RenderSnippetFilePreview(TQZDataAbstractionLayer* ADAL, const QString& AFileName);

// A modal window with the picture inside 5-pixel margins, centred on the screen; Escape
// closes it. AFitScreen scales a window taller than the screen down to fit.
void ShowSnippetPreviewWindow(QWidget* AParent, const QImage& APicture, const QString& ATitle,
                              bool AFitScreen);
