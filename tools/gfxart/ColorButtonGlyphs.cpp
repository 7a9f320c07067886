#include "Artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

// The colour button paints these 24-bit glyphs itself: it floods the area connected to the
// top-left pixel with its transparent colour and the bar around (3, height - 3) with the
// chosen colour. So the background is one flat colour, the bar another that never meets it.
const QColor kBackground(255, 255, 255);
const QColor kBar(128, 128, 128);
const QColor kInk(48, 48, 48);

QImage glyphCanvas(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

// The colour bar across the bottom quarter, inside a one-pixel rim of background.
void drawBar(QImage& image)
{
    const int size = image.width();
    const int barHeight = std::max(3, size / 4);
    QPainter painter(&image);
    painter.fillRect(QRect(1, size - 1 - barHeight, size - 2, barHeight), kBar);
}

// The upper area where each kind draws its symbol.
QRectF symbolArea(int size)
{
    const int barHeight = std::max(3, size / 4);
    return QRectF(1, 0, size - 2, size - 2 - barHeight);
}

// The glyph with a symbol drawn in its upper area with a pen of the glyph's line width.
QImage symbolGlyph(int size, const std::function<void(QPainter&, const QRectF&)>& drawSymbol)
{
    QImage image = glyphCanvas(size);
    {
        QPainter painter(&image);
        painter.setPen(
            QPen(kInk, std::max<qreal>(1.0, size / 12.0), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        drawSymbol(painter, symbolArea(size));
    }
    drawBar(image);
    return image;
}

// A capital A.
void drawLetter(QPainter& painter, const QRectF& area)
{
    const qreal left = area.left() + area.width() * 0.18;
    const qreal right = area.right() - area.width() * 0.18;
    const qreal middle = (left + right) / 2;
    const qreal top = area.top() + 1;
    const qreal bottom = area.bottom() - 0.5;
    QPainterPath letter;
    letter.moveTo(left, bottom);
    letter.lineTo(middle, top);
    letter.lineTo(right, bottom);
    letter.moveTo(left + (middle - left) * 0.45, top + (bottom - top) * 0.62);
    letter.lineTo(right - (right - middle) * 0.45, top + (bottom - top) * 0.62);
    painter.drawPath(letter);
}

// A paint bucket.
void drawBucket(QPainter& painter, const QRectF& area)
{
    const QRectF bucket(area.left() + area.width() * 0.2, area.top() + area.height() * 0.25,
                        area.width() * 0.5, area.height() * 0.65);
    painter.drawRect(bucket);
    painter.drawLine(QPointF(bucket.right(), bucket.top() + 1),
                     QPointF(area.right() - 1, bucket.top() + bucket.height() * 0.6));
}

// Three lines.
void drawLines(QPainter& painter, const QRectF& area)
{
    for (int line = 1; line <= 3; ++line) {
        const qreal y = area.top() + area.height() * line / 4.0;
        painter.drawLine(QPointF(area.left() + 2, y), QPointF(area.right() - 2, y));
    }
}

QImage noneGlyph(int size)
{
    QImage image = glyphCanvas(size);
    drawBar(image);
    return image;
}

// A swatch glyph is filled by the button itself; the picture only gives its size.
QImage selectGlyph(int size)
{
    return glyphCanvas(size);
}

} // namespace

QList<Artwork> colorButtonGlyphs()
{
    QList<Artwork> artworks;
    for (const int size : {16, 24, 32}) {
        const QString suffix = QString::number(size);
        artworks.append({QStringLiteral("TBRKCOLORBUTTON_SELECT") + suffix, selectGlyph(size)});
        artworks.append(
            {QStringLiteral("TBRKCOLORBUTTON_BACKGROUND") + suffix, symbolGlyph(size, drawBucket)});
        artworks.append({QStringLiteral("TBRKCOLORBUTTON_TEXT") + suffix, symbolGlyph(size, drawLetter)});
        artworks.append({QStringLiteral("TBRKCOLORBUTTON_LINES") + suffix, symbolGlyph(size, drawLines)});
        artworks.append({QStringLiteral("TBRKCOLORBUTTON_NONE") + suffix, noneGlyph(size)});
    }
    return artworks;
}
