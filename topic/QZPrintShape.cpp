/*
 * Draws a layout shape. Blank shapes show only a dash-dot frame on the designer, blue when HRef is
 * set, and nothing in any other print mode. Other shapes scale the pen from 96-dpi pixels to the
 * device and inset the box by half the pen width so the stroke stays inside. Square variants
 * centre a square of the shorter side before drawing.
 */
#include "topic/QZPrintShape.h"

#include <QPainter>

int TQZPrintShape::PaintToCanvas(QPainter& aCanvas, const QRect& aRect, bool DoDraw, bool)
{
    if (!DoDraw)
        return 0;
    aCanvas.save();
    if (Shape == stBlank) {
        if (PrintMode() == pmNone) {
            aCanvas.setPen(
                QPen(HRef.isEmpty() ? QColor(128, 128, 128) : QColor(Qt::blue), 1, Qt::DashDotLine));
            aCanvas.setBrush(Qt::NoBrush);
            aCanvas.drawRect(aRect.adjusted(0, 0, -1, -1));
        }
        aCanvas.restore();
        return 0;
    }
    QPen pen = Pen;
    const int resolution = aCanvas.device()->logicalDpiX();
    // A one-pixel pen stays one pixel at any resolution; width 3 at 600 dpi becomes 18.
    if (pen.width() > 1)
        pen.setWidth(pen.width() * resolution / QZLayoutPixelsPerInch);
    // A shape without a pen is outlined with a one-pixel white pen instead.
    if (pen.style() == Qt::NoPen)
        pen = QPen(Qt::white, 1);
    aCanvas.setPen(pen);
    aCanvas.setBrush(Brush);
    // Pen 18 on a rectangle 0..599 gives h 9, X 9 and W 582.
    const int h = pen.width() / 2;
    const int X = aRect.left() + h;
    const int Y = aRect.top() + h;
    int W = aRect.right() + 1 - h - X;
    int H = aRect.bottom() + 1 - h - Y;
    // A zero-width pen draws one pixel past the right and bottom, so the box shrinks by one.
    if (pen.width() == 0) {
        --W;
        --H;
    }
    const int S = std::min(W, H);
    QRect box(X, Y, W, H);
    // W 300 and H 100 give a 100×100 square starting 100 pixels right of X.
    if (Shape == stSquare || Shape == stRoundSquare || Shape == stCircle)
        box = QRect(X + (W - S) / 2, Y + (H - S) / 2, S, S);
    switch (Shape) {
    case stRectangle:
    case stSquare:
        aCanvas.drawRect(box);
        break;
    case stRoundRect:
    case stRoundSquare:
        // The corner radius is one eighth of the shorter side.
        aCanvas.drawRoundedRect(box, S / 8.0, S / 8.0);
        break;
    case stEllipse:
    case stCircle:
        aCanvas.drawEllipse(box);
        break;
    case stHorzline:
        aCanvas.drawLine(X, Y + H / 2, X + W, Y + H / 2);
        break;
    case stVertline:
        aCanvas.drawLine(X + W / 2, Y, X + W / 2, Y + H);
        break;
    case stDiagLineRight:
        aCanvas.drawLine(X, Y, X + W, Y + H);
        break;
    case stDiagLineLeft:
        aCanvas.drawLine(X + W, Y, X, Y + H);
        break;
    case stBlank:
        break;
    }
    aCanvas.restore();
    return 0;
}
