#pragma once

#include <QSize>

class QPainter;
class QRect;

// The control an object item embeds: the rich-text control of an embedded topic (its
// own document) or the stand-in of an OLE object. The topic control's layer makes them;
// the item owns its control and measures itself by it.
class IQZLinkControl
{
public:
    virtual ~IQZLinkControl() = default;

    // In pixels.
    virtual QSize Size() const = 0;
    // The control paints itself with its top left at (0, 0).
    virtual void PaintTo(QPainter& Painter) = 0;

    // The embedded topic's document, laid out to a client width (pixels).
    virtual void SetClientWidth(int Width) = 0;
    virtual int DocumentHeight() = 0;
    // Draws the document from its top into the rectangle.
    virtual void DrawDocument(QPainter& Painter, const QRect& Rect) = 0;
    // The resolution the embedded document is laid out at; it lays itself out again.
    virtual void UpdateDPI(int Value) = 0;
};
