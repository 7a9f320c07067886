/*
 * QLabel that paints its own caption with a font style and colour kept apart from its font. The
 * setters store the value and schedule a repaint. paintEvent applies DrawingFont and DrawingColor
 * when the label is enabled, and draws an etched two-pass caption in the system button colours
 * when it is disabled.
 */
#include "controls/TQZLabel.h"

#include "gfx/SystemColors.h"
#include "richtext/render/RVQtColor.h"

#include <QPainter>

TQZLabel::TQZLabel(QWidget* AOwner) : QLabel(AOwner) {}

void TQZLabel::SetFontStyle(rv::TFontStyles Value)
{
    FFontStyle = Value;
    update();
}

void TQZLabel::SetFontColor(rv::TColor Value)
{
    FFontColor = Value;
    update();
}

QFont TQZLabel::DrawingFont() const
{
    QFont drawing = font();
    if (FFontStyle.IsEmpty())
        return drawing;
    // A non-empty style sets all four flags, so a flag not in the set is turned off; a bold font
    // given {fsItalic} draws italic but not bold.
    drawing.setBold(FFontStyle.Contains(rv::fsBold));
    drawing.setItalic(FFontStyle.Contains(rv::fsItalic));
    drawing.setUnderline(FFontStyle.Contains(rv::fsUnderline));
    drawing.setStrikeOut(FFontStyle.Contains(rv::fsStrikeOut));
    return drawing;
}

QColor TQZLabel::DrawingColor() const
{
    // The palette's WindowText colour is passed as the fallback for FFontColor.
    return rv::QColorOf(FFontColor, palette().color(QPalette::WindowText));
}

void TQZLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(DrawingFont());
    // With TextShowMnemonic, an ampersand underlines the next character instead of being drawn.
    int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextShowMnemonic;
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (isEnabled()) {
        painter.setPen(DrawingColor());
        painter.drawText(area, flags, text());
        return;
    }
    // The highlight copy goes one pixel down and to the right, then the shadow copy is drawn over
    // it at the true position, which gives the etched look.
    painter.setPen(gfx::systemQColor(gfx::COLOR_BTNHIGHLIGHT));
    painter.drawText(area.translated(1, 1), flags, text());
    painter.setPen(gfx::systemQColor(gfx::COLOR_BTNSHADOW));
    painter.drawText(area, flags, text());
}
