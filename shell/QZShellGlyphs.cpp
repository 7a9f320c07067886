/*
 * Draws the icons of the image lists in code. drawGlyph gives each glyph a transparent,
 * antialiased image of the list's size and scales a 16-unit grid onto it, so every shape helper
 * draws in grid units whatever the list's size. The three Add functions append their glyphs in a
 * fixed order, so a glyph's index in a list follows from that order.
 */
#include "shell/QZShellGlyphs.h"

#include "gfx/TCustomImageList.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace {

// Glyphs are drawn on a 16-unit grid scaled to the list's size.
constexpr qreal kGrid = 16.0;

const QColor kInk(0x40, 0x40, 0x40);
const QColor kBlue(0x1e, 0x6f, 0xc8);
const QColor kFolder(0xe8, 0xb0, 0x3c);
const QColor kPaper(0xfa, 0xfa, 0xfa);
const QColor kRed(0xd0, 0x33, 0x2b);
const QColor kGreen(0x2e, 0x9a, 0x44);

using GlyphPainter = std::function<void(QPainter& painter)>;

// A 32×32 list scales by 2, so the grid point (8, 8) lands on pixel (16, 16); a list that is not
// square stretches the glyph.
QImage drawGlyph(const TCustomImageList& AList, const GlyphPainter& APaint)
{
    QImage image(AList.Width(), AList.Height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(AList.Width() / kGrid, AList.Height() / kGrid);
    APaint(painter);
    return image;
}

QPen pen(const QColor& AColor, qreal AWidth = 1.0)
{
    return QPen(AColor, AWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The closed folder is its tab and body; an open one adds a lighter front flap over the lower
// part.
void drawFolder(QPainter& APainter, const QColor& AOutline, bool AOpen)
{
    APainter.setPen(pen(AOutline));
    APainter.setBrush(kFolder);
    APainter.drawPolygon(QPolygonF({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {14.5, 5}, {14.5, 13.5}, {1.5, 13.5}}));
    if (!AOpen)
        return;
    APainter.setBrush(kFolder.lighter(120));
    APainter.drawPolygon(QPolygonF({{3.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {1.5, 13.5}}));
}

void drawPage(QPainter& APainter, const QRectF& ARect, const QColor& AOutline)
{
    APainter.setPen(pen(AOutline));
    APainter.setBrush(kPaper);
    APainter.drawRect(ARect);
    // Text lines every 2.5 units, starting 3 below the top and ending above the bottom edge: the
    // tree page (3.5, 1.5, 9, 13) gets lines at y 4.5, 7, 9.5 and 12, from x 5.5 to 10.5.
    for (qreal y = ARect.top() + 3; y < ARect.bottom() - 1; y += 2.5)
        APainter.drawLine(QPointF(ARect.left() + 2, y), QPointF(ARect.right() - 2, y));
}

void drawClose(QPainter& APainter)
{
    APainter.setPen(pen(kInk, 2.0));
    APainter.drawLine(QPointF(4, 4), QPointF(12, 12));
    APainter.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void drawPin(QPainter& APainter, bool APinned)
{
    // save and restore keep the rotation, pen and brush from reaching whatever the same glyph
    // draws next.
    APainter.save();
    if (!APinned) {
        // The unpinned pin is the same shape turned 90° about the grid's centre.
        APainter.translate(8, 8);
        APainter.rotate(90);
        APainter.translate(-8, -8);
    }
    APainter.setPen(pen(kInk));
    APainter.setBrush(APinned ? kBlue : kPaper);
    APainter.drawRect(QRectF(5.5, 1.5, 5, 7));
    APainter.drawLine(QPointF(3.5, 8.5), QPointF(12.5, 8.5));
    APainter.drawLine(QPointF(8, 8.5), QPointF(8, 14.5));
    APainter.restore();
}

// The kind of a compare-tree row, drawn in one of three looks.
void drawTreeEntry(QPainter& APainter, int AKind, const QColor& AOutline)
{
    // Kind 2 is a page, 1 an open folder and any other kind a closed folder.
    if (AKind == 2)
        drawPage(APainter, QRectF(3.5, 1.5, 9, 13), AOutline);
    else
        drawFolder(APainter, AOutline, AKind == 1);
}

void drawModifiedMark(QPainter& APainter)
{
    APainter.setPen(pen(Qt::white));
    APainter.setBrush(kRed);
    // Callers draw it after the entry, so the red dot lies on top at the lower right.
    APainter.drawEllipse(QPointF(12, 12), 3.5, 3.5);
}

void drawFlag(QPainter& APainter, const QColor& AColor)
{
    APainter.setPen(pen(kInk));
    APainter.drawLine(QPointF(3.5, 1.5), QPointF(3.5, 14.5));
    APainter.setBrush(AColor);
    APainter.drawPolygon(QPolygonF({{3.5, 2}, {13.5, 4.5}, {3.5, 8}}));
}

void drawCheck(QPainter& APainter)
{
    APainter.setPen(pen(kGreen, 2.5));
    APainter.drawPolyline(QPolygonF({{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}));
}

void drawStar(QPainter& APainter)
{
    QPainterPath star;
    // Ten points alternate between radius 7 and 3, 36° apart clockwise from the top: point 0 is
    // (8, 1.5), point 1 lies 3 units out at 36°.
    for (int point = 0; point < 10; ++point) {
        const qreal radius = point % 2 == 0 ? 7.0 : 3.0;
        const QPointF position =
            QPointF(8, 8.5) + radius * QPointF(std::sin(point * M_PI / 5), -std::cos(point * M_PI / 5));
        point == 0 ? star.moveTo(position) : star.lineTo(position);
    }
    star.closeSubpath();
    APainter.setPen(pen(kFolder.darker(150)));
    APainter.setBrush(kFolder);
    APainter.drawPath(star);
}

void drawGlobe(QPainter& APainter)
{
    APainter.setPen(pen(kBlue));
    APainter.setBrush(kBlue.lighter(170));
    APainter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    APainter.setBrush(Qt::NoBrush);
    APainter.drawEllipse(QRectF(5, 1.5, 6, 13));
    APainter.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
}

void drawPages(QPainter& APainter, int ACount)
{
    // Needs at least two pages, as the step divides by ACount − 1. Two pages are 8 wide at x 1.5
    // and 6.5; three are 6 wide at x 1.5, 5 and 8.5; each later page starts one unit lower, is one
    // unit shorter and covers the one before.
    const qreal width = ACount == 2 ? 8 : 6;
    for (int page = 0; page < ACount; ++page)
        drawPage(APainter, QRectF(1.5 + page * (13.0 - width) / (ACount - 1), 2.5 + page, width, 11 - page),
                 kInk);
}

} // namespace

void AddButtonGlyphs(TCustomImageList& AList)
{
    AList.Add(drawGlyph(AList, [](QPainter& painter) { drawPin(painter, false); }));
    AList.Add(drawGlyph(AList, [](QPainter& painter) { drawPin(painter, true); }));
    AList.Add(drawGlyph(AList, drawClose));
}

void AddTreeGlyphs(TCustomImageList& AList)
{
    // Three rows of the three kinds: ink outlines, white outlines, then ink with the modified
    // mark, so in a list that starts empty kind k of row r lands at 3r + k.
    for (int kind = 0; kind < 3; ++kind)
        AList.Add(drawGlyph(AList, [kind](QPainter& painter) { drawTreeEntry(painter, kind, kInk); }));
    for (int kind = 0; kind < 3; ++kind)
        AList.Add(drawGlyph(AList, [kind](QPainter& painter) { drawTreeEntry(painter, kind, Qt::white); }));
    for (int kind = 0; kind < 3; ++kind) {
        AList.Add(drawGlyph(AList, [kind](QPainter& painter) {
            drawTreeEntry(painter, kind, kInk);
            drawModifiedMark(painter);
        }));
    }
    AList.Add(drawGlyph(AList, [](QPainter& painter) { drawFlag(painter, kRed); }));
    AList.Add(drawGlyph(AList, drawCheck));
}

void AddSessionGlyphs(TCustomImageList& AList)
{
    AList.Add(drawGlyph(AList, drawStar));
    AList.Add(drawGlyph(AList, [](QPainter& painter) { drawFolder(painter, kInk, false); }));
    AList.Add(drawGlyph(AList, [](QPainter& painter) { drawPin(painter, true); }));
    AList.Add(drawGlyph(AList, drawGlobe));
    AList.Add(drawGlyph(AList, [](QPainter& painter) { drawPages(painter, 2); }));
    AList.Add(drawGlyph(AList, [](QPainter& painter) { drawPages(painter, 3); }));
}
