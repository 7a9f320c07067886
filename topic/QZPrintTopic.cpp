/*
 * Paints a print layout's topic-text area as a grey hatched placeholder with instructions for the
 * user. It uses the painting device's logical vertical resolution when printing and
 * QZLayoutPixelsPerInch otherwise, and always returns 0.
 */
#include "topic/QZPrintTopic.h"

#include "topic/QZPrintSnippet.h"

#include <QPainter>

int TQZPrintTopic::PaintToCanvas(QPainter& aCanvas, const QRect& aRect, bool DoDraw, bool Printing)
{
    if (DoDraw)
        PaintQZPrintPlaceholder(
            aCanvas, aRect, QColor(192, 192, 192),
            QStringLiteral(
                "This is the area where the topic text is printed. This object is required, so do not "
                "delete it! You may move and resize the rectangle to change the placement of the topic "
                "text. The topic text will automatically expand. The height defines the minimum topic "
                "height."),
            Printing ? aCanvas.device()->logicalDpiY() : QZLayoutPixelsPerInch);
    return 0;
}
