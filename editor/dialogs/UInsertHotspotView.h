#pragma once

#include <QPixmap>
#include <QWidget>

class TQZRVHotspot;

// The checkerboard tile behind pictures: a square of 8 × s pixels (s = screen resolution
// div 96, at least 1), white, with light grey squares at top right and bottom left.
QPixmap HotspotBackgroundTile(int APixelsPerInch);

// Tiles the checkerboard everywhere except under the picture.
class TQZHotspotPaintBox : public QWidget
{
public:
    explicit TQZHotspotPaintBox(QWidget* AParent = nullptr);
    void SetBackground(const QPixmap& ATile) { FTile = ATile; }
    void SetImageRect(const QRect& ARect) { FImageRect = ARect; }

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    QPixmap FTile;
    QRect FImageRect;
};

// One hotspot on the view: grey cross-hatched, a dotted yellow outline as wide as the zoom.
class TQZHotspotShape : public QWidget
{
public:
    TQZHotspotShape(TQZRVHotspot* AHotspot, QWidget* AParent);
    TQZRVHotspot* Tag() const { return FTag; }
    bool IsEllipse() const { return FEllipse; }
    void SetEllipse(bool Value);
    void SetPenWidth(int Value);

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    TQZRVHotspot* FTag;
    bool FEllipse = false;
    int FPenWidth = 1;
};
