/*
 * Wraps an SVG renderer and keeps the raw bytes alongside it. The renderer draws the picture and
 * gives its size, while the two content queries parse the bytes again. A successful load replaces
 * both together and a failed one clears both, so the picture is empty exactly when no renderer is
 * held.
 */
#include "gfx/TQZSVGImageFile.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

TQZSVGImageFile::TQZSVGImageFile() = default;
TQZSVGImageFile::~TQZSVGImageFile() = default;

bool TQZSVGImageFile::Empty() const
{
    return !FRenderer;
}

QSize TQZSVGImageFile::Size() const
{
    return FRenderer ? FRenderer->defaultSize() : QSize();
}

bool TQZSVGImageFile::LoadFromData(const QByteArray& AData)
{
    // The renderer parses the data when it is constructed; only a valid one replaces the current
    // picture.
    auto renderer = std::make_unique<QSvgRenderer>(AData);
    if (!renderer->isValid()) {
        FData.clear();
        FRenderer.reset();
        return false;
    }
    FData = AData;
    FRenderer = std::move(renderer);
    return true;
}

bool TQZSVGImageFile::LoadFromText(const QString& aText)
{
    return LoadFromData(aText.toUtf8());
}

void TQZSVGImageFile::Draw(QPainter& ACanvas, const QRectF& ARect) const
{
    if (!FRenderer)
        return;
    ACanvas.save();
    // Intersecting with ARect keeps the drawing inside the rectangle, within any clip the caller
    // already set.
    ACanvas.setClipRect(ARect, Qt::IntersectClip);
    ACanvas.setOpacity(1.0);
    FRenderer->render(&ACanvas, ARect);
    ACanvas.restore();
}

void TQZSVGImageFile::PaintToBitmap(QImage& TargetBitmap, int aWidth, int aHeight) const
{
    if (!FRenderer)
        return;
    // Replaces whatever the bitmap held with the asked size, not the picture's own size; the
    // renderer fits the picture to it.
    TargetBitmap = QImage(aWidth, aHeight, QImage::Format_ARGB32_Premultiplied);
    TargetBitmap.fill(Qt::transparent);
    QPainter painter(&TargetBitmap);
    Draw(painter, QRectF(0, 0, aWidth, aHeight));
}

QSvgRenderer* TQZSVGImageFile::SVGDocument() const
{
    return FRenderer.get();
}

bool TQZSVGImageFile::IsComplexImage() const
{
    // Streams over the stored bytes rather than asking the renderer, and stops at the first
    // gradient element. An empty picture has no bytes and answers false.
    QXmlStreamReader reader(FData);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = reader.name();
        if (name == QLatin1String("linearGradient") || name == QLatin1String("radialGradient") ||
            name == QLatin1String("stop"))
            return true;
    }
    return false;
}

bool TQZSVGImageFile::IsViewboxSpecified() const
{
    QXmlStreamReader reader(FData);
    // Only the first start element, the document's root, is checked for a viewBox attribute.
    return reader.readNextStartElement() && reader.attributes().hasAttribute(QLatin1String("viewBox"));
}
