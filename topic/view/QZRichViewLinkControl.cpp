/*
 * Draws an embedded topic's own TQZRichView: the whole widget for a preview, or only its document
 * clipped to a rectangle, at a width fixed without scroll bars.
 */
#include "topic/view/QZRichViewLinkControl.h"

#include <QPainter>

void TQZRichViewLinkControl::PaintTo(QPainter& Painter)
{
    FView->render(&Painter);
}

void TQZRichViewLinkControl::SetClientWidth(int Width)
{
    FView->SetNoScrollBars(true);
    FView->SetFixedClientWidth(Width);
}

void TQZRichViewLinkControl::DrawDocument(QPainter& Painter, const QRect& Rect)
{
    // Saved and restored so the clip set here does not stay on the caller's painter.
    Painter.save();
    Painter.setClipRect(Rect);
    FView->RenderDocument(Painter, Rect.topLeft());
    Painter.restore();
}
