#pragma once

#include <QStringList>
#include <QWidget>

// A column of the start page that takes project files dropped from the file manager.
class TProjectDropPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TProjectDropPanel(QWidget* AParent = nullptr);

Q_SIGNALS:
    // The local files dropped, in the order of the drop.
    void FilesDropped(const QStringList& AFiles);

protected:
    void dragEnterEvent(QDragEnterEvent* AEvent) override;
    void dropEvent(QDropEvent* AEvent) override;
};
