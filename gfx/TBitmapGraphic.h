#pragma once

#include "gfx/TGraphic.h"

#include <QImage>

// The image as the bytes of a PNG file.
QByteArray ImageToPNG(const QImage& image);

// A raster picture: PNG, JPEG, GIF, BMP and the other formats Qt reads. A picture read
// from a file's bytes keeps them, so that it is stored again without a new encoding.
class TBitmapGraphic : public TGraphic
{
public:
    TBitmapGraphic() = default;
    explicit TBitmapGraphic(QImage image) : FImage(std::move(image)) {}
    // An image already decoded from the bytes of its file, which it keeps.
    TBitmapGraphic(QImage image, QByteArray data) : FImage(std::move(image)), FData(std::move(data)) {}

    bool Empty() const override { return FImage.isNull(); }
    QSize Size() const override { return FImage.size(); }
    bool LoadFromData(const QByteArray& AData) override;
    void Draw(QPainter& ACanvas, const QRectF& ARect) const override;

    const QImage& Image() const { return FImage; }
    // The image in the form the raster engine copies fastest, drawing the same pixels:
    // without alpha when every pixel is opaque, else premultiplied. Made on first use.
    const QImage& ScreenImage() const;
    // The image smoothly scaled to a size, made as drawing it into a rectangle of that
    // size makes it, and kept until another size is asked for: zoomed repaints draw
    // the same scaled picture again and again.
    const QImage& ScaledImage(QSize size) const;
    // The bytes it was read from; empty for a picture made from an image.
    const QByteArray& Data() const { return FData; }

private:
    QImage FImage;
    QByteArray FData;
    mutable QImage FScreenImage;
    mutable QImage FScaledImage;
};
