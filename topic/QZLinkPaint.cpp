#include "topic/QZLink.h"

#include "richtext/render/RVPaintContext.h"
#include "topic/QZLinkDrawer.h"

#include <QPainter>

// Drawing lays an equation out when its resolution changed; nothing else of the item changes.
bool TQZLink::Paint(QPainter& painter, const QRect& rect, const rv::TRVPaintContext& context) const
{
    TQZLinkDrawer drawer(const_cast<TQZLink&>(*this), painter, rect, context, false);
    drawer.PaintObject();
    return true;
}

bool TQZLink::Print(QPainter& painter, const QRect& rect, const rv::TRVPaintContext& context) const
{
    TQZLinkDrawer drawer(const_cast<TQZLink&>(*this), painter, rect, context, true);
    if (ObjectType() == otMathObject)
        drawer.PrintEquation();
    else
        drawer.DrawObject();
    return true;
}
