/*
 * Draws print-layout placeholders: a rectangle filled with a diagonal-cross hatch in a given
 * colour, with bold, word-wrapped black text from its top-left corner. A text snippet uses it to
 * show its Source. The font size is 8 points converted to pixels at the target's resolution.
 */
#include "topic/QZPrintSnippet.h"

#include <QPainter>

void PaintQZPrintPlaceholder(QPainter& aCanvas, const QRect& aRect, const QColor& AHatch,
                             const QString& AText, int APixelsPerInch)
{
    constexpr double FontPoints = 8;
    // Saving and restoring the painter keeps the caller's brush, font and pen unchanged after the
    // placeholder is drawn.
    aCanvas.save();
    aCanvas.fillRect(aRect, QBrush(AHatch, Qt::DiagCrossPattern));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    // Points become pixels at 72 points per inch, rounded and never below 1; at 96 ppi, 8 * 96 /
    // 72 = 10.67 gives 11 pixels.
    font.setPixelSize(std::max(1, qRound(FontPoints * APixelsPerInch / 72)));
    aCanvas.setFont(font);
    aCanvas.setPen(Qt::black);
    aCanvas.drawText(aRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextDontClip, AText);
    aCanvas.restore();
}

int TQZPrintSnippet::PaintToCanvas(QPainter& aCanvas, const QRect& aRect, bool DoDraw, bool Printing)
{
    if (DoDraw)
        PaintQZPrintPlaceholder(aCanvas, aRect, QColor(255, 251, 240),
                                QStringLiteral("Text snippet - Source: ") + Source,
                                Printing ? aCanvas.device()->logicalDpiY() : QZLayoutPixelsPerInch);
    return 0;
}
