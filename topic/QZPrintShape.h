#pragma once

#include "topic/QZPrintObject.h"

#include <QBrush>
#include <QPen>

enum TQZShapeType
{
    stRectangle,
    stSquare,
    stRoundRect,
    stRoundSquare,
    stEllipse,
    stCircle,
    stHorzline,
    stVertline,
    stDiagLineRight,
    stDiagLineLeft,
    stBlank
};

// A line, box or ellipse of a print layout; a blank shape marks a link area on the designer.
class TQZPrintShape : public TQZPrintObject
{
public:
    using TQZPrintObject::TQZPrintObject;
    QString ClassName() const override { return QStringLiteral("TQZPrintShape"); }

    TQZShapeType Shape = stHorzline;
    // Width in pixels at 96 dpi.
    QPen Pen = QPen(Qt::black, 1);
    QBrush Brush = QBrush(Qt::white);

    int PaintToCanvas(QPainter& aCanvas, const QRect& aRect, bool DoDraw, bool Printing) override;
};
