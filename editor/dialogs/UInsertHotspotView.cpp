/*
 * Draws the hotspot dialog's canvas and shapes. The paint box fills everything outside FImageRect
 * with a checker tile, or white when there is no tile, and leaves the picture's rectangle
 * unpainted. Each shape is a translucent widget that draws a dotted yellow outline over grey
 * cross-hatching, as a rectangle or an ellipse.
 */
#include "editor/dialogs/UInsertHotspotView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

QPixmap HotspotBackgroundTile(int APixelsPerInch)
{
    // Example: 192 pixels per inch gives scale 2 and half 8, so a 16 by 16 tile with two grey 8 by
    // 8 squares.
    const int scale = std::max(1, APixelsPerInch / 96);
    const int half = 4 * scale;
    QPixmap tile(2 * half, 2 * half);
    tile.fill(Qt::white);
    QPainter painter(&tile);
    const QColor grey(220, 220, 220);
    painter.fillRect(half, 0, half, half, grey);
    painter.fillRect(0, half, half, half, grey);
    return tile;
}

TQZHotspotPaintBox::TQZHotspotPaintBox(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("PaintBox"));
}

void TQZHotspotPaintBox::paintEvent(QPaintEvent* AEvent)
{
    QPainter painter(this);
    // The clip skips the picture's rectangle.
    painter.setClipRegion(QRegion(AEvent->rect()).subtracted(QRegion(FImageRect)));
    if (FTile.isNull())
        painter.fillRect(rect(), Qt::white);
    else
        painter.drawTiledPixmap(rect(), FTile);
}

TQZHotspotShape::TQZHotspotShape(TQZRVHotspot* AHotspot, QWidget* AParent) : QWidget(AParent), FTag(AHotspot)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void TQZHotspotShape::SetEllipse(bool Value)
{
    FEllipse = Value;
    update();
}

void TQZHotspotShape::SetPenWidth(int Value)
{
    FPenWidth = std::max(1, Value);
    update();
}

void TQZHotspotShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(Qt::yellow, FPenWidth, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(QBrush(QColor(0x80, 0x80, 0x80), Qt::DiagCrossPattern));
    // The outline stays inside the widget: with pen width 3 the inset is 1, so the area shrinks by
    // 1 px on the left and top and 2 px on the right and bottom.
    const int inset = FPenWidth / 2;
    const QRect area = rect().adjusted(inset, inset, -inset - 1, -inset - 1);
    if (FEllipse)
        painter.drawEllipse(area);
    else
        painter.drawRect(area);
}
