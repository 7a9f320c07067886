/*
 * Holds a picture as premultiplied ARGB and draws it with a painter. Every load path converts to
 * that format. Loading from a resource or an object stream feeds bytes to LoadFromData, which
 * keeps the old image when the bytes are no picture.
 */
#include "gfx/TQZGDIPPicture.h"

#include "core/delphi/Stream.h"
#include "gfx/RCData.h"

#include <QPainter>

namespace {

constexpr int kLongestClassName = 64;

} // namespace

TQZGDIPPicture::TQZGDIPPicture(QImage image)
    : FImage(image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32_Premultiplied))
{}

void TQZGDIPPicture::Draw(QPainter& ACanvas, const QRect& Rect) const
{
    if (Empty())
        return;
    // save and restore keep the opacity and the smoothing hint from leaking into the caller's
    // painter.
    ACanvas.save();
    ACanvas.setOpacity(1.0);
    ACanvas.setRenderHint(QPainter::SmoothPixmapTransform);
    ACanvas.drawImage(Rect, FImage);
    ACanvas.restore();
}

void TQZGDIPPicture::DrawPart(QPainter& ACanvas, int X, int Y, const QRect& ASource) const
{
    if (Empty())
        return;
    // Unlike Draw, this uses the painter's current opacity and hints as they are.
    ACanvas.drawImage(QPoint(X, Y), FImage, ASource);
}

bool TQZGDIPPicture::LoadFromData(const QByteArray& AData)
{
    QImage image;
    if (!image.loadFromData(AData))
        return false;
    FImage = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return true;
}

void TQZGDIPPicture::LoadFromResourceName(const QString& ResName)
{
    const QByteArray data = RCDataResource(ResName);
    if (!data.isEmpty())
        LoadFromData(data);
}

void TQZGDIPPicture::LoadFromObjectStream(delphi::TStream* Stream)
{
    if (!Stream)
        return;
    // Remembered so that a first byte too large to be a class-name length can be read again as
    // picture data.
    const qint64 start = Stream->Position();
    quint8 nameLength = 0;
    if (Stream->Read(&nameLength, 1) != 1)
        return;
    // For example, a length byte of 10 skips the 10 name bytes; a byte of 200 rewinds to start, so
    // that byte stays part of the picture.
    if (nameLength <= kLongestClassName)
        Stream->Seek(nameLength, delphi::TSeekOrigin::Current);
    else
        Stream->SetPosition(start);
    // If the rest of the stream is no picture, the previous image is kept.
    LoadFromData(Stream->ReadAll());
}
