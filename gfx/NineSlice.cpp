/*
 * Draws an image region cut into a 3 by 3 grid of cells whose corners keep the margin sizes.
 * sliceEdges cuts the source and the destination the same way. Each of the nine cells is drawn as
 * a scaled copy of its source cell, skipping cells that are empty on either side or lie outside
 * what the painter can show. DrawGDIPPicture applies this to the whole image of a TQZGDIPPicture.
 */
#include "gfx/NineSlice.h"

#include "gfx/TQZGDIPPicture.h"

#include <QPainter>
#include <algorithm>
#include <array>

namespace {

// The column edges (or row edges) of a rectangle cut with two margins; the inner edges
// never cross each other or the far side.
std::array<int, 4> sliceEdges(int start, int end, int startMargin, int endMargin)
{
    // With start 0, end 10 and margins 3 and 9, the edges are 0, 3, 3, 10: the middle is empty and
    // the far cell keeps 7 pixels instead of 9.
    const int innerStart = std::min(start + startMargin, end);
    const int innerEnd = std::min(std::max(end - endMargin, innerStart), end);
    return {start, innerStart, innerEnd, end};
}

// Shrinking a stretched source by one pixel keeps smoothing from pulling in its neighbour.
int stretchedSourceExtent(int source, int destination)
{
    // A 10-pixel source stretched to 40 samples 9 pixels; equal or shrinking sizes and one-pixel
    // sources stay as they are.
    return source < destination && source > 1 ? source - 1 : source;
}

QRectF visibleArea(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    // The device rectangle, mapped back through the inverse transform, gives the visible area in
    // the painter's coordinates; it is then narrowed to the clip's bounds when clipping is on.
    QRectF area = painter.transform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
    if (painter.hasClipping())
        area &= painter.clipBoundingRect();
    return area;
}

} // namespace

void DrawGDIPPictureSliced(QPainter& DC, const QRect& Dest, const QImage& Picture, const QRect& Source,
                           const QMargins& Margins)
{
    if (Picture.isNull())
        return;
    const auto sourceColumns =
        sliceEdges(Source.left(), Source.left() + Source.width(), Margins.left(), Margins.right());
    const auto sourceRows =
        sliceEdges(Source.top(), Source.top() + Source.height(), Margins.top(), Margins.bottom());
    const auto destColumns =
        sliceEdges(Dest.left(), Dest.left() + Dest.width(), Margins.left(), Margins.right());
    const auto destRows = sliceEdges(Dest.top(), Dest.top() + Dest.height(), Margins.top(), Margins.bottom());
    const QRectF visible = visibleArea(DC);

    DC.save();
    DC.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int sourceWidth = sourceColumns[column + 1] - sourceColumns[column];
            const int sourceHeight = sourceRows[row + 1] - sourceRows[row];
            const int destWidth = destColumns[column + 1] - destColumns[column];
            const int destHeight = destRows[row + 1] - destRows[row];
            // Margins wider than a side produce cells of width 0, which are skipped here.
            if (sourceWidth < 1 || sourceHeight < 1 || destWidth < 1 || destHeight < 1)
                continue;
            const QRect target(destColumns[column], destRows[row], destWidth, destHeight);
            // Cells outside the visible area are skipped before any scaling work.
            if (!visible.intersects(target))
                continue;
            const QRect source(sourceColumns[column], sourceRows[row],
                               stretchedSourceExtent(sourceWidth, destWidth),
                               stretchedSourceExtent(sourceHeight, destHeight));
            DC.drawImage(target, Picture, source);
        }
    }
    DC.restore();
}

void DrawGDIPPicture(QPainter& DC, const QRect& Dest, const TQZGDIPPicture* Picture)
{
    if (!Picture || Picture->Empty())
        return;
    // QMargins takes left, top, right, bottom, so the corners are 3 wide, the top row 9 tall and
    // the bottom row 2 tall.
    DrawGDIPPictureSliced(DC, Dest, Picture->Image(), Picture->Image().rect(), QMargins(3, 9, 3, 2));
}
