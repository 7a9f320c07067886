#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace gfx {

// Fills the rectangle one pixel line at a time from start to end: top to bottom for a
// vertical gradient, left to right for a horizontal one. The first line is exactly start
// and the last exactly end.
void fillGradient(QPainter& painter, const QRect& rect, const QColor& start, const QColor& end,
                  Qt::Orientation direction);

// Whether the display shows more than 256 colours; asked once.
bool displayHasManyColors();

} // namespace gfx
