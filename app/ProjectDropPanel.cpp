/*
 * Accepts drags that carry URLs and, on a drop, emits the local file paths among them; other URLs
 * are left out, and the signal fires even when no paths remain, with an empty list.
 */
#include "app/ProjectDropPanel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

TProjectDropPanel::TProjectDropPanel(QWidget* AParent) : QWidget(AParent) {}

void TProjectDropPanel::dragEnterEvent(QDragEnterEvent* AEvent)
{
    if (AEvent->mimeData()->hasUrls())
        AEvent->acceptProposedAction();
}

void TProjectDropPanel::dropEvent(QDropEvent* AEvent)
{
    QStringList files;
    for (const QUrl& url : AEvent->mimeData()->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    AEvent->acceptProposedAction();
    Q_EMIT FilesDropped(files);
}
