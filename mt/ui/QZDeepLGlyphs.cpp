/*
 * Paints the DeepL panel's images in code and adds them to an image list at whatever size the list
 * uses. Each glyph is drawn on a transparent image with its coordinates on a 16-unit grid, which
 * drawDeepLGlyph scales to the list's width and height. AddDeepLGlyphs adds them in a fixed order:
 * one lettered badge per country code (indices 0 to 28), then the arrow, the check, the disk and
 * the eye. That order must match the index constants in the header and the flag indices in the
 * language table.
 */
#include "mt/ui/QZDeepLGlyphs.h"

#include "gfx/TCustomImageList.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

// Glyphs are drawn on a 16-unit grid scaled to the list's size.
constexpr qreal kDeepLGrid = 16.0;

// The country each flag stands for, by image index; a flag is drawn as a badge with its code.
const char* const kDeepLFlagCountries[] = {"GB", "US", "DE", "ES", "FR", "IT", "NL", "PL", "PT", "BR",
                                           "RU", "JP", "CN", "BG", "CZ", "DK", "GR", "EE", "FI", "HU",
                                           "LT", "LV", "RO", "SK", "SI", "SE", "TR", "UA", "ID"};

// The scale maps grid units to pixels; for a 32×32 list the factor is 2, so the grid point (8, 8)
// lands on pixel (16, 16).
QImage drawDeepLGlyph(const TCustomImageList& AList, const std::function<void(QPainter&)>& APaint)
{
    QImage image(AList.Width(), AList.Height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(AList.Width() / kDeepLGrid, AList.Height() / kDeepLGrid);
    APaint(painter);
    return image;
}

void drawFlagBadge(QPainter& APainter, int AIndex)
{
    // The hue advances 47 degrees per index modulo 360, so neighbouring badges get clearly
    // different colours. For example, index 8 gives a hue of 376 % 360 = 16.
    const QColor fill = QColor::fromHsv((AIndex * 47) % 360, 150, 170);
    APainter.setPen(QPen(fill.darker(140), 0.75));
    APainter.setBrush(fill);
    APainter.drawRoundedRect(QRectF(0.5, 2.5, 15, 11), 2, 2);
    QFont font = APainter.font();
    // A pixel size of 7 is in grid units, so the scaled painter makes the text grow with the list
    // size.
    font.setPixelSize(7);
    font.setBold(true);
    APainter.setFont(font);
    APainter.setPen(Qt::white);
    // AIndex must lie within kDeepLFlagCountries; for example, index 0 prints "GB".
    APainter.drawText(QRectF(0.5, 2.5, 15, 11), Qt::AlignCenter,
                      QString::fromLatin1(kDeepLFlagCountries[AIndex]));
}

void drawTranslateArrow(QPainter& APainter)
{
    APainter.setPen(QPen(QColor(0x1e, 0x6f, 0xc8), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    APainter.drawLine(QPointF(2, 8), QPointF(13, 8));
    APainter.drawPolyline(QPolygonF({{9, 4}, {13, 8}, {9, 12}}));
}

void drawApplyCheck(QPainter& APainter)
{
    APainter.setPen(QPen(QColor(0x2e, 0x9a, 0x44), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    APainter.drawPolyline(QPolygonF({{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}));
}

void drawStoreDisk(QPainter& APainter)
{
    APainter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.0));
    APainter.setBrush(QColor(0x5a, 0x7f, 0xb0));
    APainter.drawRect(QRectF(2.5, 2.5, 11, 11));
    APainter.setBrush(Qt::white);
    APainter.drawRect(QRectF(4.5, 2.5, 7, 4));
    APainter.drawRect(QRectF(5.5, 9.5, 5, 4));
}

void drawRevealEye(QPainter& APainter)
{
    APainter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
    QPainterPath eye;
    eye.moveTo(1.5, 8);
    eye.quadTo(8, 1.5, 14.5, 8);
    eye.quadTo(8, 14.5, 1.5, 8);
    APainter.drawPath(eye);
    APainter.setBrush(QColor(0x40, 0x40, 0x40));
    APainter.drawEllipse(QPointF(8, 8), 2.2, 2.2);
}

} // namespace

void AddDeepLGlyphs(TCustomImageList& AList)
{
    // The loop runs once per country code, giving images 0 to 28. The index is captured by value,
    // since each lambda runs inside drawDeepLGlyph during its own iteration.
    for (int index = 0; index < int(std::size(kDeepLFlagCountries)); ++index)
        AList.Add(drawDeepLGlyph(AList, [index](QPainter& APainter) { drawFlagBadge(APainter, index); }));
    // These four come right after the 29 badges, so they receive indices 29 to 32, matching
    // DeepLGlyphTranslate through DeepLGlyphReveal.
    AList.Add(drawDeepLGlyph(AList, drawTranslateArrow));
    AList.Add(drawDeepLGlyph(AList, drawApplyCheck));
    AList.Add(drawDeepLGlyph(AList, drawStoreDisk));
    AList.Add(drawDeepLGlyph(AList, drawRevealEye));
}
