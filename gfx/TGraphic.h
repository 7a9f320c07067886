#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSize>

class QPainter;

// A picture kind that loads from a file's bytes and draws itself into a rectangle.
class TGraphic
{
public:
    virtual ~TGraphic() = default;

    virtual bool Empty() const = 0;
    virtual QSize Size() const = 0;
    // False, leaving the picture empty, when the data is not of this kind.
    virtual bool LoadFromData(const QByteArray& AData) = 0;
    // Leaves the canvas's state as it found it.
    virtual void Draw(QPainter& ACanvas, const QRectF& ARect) const = 0;
};
