/*
 * Implements conversion and loading for the picture. Each loader builds a new graphic, and only a
 * successful load replaces the held one; a failed load clears the picture instead of keeping the
 * old or a partial graphic. Raster graphics hand out their pixels and bytes directly, and other
 * kinds are rendered through a painter.
 */
#include "gfx/TPicture.h"

#include "gfx/PictureFormats.h"
#include "gfx/TBitmapGraphic.h"

#include <QFileInfo>

#include <QPainter>

QImage TPicture::ToImage() const
{
    if (Empty())
        return QImage();
    // A raster graphic already holds its pixels, so it is returned without drawing.
    if (const auto* bitmap = dynamic_cast<const TBitmapGraphic*>(FGraphic.get()))
        return bitmap->Image();
    // Any other kind is rendered at its own size onto a transparent premultiplied ground, so areas
    // it leaves uncovered stay see-through.
    QImage image(FGraphic->Size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    FGraphic->Draw(painter, QRectF(QPointF(), QSizeF(FGraphic->Size())));
    return image;
}

QByteArray TPicture::SaveBitmapToData() const
{
    if (Empty())
        return QByteArray();
    // Bytes kept from the loaded file are passed on unchanged, so the file keeps its own format;
    // only without them is the picture encoded as PNG.
    if (const auto* bitmap = dynamic_cast<const TBitmapGraphic*>(FGraphic.get());
        bitmap && !bitmap->Data().isEmpty())
        return bitmap->Data();
    return ImageToPNG(ToImage());
}

bool TPicture::LoadBitmapFromData(const QByteArray& AData)
{
    // Loading into a fresh graphic keeps the current one untouched until the outcome is known.
    auto bitmap = std::make_unique<TBitmapGraphic>();
    if (!bitmap->LoadFromData(AData)) {
        FGraphic.reset();
        return false;
    }
    FGraphic = std::move(bitmap);
    return true;
}

bool TPicture::LoadFromFileData(const QString& AFileName, const QByteArray& AData)
{
    // A suffix with no registered format falls back to reading the bytes as a raster image.
    std::unique_ptr<TGraphic> graphic = CreateGraphicForExtension(QFileInfo(AFileName).suffix());
    if (!graphic)
        return LoadBitmapFromData(AData);
    if (!graphic->LoadFromData(AData)) {
        FGraphic.reset();
        return false;
    }
    FGraphic = std::move(graphic);
    return true;
}

void TPicture::Draw(QPainter& ACanvas, const QRectF& ARect) const
{
    if (!Empty())
        FGraphic->Draw(ACanvas, ARect);
}
