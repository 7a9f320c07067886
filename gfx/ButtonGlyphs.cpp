/*
 * Draws the chevron and cross glyphs from text patterns in which 'X' marks a filled cell and any
 * other character an empty one. drawPattern turns the pattern for the direction, makes each cell a
 * square of scale pixels, centres the result in the rectangle and fills one square per marked
 * cell. The chevron's cell size follows the screen resolution; the cross is always drawn at one
 * pixel per cell.
 */
#include "gfx/ButtonGlyphs.h"

#include "gfx/ScreenDPI.h"
#include "gfx/SystemColors.h"

#include <QPainter>
#include <array>

namespace gfx {
namespace {

// The chevron pointing down; other directions turn it.
constexpr std::array<const char*, 5> kChevron = {
    "XX.....XX", ".XX...XX.", "..XX.XX..", "...XXX...", "....X....",
};

constexpr std::array<const char*, 8> kCross = {
    "XX......XX", ".XX....XX.", "..XX..XX..", "...XXXX...",
    "...XXXX...", "..XX..XX..", ".XX....XX.", "XX......XX",
};

template <std::size_t Rows>
void drawPattern(QPainter& painter, const QRect& rect, const std::array<const char*, Rows>& pattern,
                 GlyphDirection direction, int scale, bool enabled, bool pressed)
{
    // Every row is taken to be as long as the first.
    const int columns = int(std::char_traits<char>::length(pattern[0]));
    const int rows = int(Rows);
    // Left and right turn the pattern a quarter and swap its extents: the 9 by 5 chevron becomes 5
    // wide and 9 tall.
    const bool turned = direction == GlyphDirection::Left || direction == GlyphDirection::Right;
    const int width = (turned ? rows : columns) * scale;
    const int height = (turned ? columns : rows) * scale;
    // Integer centring: a turned chevron at scale 2 (10 by 18) in a 16 by 16 rectangle at the
    // origin starts at x 3 and y -1, so a glyph larger than the rectangle overhangs it.
    int left = rect.left() + (rect.width() - width) / 2;
    int top = rect.top() + (rect.height() - height) / 2;
    // A disabled glyph never shifts, even while pressed.
    if (enabled && pressed) {
        ++left;
        ++top;
    }
    const QColor color = enabled ? QColor(Qt::black) : systemQColor(COLOR_BTNSHADOW);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (pattern[std::size_t(row)][column] != 'X')
                continue;
            int x = column;
            int y = row;
            switch (direction) {
            case GlyphDirection::Down:
                break;
            case GlyphDirection::Up:
                y = rows - 1 - row;
                break;
            // Right transposes the cells, so the chevron's tip at row 4, column 4 lands in the
            // last column, x 4; Left also mirrors across, putting the tip at x 0.
            case GlyphDirection::Right:
                x = row;
                y = column;
                break;
            case GlyphDirection::Left:
                x = rows - 1 - row;
                y = column;
                break;
            }
            painter.fillRect(left + x * scale, top + y * scale, scale, scale, color);
        }
    }
}

} // namespace

void drawChevron(QPainter& painter, const QRect& rect, GlyphDirection direction, bool enabled, bool pressed)
{
    // The max keeps cells at least one pixel wide when the scaled value is below 1.
    const int scale = std::max(1, ScaleToScreenDPI(1));
    drawPattern(painter, rect, kChevron, direction, scale, enabled, pressed);
}

void drawCross(QPainter& painter, const QRect& rect, bool enabled, bool pressed)
{
    drawPattern(painter, rect, kCross, GlyphDirection::Down, 1, enabled, pressed);
}

} // namespace gfx
