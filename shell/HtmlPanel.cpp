#include "shell/HtmlPanel.h"

#include "core/QZStrUtils.h"
#include "shell/uDM.h"

#include <QMouseEvent>

HtmlPanel::HtmlPanel(QWidget* AParent) : QTextBrowser(AParent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
}

QVariant HtmlPanel::loadResource(int AType, const QUrl& AName)
{
    if (AType != QTextDocument::ImageResource || !DM)
        return QVariant();
    const QString name = AName.toString();
    // Only the exact name counts, not a file-name part of another path.
    const QByteArray wanted = UnicodeToAnsi(name);
    for (const QByteArray& stored : DM->HTMLImages.Filenames()) {
        if (stored == wanted)
            return DM->HTMLImages.GetFile(name).Memory();
    }
    return QVariant();
}

void HtmlPanel::mouseReleaseEvent(QMouseEvent* AEvent)
{
    // The href as written: a link such as "!url:https://…" is no address to resolve.
    const QString href =
        AEvent->button() == Qt::LeftButton ? anchorAt(AEvent->position().toPoint()) : QString();
    QTextBrowser::mouseReleaseEvent(AEvent);
    if (!href.isEmpty())
        Q_EMIT LinkClicked(href);
}
