#pragma once

#include <QRect>

class QPainter;

// The small glyphs of scroll, menu and close buttons, centred in a rectangle: black when
// enabled, the shadow colour when disabled, one pixel right and down while pressed.
namespace gfx {

enum class GlyphDirection
{
    Up,
    Down,
    Left,
    Right,
};

// A filled chevron pointing in the direction, 9 by 5 pixels with strokes 2 pixels thick at
// 96 pixels per inch, scaled to the screen resolution.
void drawChevron(QPainter& painter, const QRect& rect, GlyphDirection direction, bool enabled, bool pressed);
// An X of two strokes 2 pixels thick, 10 by 8 pixels at every resolution.
void drawCross(QPainter& painter, const QRect& rect, bool enabled, bool pressed);

} // namespace gfx
