/*
 * Paints each row itself instead of through the style. drawRow lays down, in order, the node
 * background, the selection or hot bar with any drop mark, a group header, each visible cell
 * through its item delegate, and last the dotted focus frame. PaintNodeBackground and
 * SelectionBarRect are overridden by the group view to draw cards. A node may bring its own
 * background colour and image through its connector's display style.
 */
#include "controls/dataviews/TQZCustomDataSystemTreeView.h"

#include "controls/dataviews/TQZDataSystemModel.h"
#include "controls/dataviews/TQZDataSystemPainter.h"
#include "controls/dataviews/TQZDataSystemPictures.h"
#include "gfx/NineSlice.h"
#include "gfx/SystemColors.h"

#include <QBitmap>
#include <QHeaderView>
#include <QPainter>

void TQZCustomDataSystemTreeView::CreateLineBrush()
{
    // A checkerboard for dotted lines.
    QImage pattern(8, 8, QImage::Format_Mono);
    // (x + y) % 2 alternates the bits, giving a one-pixel checkerboard that the brush draws in the
    // Mid colour.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            pattern.setPixel(x, y, (x + y) % 2);
    }
    QBrush brush(palette().color(QPalette::Mid));
    brush.setTexture(QBitmap::fromImage(pattern));
    FLineDottedBrush = brush;
}

void TQZCustomDataSystemTreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    TQZDataNode* node = NodeOfIndex(index);
    // The row runs from x 0 to at least the viewport width, so backgrounds and bars cover the full
    // width when the columns are narrower. Example: viewport 400 and cell right edge 249 give
    // width 400.
    const QRect row(0, option.rect.top(), std::max(viewport()->width(), option.rect.right() + 1),
                    option.rect.height());
    PaintNodeBackground(*painter, node, row);
    PaintSelectionBar(*painter, node, row, option);
    PaintGroupHeaderAndPreview(*painter, node, row);
    // Cells are drawn by the painter alone: no style background, no selection colour.
    for (int visual = 0; visual < header()->count(); ++visual) {
        const int logical = header()->logicalIndex(visual);
        if (header()->isSectionHidden(logical))
            continue;
        // Each visible column, in visual order, gets its own rect from its viewport position and
        // width.
        QStyleOptionViewItem cell = option;
        cell.rect = QRect(columnViewportPosition(logical), option.rect.top(), columnWidth(logical),
                          option.rect.height());
        // With one column, the cell stretches to the row's right edge instead of stopping at the
        // column width.
        if (FModel->columnCount({}) == 1)
            cell.rect.setRight(row.right());
        itemDelegateForIndex(index.sibling(index.row(), logical))
            ->paint(painter, cell, index.sibling(index.row(), logical));
    }
    PaintFocusFrame(*painter, node, row);
}

void TQZCustomDataSystemTreeView::PaintNodeBackground(QPainter& APainter, TQZDataNode* ANode,
                                                      const QRect& ARect) const
{
    const TQZDataInfoConnector* connector = ANode ? ANode->Connector.get() : nullptr;
    QColor color = palette().color(QPalette::Base);
    // Only a connector with its own display style changes the background. A colour of clNone keeps
    // Base, and an image is drawn unscaled at the row's top-left.
    if (connector && !connector->DefaultPaint()) {
        const TQZTreeDisplayRec& style = connector->TreeDisplayStyle();
        if (style.BackgroundColor != rv::clNone)
            color = gfx::qColorOf(style.BackgroundColor);
        APainter.fillRect(ARect, color);
        if (!style.BackgroundImage.isNull())
            APainter.drawImage(ARect.topLeft(), style.BackgroundImage);
        return;
    }
    APainter.fillRect(ARect, color);
}

QRect TQZCustomDataSystemTreeView::SelectionBarRect(TQZDataNode*, const QRect& ARow) const
{
    // The bar is the viewport width less the horizontal offset, inset one pixel on every side, and
    // list-view mode widens it 3 pixels to the right. Example: width 300 and offset 20 give a bar
    // from x 1 to 278.
    QRect bar(0, ARow.top(), viewport()->width() - horizontalOffset(), ARow.height());
    bar.adjust(1, 1, -1, -1);
    if (FTreeDisplayMode == tdmListView)
        bar.adjust(0, 0, 3, 0);
    return bar;
}

void TQZCustomDataSystemTreeView::PaintSelectionBar(QPainter& APainter, TQZDataNode* ANode, const QRect& ARow,
                                                    const QStyleOptionViewItem& AOption) const
{
    const TQZDataSystemPictures& pictures = DataSystemPictures();
    const TQZGDIPPicture* picture = nullptr;
    // Selection takes precedence over hot tracking, and hot tracking over a drop onto the node.
    if (IsSelected(ANode))
        picture = &pictures.SelectionBar;
    else if (FHotTrack && (AOption.state & QStyle::State_MouseOver))
        picture = &pictures.HotBar;
    else if (ANode == FDropTargetNode && FDropTargetMode == qzdmOnNode)
        picture = &pictures.SelectionBar;
    if (picture)
        DrawGDIPPicture(APainter, SelectionBarRect(ANode, ARow), picture);
    if (ANode != FDropTargetNode || (FDropTargetMode != qzdmAbove && FDropTargetMode != qzdmBelow))
        return;
    // The drop mark between rows.
    const int y = FDropTargetMode == qzdmAbove ? ARow.top() : ARow.bottom() - 1;
    APainter.fillRect(QRect(0, y, ARow.width(), 2), palette().color(QPalette::Highlight));
}

void TQZCustomDataSystemTreeView::PaintGroupHeaderAndPreview(QPainter& APainter, TQZDataNode* ANode,
                                                             const QRect& ARect) const
{
    if (ANode && ANode->Connector && ANode->Connector->GroupHeaderNode())
        FPainter->PaintGroupHeader(APainter, ANode, ARect);
}

void TQZCustomDataSystemTreeView::PaintFocusFrame(QPainter& APainter, TQZDataNode* ANode,
                                                  const QRect& ARect) const
{
    // Only the focused node gets the frame, only while the view has focus, drawn inside its
    // selection bar.
    if (ANode != FocusedNode() || !hasFocus())
        return;
    APainter.save();
    APainter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
    APainter.setBrush(Qt::NoBrush);
    APainter.drawRect(SelectionBarRect(ANode, ARect).adjusted(1, 1, -2, -2));
    APainter.restore();
}
