#include "gfx/TPicture.h"

#include "gfx/TBitmapGraphic.h"

#include <QPainter>

QByteArray TPicture::SaveBitmapToData() const
{
    if (Empty())
        return QByteArray();
    QImage image;
    if (const auto* bitmap = dynamic_cast<const TBitmapGraphic*>(FGraphic.get())) {
        if (!bitmap->Data().isEmpty())
            return bitmap->Data();
        image = bitmap->Image();
    } else {
        image = QImage(FGraphic->Size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        FGraphic->Draw(painter, QRectF(QPointF(), QSizeF(FGraphic->Size())));
    }
    return ImageToPNG(image);
}

bool TPicture::LoadBitmapFromData(const QByteArray& AData)
{
    auto bitmap = std::make_unique<TBitmapGraphic>();
    if (!bitmap->LoadFromData(AData)) {
        FGraphic.reset();
        return false;
    }
    FGraphic = std::move(bitmap);
    return true;
}

void TPicture::Draw(QPainter& ACanvas, const QRectF& ARect) const
{
    if (!Empty())
        FGraphic->Draw(ACanvas, ARect);
}
