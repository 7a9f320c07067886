/*
 * Draws a table item in layers: the background colour and picture, the outer frame, then each cell
 * in row and column order. For each cell it draws the colour, borders, content clipped to the
 * cell, and the selection tint. Last come the rules between rows and columns. Cell rects and
 * content origins come from the table layout relative to the table's top left and are shifted by
 * topLeft. PaintFrame and PaintCellBorders share one scheme: the top and left sides take one
 * colour and the bottom and right the other, chosen by raised or lowered style.
 */
#include "richtext/render/RVDocumentPainter.h"

#include "richtext/model/RVDataLayout.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVTableLayout.h"
#include "richtext/render/RVPictureCache.h"
#include "richtext/render/RVQtColor.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <map>

namespace rv {

void TRVDocumentPainter::PaintTable(const TCustomRVData& data, int itemNo, const TRVTableLayout& layout,
                                    QPoint topLeft, const QRect& clip, bool selected)
{
    const TRVTableItemInfo& table = layout.Table();
    const QRect outer(topLeft, QSize(layout.Width(), layout.Height()));
    // A table that misses the clip draws nothing at all.
    if (!outer.intersects(clip))
        return;
    PaintTableBackground(table, outer);
    const int border = FContext.UnitsToDocPixels(table.BorderWidth);
    if (border > 0)
        PaintFrame(outer, border, table.BorderStyle, QColorOf(table.BorderColor, Qt::black),
                   QColorOf(table.BorderLightColor, Qt::white));
    for (int row = 0; row < table.RowCount(); ++row) {
        for (int col = 0; col < table.ColCount(); ++col) {
            const TRVTableCellData* cell = table.Cells(row, col);
            // Null cell slots are skipped here and in the rule collection.
            if (!cell)
                continue;
            const QRect rect = layout.CellRect(row, col).translated(topLeft);
            if (!rect.intersects(clip))
                continue;
            if (cell->Color != clNone)
                FPainter.fillRect(rect, QColorOf(cell->Color));
            PaintCellBorders(table, row, col, rect);
            // A cell with no layout still gets its colour and borders, just no content.
            if (const TRVDataLayout* cellLayout = layout.CellLayout(cell)) {
                FPainter.save();
                // IntersectClip narrows the painter's existing clip to the cell, so content that
                // overflows the cell is cut off. Passing clip & rect lets PaintData skip
                // paragraphs outside the visible part of the cell.
                FPainter.setClipRect(rect, Qt::IntersectClip);
                PaintData(*cell, *cellLayout, topLeft + layout.CellContentOrigin(row, col), clip & rect);
                FPainter.restore();
            }
            // The tint goes on after the content so it lies over the text. It applies when the
            // whole table item is selected or this cell is in the cell selection.
            if (selected || FOptions.Cells.Contains(data, itemNo, row, col))
                PaintSelectionOverlay(rect);
        }
    }
    // Rules come last so they lie over cell colours and borders.
    PaintTableRules(layout, topLeft);
}

void TRVDocumentPainter::PaintTableBackground(const TRVTableItemInfo& table, const QRect& outer)
{
    if (table.Color != clNone)
        FPainter.fillRect(outer, QColorOf(table.Color));
    if (table.BackgroundImage.isEmpty())
        return;
    const QImage& image = FPictures.Image(table.BackgroundImage);
    if (image.isNull())
        return;
    switch (table.BackgroundStyle) {
    case rvbsStretched:
        FPainter.drawImage(outer, image);
        break;
    case rvbsTiled:
        // The image is converted to a pixmap on each call.
        FPainter.drawTiledPixmap(outer, QPixmap::fromImage(image));
        break;
    // The picture keeps its natural size and is centred on the table; the clip cuts off any part
    // larger than the table.
    case rvbsCentered: {
        QRect placed(QPoint(), image.size());
        placed.moveCenter(outer.center());
        FPainter.save();
        FPainter.setClipRect(outer, Qt::IntersectClip);
        FPainter.drawImage(placed, image);
        FPainter.restore();
        break;
    }
    // rvbsColor leaves only the colour fill above.
    case rvbsColor:
        break;
    }
}

// Four bands of width pixels, each filled inside rect. Where they overlap at the corners the later
// fill wins, so the bottom and right colour shows at the top-right and bottom-left corners. For
// rect rows 0 to 99 with width 2, the bottom band is rows 98 and 99. Styles neither raised nor
// lowered use dark on all sides.
void TRVDocumentPainter::PaintFrame(const QRect& rect, int width, int style, const QColor& dark,
                                    const QColor& light)
{
    // Raised frames are light at the top left, lowered ones at the bottom right.
    const bool raised = style == rvtbRaised || style == rvtbRaisedColor;
    const bool lowered = style == rvtbLowered || style == rvtbLoweredColor;
    const QColor topLeft = raised ? light : dark;
    const QColor bottomRight = lowered ? light : dark;
    FPainter.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), topLeft);
    FPainter.fillRect(QRect(rect.left(), rect.top(), width, rect.height()), topLeft);
    FPainter.fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), bottomRight);
    FPainter.fillRect(QRect(rect.right() - width + 1, rect.top(), width, rect.height()), bottomRight);
}

void TRVDocumentPainter::PaintCellBorders(const TRVTableItemInfo& table, int row, int col, const QRect& rect)
{
    // The caller has already skipped null slots, so the cell pointer here is not null.
    const TRVTableCellData& cell = *table.Cells(row, col);
    const int width = FContext.UnitsToDocPixels(table.CellBorderWidth);
    // With no cell border width only the optional grid lines are drawn: one-pixel lines in the
    // read-only or normal grid pen.
    if (width <= 0) {
        if (!FOptions.GridLines)
            return;
        FPainter.save();
        FPainter.setPen(FOptions.ReadOnly
                            ? QPen(QColorOf(FStyle.GridReadOnlyColor, Qt::gray), 1, FStyle.GridReadOnlyStyle)
                            : QPen(QColorOf(FStyle.GridColor, Qt::gray), 1, FStyle.GridStyle));
        FPainter.setBrush(Qt::NoBrush);
        FPainter.drawRect(rect.adjusted(0, 0, -1, -1));
        FPainter.restore();
        return;
    }
    // A cell's own border colour overrides the table's.
    const QColor dark =
        QColorOf(cell.BorderColor != clNone ? cell.BorderColor : table.CellBorderColor, Qt::black);
    const QColor light = QColorOf(table.CellBorderLightColor, Qt::white);
    const bool raised = table.CellBorderStyle == rvtbRaised || table.CellBorderStyle == rvtbRaisedColor;
    const bool lowered = table.CellBorderStyle == rvtbLowered || table.CellBorderStyle == rvtbLoweredColor;
    const QColor topLeft = raised ? light : dark;
    const QColor bottomRight = lowered ? light : dark;
    // Only the sides marked in VisibleBorders are drawn, with the same band geometry as
    // PaintFrame.
    const TRVBooleanRect& sides = cell.VisibleBorders;
    if (sides.Top)
        FPainter.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), topLeft);
    if (sides.Left)
        FPainter.fillRect(QRect(rect.left(), rect.top(), width, rect.height()), topLeft);
    if (sides.Bottom)
        FPainter.fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), bottomRight);
    if (sides.Right)
        FPainter.fillRect(QRect(rect.right() - width + 1, rect.top(), width, rect.height()), bottomRight);
}

void TRVDocumentPainter::PaintTableRules(const TRVTableLayout& layout, QPoint topLeft)
{
    const TRVTableItemInfo& table = layout.Table();
    const int hWidth = FContext.UnitsToDocPixels(table.HRuleWidth);
    const int vWidth = FContext.UnitsToDocPixels(table.VRuleWidth);
    if (hWidth <= 0 && vWidth <= 0)
        return;
    // Rules run between rows and columns: from the tops and lefts of the cells that start there.
    std::map<int, int> rowTops;
    std::map<int, int> colLefts;
    for (int row = 0; row < table.RowCount(); ++row)
        for (int col = 0; col < table.ColCount(); ++col)
            if (table.Cells(row, col)) {
                const QRect rect = layout.CellRect(row, col);
                // try_emplace seeds the first cell's value and min then keeps the smallest top and
                // left found among the cells of each row and column.
                rowTops.try_emplace(row, rect.top());
                colLefts.try_emplace(col, rect.left());
                rowTops[row] = std::min(rowTops[row], rect.top());
                colLefts[col] = std::min(colLefts[col], rect.left());
            }
    // Negative spacings count as zero when centring rules in the gaps.
    const int spacingV = std::max(0, FContext.UnitsToDocPixels(table.CellVSpacing));
    const int spacingH = std::max(0, FContext.UnitsToDocPixels(table.CellHSpacing));
    // Row 0 has nothing above it, so it gets no rule. A rule runs the full table width, centred in
    // the gap above its row: top 50, spacing 4 and width 2 give rows 47 and 48.
    if (hWidth > 0)
        for (const auto& [row, top] : rowTops)
            if (row > 0)
                FPainter.fillRect(
                    QRect(topLeft.x(), topLeft.y() + top - (spacingV + hWidth) / 2, layout.Width(), hWidth),
                    QColorOf(table.HRuleColor, Qt::black));
    // Vertical rules follow the same rule per column and run the full table height.
    if (vWidth > 0)
        for (const auto& [col, left] : colLefts)
            if (col > 0)
                FPainter.fillRect(
                    QRect(topLeft.x() + left - (spacingH + vWidth) / 2, topLeft.y(), vWidth, layout.Height()),
                    QColorOf(table.VRuleColor, Qt::black));
}

} // namespace rv
