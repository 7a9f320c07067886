#include "gfx/TBitmapGraphic.h"

#include <QBuffer>
#include <QPainter>

QByteArray ImageToPNG(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool TBitmapGraphic::LoadFromData(const QByteArray& AData)
{
    QImage image;
    if (!image.loadFromData(AData)) {
        FImage = QImage();
        FData.clear();
        return false;
    }
    FImage = std::move(image);
    FData = AData;
    return true;
}

void TBitmapGraphic::Draw(QPainter& ACanvas, const QRectF& ARect) const
{
    if (Empty())
        return;
    ACanvas.save();
    ACanvas.setRenderHint(QPainter::SmoothPixmapTransform);
    ACanvas.drawImage(ARect, FImage);
    ACanvas.restore();
}
