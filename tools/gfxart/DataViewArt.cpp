/*
 * Draws the data view's resources: selection bars, expand buttons and glyphs, a tag, drag cursors,
 * and strips of data images at five sizes. Most pictures go through drawScaled, which gives an
 * antialiased painter scaled by size / 16, so one set of 16-unit coordinates serves every pixel
 * size. A strip places its cells side by side by moving 16 units after each drawing. dataViewArt
 * collects everything under its resource name. A picture's index in every DATAIMAGES strip is its
 * position in dataImageDrawings.
 */
#include "Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

// Every picture is drawn on a 16-unit grid and scaled to its size.
using Drawing = std::function<void(QPainter&)>;

QImage drawScaled(int width, int height, qreal unit, const Drawing& draw)
{
    // unit is pixels per grid unit. A 24-pixel picture uses 1.5, so grid point 16 lands on pixel
    // 24.
    QImage image = transparentImage(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(unit, unit);
    draw(painter);
    return image;
}

QPen ink(const QColor& color, qreal width = 1)
{
    // Round caps and joins keep the short strokes from ending in square corners once they are
    // scaled.
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Selection and hot bars: a rounded bar with a soft gradient, drawn nine-sliced.
QImage bar(const QColor& border, const QColor& top, const QColor& bottom)
{
    // The bar is drawn at scale 1. The half-pixel inset puts the one-pixel border on whole pixels.
    // The second rounded rectangle, one pixel further in with a smaller radius, adds a translucent
    // white highlight.
    QImage image = transparentImage(24, 24);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 24);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.setPen(ink(border));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 23, 23), 3, 3);
    painter.setPen(ink(QColor(255, 255, 255, 150)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 2, 2);
    return image;
}

// A round button with a chevron: up when expanded, down when collapsed.
void roundButton(QPainter& painter, qreal x, bool expanded, int state)
{
    // state indexes these arrays: 0 is normal, 1 hot and 2 pressed, matching the cell order
    // barButtons uses.
    const QColor borders[] = {QColor(150, 160, 175), QColor(90, 140, 210), QColor(60, 100, 170)};
    const QColor fills[] = {QColor(250, 250, 252), QColor(225, 238, 252), QColor(200, 222, 248)};
    painter.setPen(ink(borders[state], 0.8));
    painter.setBrush(fills[state]);
    painter.drawEllipse(QRectF(x + 1.5, 1.5, 13, 13));
    painter.setPen(ink(QColor(70, 80, 95), 1.6));
    painter.setBrush(Qt::NoBrush);
    QPainterPath chevron;
    // When expanded, the tip at 6.2 sits above the sides at 9.6, so the chevron points up; when
    // collapsed, the tip at 9.8 sits below the sides at 6.4. The chevron runs from x + 5 to x +
    // 11, centred on x + 8, which is also the circle's centre (1.5 + 13 / 2).
    const qreal tip = expanded ? 6.2 : 9.8;
    const qreal side = expanded ? 9.6 : 6.4;
    chevron.moveTo(x + 5, side);
    chevron.lineTo(x + 8, tip);
    chevron.lineTo(x + 11, side);
    painter.drawPath(chevron);
}

// Six cells: expanded normal, hot and pressed, then collapsed normal, hot and pressed.
QImage barButtons(int size)
{
    // Each cell is 16 units wide. cell < 3 chooses expanded and cell % 3 the state: cell 4 is
    // collapsed and hot.
    return drawScaled(6 * size, size, size / 16.0, [](QPainter& painter) {
        for (int cell = 0; cell < 6; ++cell)
            roundButton(painter, cell * 16, cell < 3, cell % 3);
    });
}

// Two cells: an open and a closed triangle for entries that keep their parent's level.
QImage treeButtons()
{
    // Drawn at scale 1 on a 32x16 image. The first cell holds a downward triangle and the second a
    // right-pointing one from x 22 to 27.
    return drawScaled(32, 16, 1, [](QPainter& painter) {
        painter.setPen(ink(QColor(40, 110, 60), 0.8));
        painter.setBrush(QColor(90, 170, 100));
        painter.drawPolygon(QPolygonF{QPointF(4, 6), QPointF(12, 6), QPointF(8, 11)});
        painter.drawPolygon(QPolygonF{QPointF(22, 4), QPointF(27, 8), QPointF(22, 12)});
    });
}

// The expand (open) and collapse (close) glyph of a node with children.
QImage expandGlyph(int size, bool expands)
{
    return drawScaled(size, size, size / 16.0, [expands](QPainter& painter) {
        painter.setPen(ink(QColor(90, 90, 90), 0.8));
        painter.setBrush(expands ? QColor(255, 255, 255) : QColor(80, 80, 80));
        // When expands is set, a white triangle points right; otherwise a dark filled triangle
        // sits in the lower-right corner.
        if (expands)
            painter.drawPolygon(QPolygonF{QPointF(6, 3.5), QPointF(11, 8), QPointF(6, 12.5)});
        else
            painter.drawPolygon(QPolygonF{QPointF(11.5, 5), QPointF(11.5, 11.5), QPointF(5, 11.5)});
    });
}

// The tag behind mark texts.
QImage buildImage()
{
    QImage image = transparentImage(40, 18);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 18);
    fill.setColorAt(0, QColor(252, 248, 232));
    fill.setColorAt(1, QColor(236, 226, 190));
    painter.setPen(ink(QColor(190, 175, 120)));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 39, 17), 4, 4);
    return image;
}

// A drag cursor: the arrow with a box and the mark of the operation below it.
QImage dragCursor(const std::function<void(QPainter&)>& mark)
{
    // mark is captured by reference, which is safe here because drawScaled calls the drawing
    // before it returns. The dotted box stands for the dragged item. The solid 11x11 box spans
    // 19.5 to 30.5, and each DRAG entry draws its mark around the box's centre, 25,25.
    return drawScaled(32, 32, 1, [&mark](QPainter& painter) {
        const QPolygonF arrow{QPointF(0.5, 0.5), QPointF(0.5, 17), QPointF(4.5, 13), QPointF(7.5, 19.5),
                              QPointF(10, 18.5), QPointF(7, 12),   QPointF(12.5, 12)};
        painter.setPen(ink(QColor(0, 0, 0)));
        painter.setBrush(QColor(255, 255, 255));
        painter.drawPolygon(arrow);
        painter.setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(8.5, 20.5, 12, 9));
        painter.setPen(ink(QColor(0, 0, 0)));
        painter.setBrush(QColor(255, 255, 255));
        painter.drawRect(QRectF(19.5, 19.5, 11, 11));
        mark(painter);
    });
}

// Data images, drawn on the 16-unit grid.

void page(QPainter& painter, const QColor& lines)
{
    // The sheet's outline cuts off its top-right corner from 10,1.5 to 13.5,5, and the two lines
    // after it draw the fold. lines is the colour of the three text rows. A fully transparent
    // colour, as the picture cell passes, leaves them out.
    QPainterPath sheet;
    sheet.moveTo(3.5, 1.5);
    sheet.lineTo(10, 1.5);
    sheet.lineTo(13.5, 5);
    sheet.lineTo(13.5, 14.5);
    sheet.lineTo(3.5, 14.5);
    sheet.closeSubpath();
    painter.setPen(ink(QColor(110, 120, 135)));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawPath(sheet);
    painter.drawLine(QPointF(10, 1.5), QPointF(10, 5));
    painter.drawLine(QPointF(10, 5), QPointF(13.5, 5));
    painter.setPen(ink(lines));
    for (qreal y : {7.5, 9.5, 11.5})
        painter.drawLine(QPointF(5.5, y), QPointF(11.5, y));
}

void book(QPainter& painter, const QColor& cover, bool open)
{
    // An open book is two white pages meeting at x 8, with cover-coloured edges below them. A
    // closed book is a filled cover.
    if (open) {
        painter.setPen(ink(cover.darker(150)));
        painter.setBrush(QColor(255, 255, 255));
        painter.drawPolygon(QPolygonF{QPointF(8, 4), QPointF(1.5, 2.5), QPointF(1.5, 12.5), QPointF(8, 14)});
        painter.drawPolygon(
            QPolygonF{QPointF(8, 4), QPointF(14.5, 2.5), QPointF(14.5, 12.5), QPointF(8, 14)});
        painter.setPen(ink(cover));
        painter.drawLine(QPointF(1.5, 13), QPointF(8, 14.5));
        painter.drawLine(QPointF(14.5, 13), QPointF(8, 14.5));
        return;
    }
    painter.setPen(ink(cover.darker(160)));
    painter.setBrush(cover);
    painter.drawRoundedRect(QRectF(3.5, 1.5, 10, 13), 1, 1);
    // The spine is a darker two-unit band, drawn after the cover so it lies over the cover's left
    // edge.
    painter.setBrush(cover.darker(130));
    painter.drawRect(QRectF(3.5, 1.5, 2, 13));
    painter.setPen(ink(QColor(255, 255, 255, 200)));
    painter.drawLine(QPointF(7.5, 5), QPointF(11.5, 5));
}

void folder(QPainter& painter, bool open, const QColor& mark)
{
    const QColor body(240, 200, 90);
    painter.setPen(ink(QColor(180, 130, 30)));
    painter.setBrush(body.darker(108));
    // The back with its tab is drawn first and slightly darker. The front is then drawn over it:
    // slanted when open, a rectangle when closed.
    painter.drawPolygon(QPolygonF{QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5), QPointF(14.5, 5),
                                  QPointF(14.5, 13.5), QPointF(1.5, 13.5)});
    painter.setBrush(body);
    if (open)
        painter.drawPolygon(
            QPolygonF{QPointF(3.5, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)});
    else
        painter.drawRect(QRectF(1.5, 6.5, 13, 7));
    // An invalid colour, as QColor() gives, adds no mark. A valid one adds a small square in the
    // lower right.
    if (mark.isValid()) {
        painter.setPen(ink(mark.darker(140)));
        painter.setBrush(mark);
        painter.drawRoundedRect(QRectF(9.5, 9.5, 5, 5), 1, 1);
    }
}

// Overlays keep to one corner of the cell.
void corner(QPainter& painter, bool right, const std::function<void(QPainter&)>& draw)
{
    // save and restore keep the translation from reaching later drawings. Each overlay draws in a
    // 7-unit box whose origin is 0,9 or 9,9.
    painter.save();
    painter.translate(right ? 9 : 0, 9);
    draw(painter);
    painter.restore();
}

QList<Drawing> dataImageDrawings()
{
    const QColor blue(70, 120, 200);
    const QColor green(70, 160, 90);
    const QColor red(200, 80, 70);
    const QColor grey(130, 130, 140);
    // The order of this list is the cell order of every DATAIMAGES strip, 30 cells in all.
    // Inserting or moving an entry shifts the index of each later cell.
    return {
        [=](QPainter& p) { book(p, blue, false); },
        [=](QPainter& p) { book(p, blue, true); },
        [=](QPainter& p) { book(p, green, false); },
        [=](QPainter& p) { book(p, green, true); },
        [=](QPainter& p) { book(p, red, false); },
        [=](QPainter& p) { book(p, red, true); },
        [=](QPainter& p) { book(p, grey, false); },
        [=](QPainter& p) { book(p, grey, true); },
        [=](QPainter& p) { page(p, blue); },
        [=](QPainter& p) {
            page(p, grey);
            // A diagonal arrow pointing to the upper right, drawn over a page with grey lines.
            p.setPen(ink(green, 1.5));
            p.drawLine(QPointF(6, 12), QPointF(12, 6));
            p.drawLine(QPointF(8.5, 6), QPointF(12, 6));
            p.drawLine(QPointF(12, 6), QPointF(12, 9.5));
        },
        [=](QPainter& p) {
            page(p, grey);
            p.setPen(ink(red, 1.3));
            p.drawText(QRectF(3.5, 5, 10, 9), Qt::AlignCenter, QStringLiteral("{}"));
        },
        [=](QPainter& p) {
            page(p, grey);
            p.setPen(ink(blue, 1));
            p.setBrush(QColor(220, 235, 255));
            p.drawEllipse(QRectF(5, 6.5, 7, 7));
            p.drawLine(QPointF(8.5, 6.5), QPointF(8.5, 13.5));
            p.drawLine(QPointF(5, 10), QPointF(12, 10));
        },
        [=](QPainter& p) { folder(p, false, QColor()); },
        [=](QPainter& p) { folder(p, true, QColor()); },
        [=](QPainter& p) { folder(p, false, blue); },
        [=](QPainter& p) { folder(p, true, blue); },
        [=](QPainter& p) { folder(p, false, green); },
        [=](QPainter& p) { folder(p, true, green); },
        [=](QPainter& p) { page(p, blue); },
        [=](QPainter& p) {
            // A transparent line colour leaves the sheet blank, so only the green hill and the sun
            // show on it.
            page(p, QColor(0, 0, 0, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(green);
            p.drawPolygon(QPolygonF{QPointF(5, 13), QPointF(8, 8), QPointF(10, 11), QPointF(11, 9.5),
                                    QPointF(12.5, 13)});
            p.setBrush(QColor(240, 190, 60));
            p.drawEllipse(QRectF(9.5, 5.5, 2.5, 2.5));
        },
        [=](QPainter& p) {
            // Three bars, each one unit right and four down from the last, at y 2.5, 6.5 and 10.5.
            // The middle one is green.
            for (int i = 0; i < 3; ++i) {
                p.setPen(ink(blue.darker(140)));
                p.setBrush(i == 1 ? green : blue);
                p.drawRect(QRectF(2.5 + i, 2.5 + 4 * i, 10, 3));
            }
        },
        [=](QPainter& p) {
            p.setPen(ink(green.darker(150)));
            p.setBrush(green);
            p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
            p.setPen(ink(QColor(255, 255, 255), 1.6));
            p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
            p.drawLine(QPointF(8.5, 5.8), QPointF(10.7, 8));
            p.drawLine(QPointF(8.5, 10.2), QPointF(10.7, 8));
        },
        [=](QPainter& p) {
            p.setPen(ink(red.darker(150)));
            p.setBrush(red);
            p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
            p.setPen(ink(QColor(255, 255, 255), 1.8));
            p.drawLine(QPointF(8, 5), QPointF(8, 8.8));
            // With a round cap, the point is drawn as a dot the pen's width across, forming the
            // exclamation mark's dot.
            p.drawPoint(QPointF(8, 11));
        },
        [=](QPainter& p) {
            corner(p, false, [&](QPainter& q) {
                // A wider white stroke is drawn first under the coloured one, giving the overlay a
                // white outline. The X and the check below do the same.
                q.setPen(ink(QColor(255, 255, 255), 2.2));
                q.drawLine(QPointF(1.5, 5.5), QPointF(5.5, 1.5));
                q.setPen(ink(blue, 1.3));
                q.drawLine(QPointF(1.5, 5.5), QPointF(5.5, 1.5));
                q.drawLine(QPointF(3, 1.5), QPointF(5.5, 1.5));
                q.drawLine(QPointF(5.5, 1.5), QPointF(5.5, 4));
            });
        },
        [=](QPainter& p) {
            corner(p, true, [&](QPainter& q) {
                q.setPen(ink(QColor(255, 255, 255), 2.6));
                q.drawLine(QPointF(1.5, 1.5), QPointF(5.5, 5.5));
                q.drawLine(QPointF(5.5, 1.5), QPointF(1.5, 5.5));
                q.setPen(ink(red, 1.5));
                q.drawLine(QPointF(1.5, 1.5), QPointF(5.5, 5.5));
                q.drawLine(QPointF(5.5, 1.5), QPointF(1.5, 5.5));
            });
        },
        [=](QPainter& p) {
            corner(p, false, [&](QPainter& q) {
                q.setPen(ink(QColor(255, 255, 255), 1));
                q.setBrush(QColor(230, 120, 30));
                q.drawEllipse(QRectF(0.5, 0.5, 6, 6));
            });
        },
        [=](QPainter& p) {
            corner(p, false, [&](QPainter& q) {
                q.setPen(ink(QColor(255, 255, 255), 2.8));
                q.drawPolyline(QPolygonF{QPointF(1, 3.5), QPointF(3, 5.5), QPointF(6.5, 1.5)});
                q.setPen(ink(green.darker(120), 1.5));
                q.drawPolyline(QPolygonF{QPointF(1, 3.5), QPointF(3, 5.5), QPointF(6.5, 1.5)});
            });
        },
        [=](QPainter& p) {
            corner(p, false, [&](QPainter& q) {
                q.setPen(ink(red.darker(140), 1));
                q.setBrush(Qt::NoBrush);
                // drawArc takes angles in sixteenths of a degree, so 0 to 180 * 16 draws the upper
                // half of the 4x5 ellipse. That half is the shackle above the body at y 3.
                q.drawArc(QRectF(1.5, 0.5, 4, 5), 0, 180 * 16);
                q.setBrush(red);
                q.drawRect(QRectF(0.5, 3, 6, 4));
            });
        },
        [=](QPainter& p) {
            corner(p, true, [&](QPainter& q) {
                q.setPen(ink(QColor(255, 255, 255), 1));
                q.setBrush(QColor(240, 180, 30));
                q.drawPolygon(QPolygonF{QPointF(3.5, 0), QPointF(7, 3.2), QPointF(6, 7), QPointF(1, 7),
                                        QPointF(0, 3.2)});
            });
        },
        [=](QPainter& p) {
            p.setPen(ink(blue.darker(140)));
            p.setBrush(blue);
            p.drawPolygon(QPolygonF{QPointF(4.5, 1.5), QPointF(11.5, 1.5), QPointF(11.5, 14.5),
                                    QPointF(8, 11), QPointF(4.5, 14.5)});
        },
    };
}

QImage dataImageStrip(int size)
{
    const QList<Drawing> drawings = dataImageDrawings();
    // The strip has one cell per drawing. Each drawing runs between save and restore so its pen,
    // brush and any translation stay inside its cell. The painter then moves 16 units right: at
    // size 24, cell 2 starts at pixel 48.
    return drawScaled(int(drawings.size()) * size, size, size / 16.0, [&](QPainter& painter) {
        for (const Drawing& draw : drawings) {
            painter.save();
            draw(painter);
            painter.restore();
            painter.translate(16, 0);
        }
    });
}

} // namespace

QList<Artwork> dataViewArt()
{
    QList<Artwork> artworks{
        {QStringLiteral("VISTABAR3"),
         bar(QColor(125, 162, 206), QColor(220, 235, 252), QColor(193, 219, 252))},
        {QStringLiteral("VISTABARHOT"),
         bar(QColor(184, 214, 251), QColor(250, 251, 253), QColor(235, 243, 253))},
        {QStringLiteral("BARBUTTONS"), barButtons(16)},
        {QStringLiteral("BARBUTTONS_L"), barButtons(24)},
        {QStringLiteral("BARBUTTONS_XL"), barButtons(32)},
        {QStringLiteral("TREEBUTTONS"), treeButtons()},
        {QStringLiteral("BUILDIMAGE"), buildImage()},
        {QStringLiteral("DRAGCOPY"), dragCursor([](QPainter& p) {
             p.setPen(ink(QColor(0, 0, 0), 1.4));
             p.drawLine(QPointF(25, 22), QPointF(25, 28));
             p.drawLine(QPointF(22, 25), QPointF(28, 25));
         })},
        {QStringLiteral("DRAGMOVE"), dragCursor([](QPainter& p) {
             p.setPen(ink(QColor(0, 0, 0), 1.2));
             p.drawLine(QPointF(22, 25), QPointF(28, 25));
             p.drawLine(QPointF(25.5, 22.5), QPointF(28, 25));
             p.drawLine(QPointF(25.5, 27.5), QPointF(28, 25));
         })},
        {QStringLiteral("DRAGLINK"), dragCursor([](QPainter& p) {
             p.setPen(ink(QColor(0, 0, 0), 1.2));
             p.drawLine(QPointF(22, 28), QPointF(28, 22));
             p.drawLine(QPointF(24.5, 22), QPointF(28, 22));
             p.drawLine(QPointF(28, 22), QPointF(28, 25.5));
         })},
        {QStringLiteral("DRAGDELETE"), dragCursor([](QPainter& p) {
             p.setPen(ink(QColor(200, 0, 0), 1.4));
             p.drawLine(QPointF(22, 22), QPointF(28, 28));
             p.drawLine(QPointF(28, 22), QPointF(22, 28));
         })},
    };
    // Classes 1 to 3 give sizes 16, 24 and 32. OPEN2, for example, is 24 pixels at scale 1.5.
    for (int cls = 1; cls <= 3; ++cls) {
        artworks.append({QStringLiteral("OPEN%1").arg(cls), expandGlyph(8 + 8 * cls, true)});
        artworks.append({QStringLiteral("CLOSE%1").arg(cls), expandGlyph(8 + 8 * cls, false)});
    }
    // All five strips hold the same 30 cells, so DATAIMAGES32 is 960x32 and DATAIMAGES16 is
    // 480x16.
    for (int size : {16, 24, 32, 48, 64})
        artworks.append({QStringLiteral("DATAIMAGES%1").arg(size), dataImageStrip(size)});
    return artworks;
}
