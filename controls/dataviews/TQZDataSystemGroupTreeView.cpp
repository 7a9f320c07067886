/*
 * Draws each top-level node and its visible descendants as one bordered card. The top-level row is
 * the card's top, or a one-row card when no children show. Its last visible descendant is the
 * bottom, and rows between are the middle. Frames reach FBorderWidth past the row edges and are
 * clipped to the row, so adjacent rows join without inner borders. Each card after the first
 * starts kCardGap pixels lower, matched by ExtraNodeHeight and the selection bar.
 */
#include "controls/dataviews/TQZDataSystemGroupTreeView.h"

#include "gfx/SystemColors.h"

#include <QPainter>

namespace {

// Rows below the first top-level one start this much lower inside their row.
constexpr int kCardGap = 3;

} // namespace

TQZCustomDataSystemGroupTreeView::TQZCustomDataSystemGroupTreeView(QWidget* AOwner)
    : TQZDataSystemTreeView(AOwner)
{
    FShowTreeLines = false;
}

bool TQZCustomDataSystemGroupTreeView::IsFirstTopLevel(TQZDataNode* ANode) const
{
    return ANode && ANode->Parent == RootNode() && ANode->Index == 0;
}

bool TQZCustomDataSystemGroupTreeView::HasVisibleChildren(TQZDataNode* ANode) const
{
    // A collapsed node counts as having no visible children, so its card ends with it.
    if (!IsExpandedNode(ANode))
        return false;
    return std::any_of(ANode->Children.begin(), ANode->Children.end(),
                       [this](const auto& child) { return !IsHiddenNode(child.get()); });
}

bool TQZCustomDataSystemGroupTreeView::IsActive(TQZDataNode* ANode) const
{
    TQZDataInfo* dataInfo = DataInfoOfNode(TopLevelAncestor(ANode));
    return dataInfo && dataInfo->IsActive();
}

TQZDataNode* TQZCustomDataSystemGroupTreeView::LastVisibleDescendant(TQZDataNode* Node) const
{
    // Follows the last unhidden child of each expanded node. Example: an expanded group with
    // children A and collapsed B gives B.
    if (!HasVisibleChildren(Node))
        return Node;
    for (auto it = Node->Children.rbegin(); it != Node->Children.rend(); ++it) {
        if (!IsHiddenNode(it->get()))
            return LastVisibleDescendant(it->get());
    }
    return Node;
}

TQZDataNode* TQZCustomDataSystemGroupTreeView::TopLevelAncestor(TQZDataNode* Node) const
{
    // Climbs until the parent is the root. The root or a parentless node is returned as it is.
    while (Node && Node->Parent && Node->Parent != RootNode())
        Node = Node->Parent;
    return Node;
}

int TQZCustomDataSystemGroupTreeView::ExtraNodeHeight(TQZDataNode* ANode) const
{
    const bool laterTopLevel = ANode && ANode->Parent == RootNode() && !IsFirstTopLevel(ANode);
    // Every row is 2 pixels taller, and later top-level rows 3 more, 5 in all.
    return 2 + (laterTopLevel ? kCardGap : 0);
}

void TQZCustomDataSystemGroupTreeView::PaintGroupCell(QPainter& ACanvas, TQZDataNode*, bool Active,
                                                      const QRect& FrameRect, const QRect& CellRect) const
{
    ACanvas.fillRect(CellRect, palette().color(QPalette::Base));
    ACanvas.save();
    // clNone means no fill, or for the border no pen.
    ACanvas.setBrush(FCellColor == rv::clNone ? QBrush(Qt::NoBrush) : QBrush(gfx::qColorOf(FCellColor)));
    const rv::TColor border = Active ? FActiveBorderColor : FBorderColor;
    ACanvas.setPen(border == rv::clNone ? QPen(Qt::NoPen) : QPen(gfx::qColorOf(border), FBorderWidth));
    ACanvas.drawRect(FrameRect.adjusted(0, 0, -1, -1));
    ACanvas.restore();
}

void TQZCustomDataSystemGroupTreeView::PaintSingleRowCard(QPainter& ACanvas, TQZDataNode* Node,
                                                          const QRect& CellRect) const
{
    const QRect frame = CellRect.adjusted(0, IsFirstTopLevel(Node) ? 0 : kCardGap, 0, 0);
    PaintGroupCell(ACanvas, Node, IsActive(Node), frame, CellRect);
}

void TQZCustomDataSystemGroupTreeView::PaintCardTopRow(QPainter& ACanvas, TQZDataNode* Node,
                                                       const QRect& CellRect) const
{
    // The bottom edge lies FBorderWidth below the row and is clipped away, leaving the top row
    // open at the bottom.
    const QRect frame = CellRect.adjusted(0, IsFirstTopLevel(Node) ? 0 : kCardGap, 0, FBorderWidth);
    PaintGroupCell(ACanvas, Node, IsActive(Node), frame, CellRect);
}

void TQZCustomDataSystemGroupTreeView::PaintCardMiddleRow(QPainter& ACanvas, TQZDataNode* Node,
                                                          const QRect& CellRect) const
{
    // Both edges lie outside the row, so only the side borders show.
    PaintGroupCell(ACanvas, Node, IsActive(Node), CellRect.adjusted(0, -FBorderWidth, 0, FBorderWidth),
                   CellRect);
}

void TQZCustomDataSystemGroupTreeView::PaintCardBottomRow(QPainter& ACanvas, TQZDataNode* Node,
                                                          const QRect& CellRect) const
{
    PaintGroupCell(ACanvas, Node, IsActive(Node), CellRect.adjusted(0, -FBorderWidth, 0, 0), CellRect);
}

void TQZCustomDataSystemGroupTreeView::PaintNodeBackground(QPainter& APainter, TQZDataNode* ANode,
                                                           const QRect& ARect) const
{
    if (!ANode)
        return;
    // The cell spans the viewport width so the card covers every column.
    const QRect cell(ARect.left(), ARect.top(), viewport()->width(), ARect.height());
    APainter.save();
    APainter.setClipRect(cell);
    if (ANode->Parent == RootNode()) {
        if (HasVisibleChildren(ANode))
            PaintCardTopRow(APainter, ANode, cell);
        else
            PaintSingleRowCard(APainter, ANode, cell);
    } else if (LastVisibleDescendant(TopLevelAncestor(ANode)) == ANode) {
        PaintCardBottomRow(APainter, ANode, cell);
    } else {
        PaintCardMiddleRow(APainter, ANode, cell);
    }
    APainter.restore();
}

QRect TQZCustomDataSystemGroupTreeView::SelectionBarRect(TQZDataNode* ANode, const QRect& ARow) const
{
    QRect bar = TQZDataSystemTreeView::SelectionBarRect(ANode, ARow);
    // A later card's bar starts below the gap. A non-bottom row inside a card gets one extra pixel
    // at the bottom.
    if (ANode && ANode->Parent == RootNode() && !IsFirstTopLevel(ANode))
        bar.setTop(bar.top() + kCardGap);
    else if (ANode && ANode->Parent != RootNode() && LastVisibleDescendant(TopLevelAncestor(ANode)) != ANode)
        bar.setBottom(bar.bottom() + 1);
    return bar;
}
