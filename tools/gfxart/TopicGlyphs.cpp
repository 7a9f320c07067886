/*
 * Draws the topic-object glyphs, two stretchable text backgrounds and the format painter cursor,
 * and hands them to topicGlyphs as named Artwork, whose names main turns into PNG file names. Each
 * drawing function makes a fresh transparent image of fixed size and paints on it through a local
 * QPainter with antialiasing on. It returns the image when that painter goes out of scope. The
 * functions share no state, so they can be called in any order.
 */
#include "Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Antialiasing blends the curved and diagonal edges into the transparent background; the painter
// is returned only so the call could be chained, and callers here ignore it.
QPainter& antialiased(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    return painter;
}

// A red drawing pin seen from the side, its needle pointing down to the left.
QImage commentPushpin()
{
    QImage image = transparentImage(48, 48);
    QPainter painter(&image);
    antialiased(painter);
    // Drawn upright, needle down, then turned.
    painter.translate(30, 18);
    painter.rotate(45);
    // The needle goes first so that the flange painted after it, spanning local y 2 to 7, hides
    // its upper end, which starts at y 6.
    painter.setPen(QPen(QColor(120, 120, 120), 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(0, 6), QPointF(0, 29));
    // The gradient runs across the pin in its turned coordinates, so the highlight at 0.35 sits at
    // x = -9 + 0.35 * 18 = -2.7 and turns with the body.
    QLinearGradient body(-9, 0, 9, 0);
    body.setColorAt(0, QColor(150, 10, 10));
    body.setColorAt(0.35, QColor(255, 110, 100));
    body.setColorAt(1, QColor(160, 15, 15));
    painter.setPen(QPen(QColor(110, 10, 10), 1));
    painter.setBrush(body);
    // The flange (y 2 to 7), the shaft (y -8 to 2) and the head (y -15 to -7) touch or overlap, so
    // no gap shows between them.
    painter.drawRoundedRect(QRectF(-9, 2, 18, 5), 2, 2);
    painter.drawRect(QRectF(-4.5, -8, 9, 10));
    painter.drawRoundedRect(QRectF(-8, -15, 16, 8), 3, 3);
    return image;
}

// A ship's anchor.
QImage anchorGlyph()
{
    QImage image = transparentImage(16, 16);
    QPainter painter(&image);
    antialiased(painter);
    painter.setPen(QPen(QColor(30, 70, 140), 1.4, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // The ring spans y 0.8 to 4.8, and the shank starts at 4.8, where the ring ends.
    painter.drawEllipse(QRectF(6, 0.8, 4, 4));
    painter.drawLine(QPointF(8, 4.8), QPointF(8, 14.5));
    painter.drawLine(QPointF(5, 7), QPointF(11, 7));
    QPainterPath arms;
    // The two quadratic curves meet at the shank's foot, (8, 14.5), forming both arms as one open
    // path.
    arms.moveTo(2, 9.5);
    arms.quadTo(3, 14.5, 8, 14.5);
    arms.quadTo(13, 14.5, 14, 9.5);
    painter.drawPath(arms);
    return image;
}

// A list of three linked lines.
QImage linkListGlyph()
{
    QImage image = transparentImage(16, 16);
    QPainter painter(&image);
    antialiased(painter);
    for (int row = 0; row < 3; ++row) {
        // The rows fall at y = 3, 8 and 13.
        const qreal y = 3 + row * 5;
        // The pen is reset on every row because the line step below replaces it with a stroked
        // pen.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(30, 70, 140));
        painter.drawEllipse(QPointF(2.5, y), 1.5, 1.5);
        painter.setPen(QPen(QColor(0, 90, 200), 1.2));
        painter.drawLine(QPointF(6, y), QPointF(15, y));
    }
    return image;
}

// The play button laid over a video's preview.
QImage moviePlayOverlay()
{
    QImage image = transparentImage(64, 64);
    QPainter painter(&image);
    antialiased(painter);
    painter.setPen(QPen(QColor(255, 255, 255, 230), 3));
    painter.setBrush(QColor(0, 0, 0, 150));
    // The 3-pixel stroke is centred on the ellipse's edge, so it reaches 1.5 pixels outside,
    // leaving a 2.5-pixel margin in the 64-pixel image.
    painter.drawEllipse(QRectF(4, 4, 56, 56));
    QPainterPath triangle;
    // The triangle's centroid is ((25 + 46 + 25) / 3, (18 + 32 + 46) / 3) = (32, 32), the circle's
    // centre.
    triangle.moveTo(25, 18);
    triangle.lineTo(46, 32);
    triangle.lineTo(25, 46);
    triangle.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 240));
    painter.drawPath(triangle);
    return image;
}

// A rounded box stretched behind an object's text, kept in nine parts.
QImage roundedBackground(const QColor& top, const QColor& bottom, const QColor& frame)
{
    QImage image = transparentImage(24, 24);
    QPainter painter(&image);
    antialiased(painter);
    QLinearGradient fill(0, 0, 0, 24);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.setPen(QPen(frame, 1));
    painter.setBrush(fill);
    // The half-pixel offset puts the 1-pixel frame on pixel centres, from 0.5 to 23.5, so it stays
    // sharp at both edges.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 23, 23), 5, 5);
    return image;
}

// The format painter: an arrow with a brush beside it; the arrow's tip is the hot spot.
QImage formatPainterCursor()
{
    QImage image = transparentImage(32, 32);
    QPainter painter(&image);
    antialiased(painter);
    QPainterPath arrow;
    // The arrow's tip is at (2, 2).
    arrow.moveTo(2, 2);
    arrow.lineTo(2, 18);
    arrow.lineTo(6, 14);
    arrow.lineTo(9, 21);
    arrow.lineTo(12, 20);
    arrow.lineTo(9, 13);
    arrow.lineTo(14, 13);
    arrow.closeSubpath();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPath(arrow);
    painter.setBrush(QColor(240, 200, 60));
    // The bristles are outlined with the same black 1-pixel pen as the arrow. The handle below
    // starts at y 22.5, where the bristles end.
    painter.drawRect(QRectF(17.5, 16.5, 11, 6));
    painter.setBrush(QColor(150, 90, 40));
    painter.drawRect(QRectF(21.5, 22.5, 3, 8));
    return image;
}

} // namespace

// Every call redraws all seven images. The list order is the order main saves them in, and because
// the names differ, no file overwrites another.
QList<Artwork> topicGlyphs()
{
    return {
        {QStringLiteral("QZRVCOMMENT_PUSHPIN"), commentPushpin()},
        {QStringLiteral("QZRVANCHOR"), anchorGlyph()},
        {QStringLiteral("QZRVLINKLIST"), linkListGlyph()},
        {QStringLiteral("QZRVMOVIEPLAYOVERLAY"), moviePlayOverlay()},
        {QStringLiteral("VARIABLEBACKGROUND"),
         roundedBackground(QColor(236, 244, 255), QColor(205, 222, 245), QColor(120, 150, 200))},
        {QStringLiteral("HTMLCODEBACKGROUND"),
         roundedBackground(QColor(250, 245, 232), QColor(235, 225, 200), QColor(170, 150, 110))},
        {QStringLiteral("CURQZFORMATPAINTER"), formatPainterCursor()},
    };
}
