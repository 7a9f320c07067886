#pragma once

#include "gfx/TGraphic.h"

#include <QByteArray>
#include <QImage>
#include <memory>

class QPainter;
class QRectF;

// A picture of any kind: a raster image or a graphic of a registered picture format
// (SVG ...). It starts empty; whoever knows the file fills it.
class TPicture
{
public:
    TPicture() = default;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    bool Empty() const { return !FGraphic || FGraphic->Empty(); }
    int Width() const { return Empty() ? 0 : FGraphic->Size().width(); }
    int Height() const { return Empty() ? 0 : FGraphic->Size().height(); }
    // Null for an empty picture.
    TGraphic* Graphic() const { return FGraphic.get(); }
    void SetGraphic(std::unique_ptr<TGraphic> AGraphic) { FGraphic = std::move(AGraphic); }
    void Clear() { FGraphic.reset(); }

    // The picture's pixels: a raster image as it is, any other graphic drawn at its own size
    // on a transparent ground; null for an empty picture.
    QImage ToImage() const;
    // The bytes of a picture read from a file's bytes, else the picture drawn at its own
    // size as PNG; empty for an empty picture.
    QByteArray SaveBitmapToData() const;
    // A raster image from the bytes of its file; false, leaving the picture empty, when
    // they are no image.
    bool LoadBitmapFromData(const QByteArray& AData);
    // The bytes of a picture file: a registered format by the file's extension, else a
    // raster image; false, leaving the picture empty, when they are neither.
    bool LoadFromFileData(const QString& AFileName, const QByteArray& AData);
    // An empty picture draws nothing.
    void Draw(QPainter& ACanvas, const QRectF& ARect) const;

private:
    std::unique_ptr<TGraphic> FGraphic;
};
