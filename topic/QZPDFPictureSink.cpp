/*
 * Draws each PNG comment record into its rectangle on the device's active painter; other records
 * and payloads that fail to decode are ignored.
 */
#include "topic/QZPDFPictureSink.h"

#include "gfx/MetafileComments.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

void TQZPDFPictureSink::AddComment(int identifier, const QByteArray& data, const QRect& rect)
{
    if (identifier != QZMetafileCommentPNGData)
        return;
    QPaintEngine* engine = FDevice.paintEngine();
    QPainter* painter = engine ? engine->painter() : nullptr;
    QImage picture;
    // A broken payload draws nothing.
    if (!painter || !picture.loadFromData(data, "PNG"))
        return;
    // Save and restore keep the caller's painter state unchanged by the composition mode.
    painter->save();
    // Source-over lets the picture's alpha blend over what is already drawn.
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->drawImage(rect, picture);
    painter->restore();
}
