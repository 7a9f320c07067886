/*
 * Renders a text object. RepaintSelf draws the object's lines into a supersampled work picture
 * filled with a key colour, turns the key and the text colour into alpha, and stores the finished
 * picture in DrawDIB. PaintToParent hands the object to CompositeObject.
 */
#include "formats/PIObjectsPaintSupport.h"
#include "formats/PIPixelOps.h"
#include "gfx/SystemColors.h"

#include <QPainter>

void TPIText::RepaintSelf()
{
    if (!CanRepaint())
        return;
    const int factor = SupersamplingFactor();
    QImage work = NewPIPicture(qint64(FWidth) * factor, qint64(FHeight) * factor);
    // The key must differ from the text colour as drawn, so system colours count resolved.
    const qint32 textColor = gfx::colorToRGB(FFont.Color);
    // The key is black unless the text is black, then white: text colour 0 gives key 0xFFFFFF.
    const qint32 key = textColor != 0 ? 0 : 0xFFFFFF;
    FillPIPicture(work, key);

    // Factor 3 insets the text box by 1 work pixel; factors 1 and 2 inset it by none.
    const qint64 inset = factor / 3;
    const qint64 margin = qint64(FMargin) * factor;
    // The offsets move only the top-left corner; both corners sit the inset plus one margin in
    // from their edges.
    const QRect textBox(QPoint(PIClampCoordinate(inset + (qint64(FLeftOffset) + FMargin) * factor),
                               PIClampCoordinate(inset + (qint64(FTopOffset) + FMargin) * factor)),
                        QPoint(PIClampCoordinate(work.width() - inset - margin - 1),
                               PIClampCoordinate(work.height() - inset - margin - 1)));
    PaintColorsOnly(work, [&](QPainter& APainter) {
        APainter.setRenderHint(QPainter::TextAntialiasing, true);
        APainter.setFont(PIFontOf(FFont, factor));
        APainter.setPen(gfx::qColorOf(textColor));
        int flags = PIHorizontalAlignment(FAlignment) | Qt::AlignTop | Qt::TextDontClip;
        if (FWordWrap)
            flags |= Qt::TextWordWrap;
        const QString text = FLines.Lines.join(QLatin1Char('\n'));
        // The orientation turns the text counter-clockwise around the box's corner.
        APainter.translate(textBox.topLeft());
        APainter.rotate(-FOrientation);
        APainter.drawText(QRect(QPoint(0, 0), textBox.size()), flags, text);
    });
    TextColorToAlpha(work, key, textColor);

    DrawDIB.DIB() = FinishSupersampledPicture(work, factor, textColor, *this);
}

void TPIText::PaintToParent(TDIBData& AParentDIB, int AXOfs, int AYOfs)
{
    CompositeObject(*this, AParentDIB, AXOfs, AYOfs, true);
}
