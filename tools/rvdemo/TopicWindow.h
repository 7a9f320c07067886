#pragma once

#include "topic/QZObjectTypes.h"

#include <QMainWindow>
#include <memory>

class TQZPictureFolder;
class TQZRichView;

// A window around one topic control showing a topic file with its pictures, which lie
// beside the file, in a display mode.
class TopicWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit TopicWindow(QWidget* parent = nullptr);
    ~TopicWindow() override;

    TQZRichView& View() { return *FView; }
    // False (with a message in the status bar) when the file is missing or has read errors.
    bool OpenTopic(const QString& fileName, TQZEditorDisplayMode mode);

private:
    TQZRichView* FView;
    std::unique_ptr<TQZPictureFolder> FPictures;
};
