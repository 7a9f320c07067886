/*
 * Fills a rectangle with a linear gradient by painting one-pixel lines, each with channels
 * interpolated by step, and caches once whether the primary screen shows more than 256 colours.
 */
#include "gfx/GradientFill.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cmath>

namespace gfx {
namespace {

// Rounded linear interpolation: red 0 to 255 over three lines (last 2) gives 0, then 128 from
// 127.5, then 255.
int step(int from, int to, int line, int last)
{
    return from + int(std::lround(double(to - from) * line / last));
}

} // namespace

void fillGradient(QPainter& painter, const QRect& rect, const QColor& start, const QColor& end,
                  Qt::Orientation direction)
{
    if (rect.isEmpty())
        return;
    const bool vertical = direction == Qt::Vertical;
    const int lines = vertical ? rect.height() : rect.width();
    // One line or equal colours need no interpolation; a single line takes start, not end.
    if (lines == 1 || start == end) {
        painter.fillRect(rect, start);
        return;
    }
    const int last = lines - 1;
    for (int line = 0; line < lines; ++line) {
        // Built from red, green and blue only, so every line is opaque whatever the alpha of start
        // and end.
        const QColor color(step(start.red(), end.red(), line, last),
                           step(start.green(), end.green(), line, last),
                           step(start.blue(), end.blue(), line, last));
        if (vertical)
            painter.fillRect(rect.left(), rect.top() + line, rect.width(), 1, color);
        else
            painter.fillRect(rect.left() + line, rect.top(), 1, rect.height(), color);
    }
}

bool displayHasManyColors()
{
    // Worked out on the first call only; with no primary screen, many colours are assumed.
    static const bool many = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return !screen || screen->depth() > 8;
    }();
    return many;
}

} // namespace gfx
