#pragma once

#include "gfx/TGraphic.h"

#include <memory>

class QImage;
class QSvgRenderer;

// An SVG picture.
class TQZSVGImageFile : public TGraphic
{
public:
    TQZSVGImageFile();
    ~TQZSVGImageFile() override;

    bool Empty() const override;
    QSize Size() const override;
    bool LoadFromData(const QByteArray& AData) override;
    bool LoadFromText(const QString& aText);
    // A broken picture draws nothing.
    void Draw(QPainter& ACanvas, const QRectF& ARect) const override;
    // Makes the bitmap aWidth × aHeight with alpha and draws into all of it; an empty
    // picture leaves the bitmap as it was.
    void PaintToBitmap(QImage& TargetBitmap, int aWidth, int aHeight) const;

    // None when the picture is empty.
    QSvgRenderer* SVGDocument() const;
    // A gradient or gradient stop anywhere in the document.
    bool IsComplexImage() const;
    bool IsViewboxSpecified() const;

private:
    QByteArray FData;
    std::unique_ptr<QSvgRenderer> FRenderer;
};
