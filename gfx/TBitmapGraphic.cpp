/*
 * Holds a decoded raster picture together with the bytes it came from, and builds two derived
 * images lazily: a faster-drawing format and one smoothly scaled copy. LoadFromData replaces the
 * picture and drops both caches, so they are always rebuilt from the current image.
 */
#include "gfx/TBitmapGraphic.h"

#include <QBuffer>
#include <QPainter>
#include <algorithm>

namespace {

bool IsOpaque(const QImage& image)
{
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        // Reads each row as 32-bit pixels, which holds because ScreenImage calls this only for
        // ARGB32 images.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (!std::all_of(line, line + width, [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return false;
    }
    return true;
}

} // namespace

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
    // A failed decode empties the graphic rather than keeping the old picture, so Empty() then
    // reports true.
    if (!image.loadFromData(AData)) {
        FImage = QImage();
        FData.clear();
        FScreenImage = QImage();
        FScaledImage = QImage();
        return false;
    }
    FImage = std::move(image);
    FData = AData;
    FScreenImage = QImage();
    FScaledImage = QImage();
    return true;
}

const QImage& TBitmapGraphic::ScreenImage() const
{
    // Other formats are drawn as they are: converting them could round differently.
    if (FImage.format() != QImage::Format_ARGB32)
        return FImage;
    // Built once per loaded image; LoadFromData resets it.
    if (FScreenImage.isNull())
        FScreenImage = FImage.convertToFormat(IsOpaque(FImage) ? QImage::Format_RGB32
                                                               : QImage::Format_ARGB32_Premultiplied);
    return FScreenImage;
}

const QImage& TBitmapGraphic::ScaledImage(QSize size) const
{
    if (size.isEmpty() || FImage.isNull()) {
        FScaledImage = QImage();
    } else if (FScaledImage.size() != size) {
        FScaledImage = QImage(size, QImage::Format_ARGB32_Premultiplied);
        // The fill gives every pixel a defined value before the painter draws onto it.
        FScaledImage.fill(Qt::transparent);
        QPainter painter(&FScaledImage);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(), size), FImage);
    }
    return FScaledImage;
}

void TBitmapGraphic::Draw(QPainter& ACanvas, const QRectF& ARect) const
{
    if (Empty())
        return;
    // save and restore keep the smooth-scaling hint from leaking into the caller's later drawing.
    ACanvas.save();
    ACanvas.setRenderHint(QPainter::SmoothPixmapTransform);
    ACanvas.drawImage(ARect, FImage);
    ACanvas.restore();
}
