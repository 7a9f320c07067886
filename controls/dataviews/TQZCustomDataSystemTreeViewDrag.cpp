/*
 * Drags the selected data infos between views of this process through the global DragStore, not
 * through the mime data, which carries only an empty marker of kDataInfoMimeType. startDrag fills
 * and locks the store (BeginDataDrag) and runs a blocking QDrag. It then puts focus and selection
 * right again and frees the store (EndDataDrag). While the drag moves, the data info under the
 * cursor chooses copy, move or link and the accepted node is remembered for painting. A drop is
 * handed to DropOnNode, and RunGuarded wraps every call into data info code.
 */
#include "controls/dataviews/TQZCustomDataSystemTreeView.h"

#include "controls/GuardedHandler.h"
#include "controls/data/QZDataInfoStore.h"
#include "controls/data/QZDataSystem.h"
#include "controls/dataviews/TQZDataSystemModel.h"
#include "core/QZHooks.h"
#include "gfx/ScreenCursors.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>

namespace {

// Any accept mode other than copy, move or link refuses the drop.
Qt::DropAction DropActionOf(TQZAcceptMode AMode)
{
    switch (AMode) {
    case qzamCopy:
        return Qt::CopyAction;
    case qzamMove:
        return Qt::MoveAction;
    case qzamLink:
        return Qt::LinkAction;
    default:
        return Qt::IgnoreAction;
    }
}

QPixmap CursorPixmap(TCursor ACursor)
{
    const TScreenCursorPicture* picture = ScreenCursorPicture(ACursor);
    return picture ? QPixmap::fromImage(picture->Image) : QPixmap();
}

} // namespace

void TQZCustomDataSystemTreeView::BeginDataDrag()
{
    // Only one data drag can exist in the process; a second start does nothing.
    if (DragStore || FInDragOperation)
        return;
    FDoFocusNode = nullptr;
    FLeaveFocus = false;
    // Children are included, so a dragged node carries its subtree. The view owns the store
    // through the raw global until EndDataDrag deletes it.
    DragStore = CreateStoreFromSelection(true).release();
    DragStore->Lock();
    if (TQZDataInfo* dataInfo = DataInfoOfNode(FTempFocusNode);
        dataInfo && DragStore->ContainsDataInfo(dataInfo))
        DoCanChangeFocus(FTempFocusNode, FTempFocusNode);
    FInDragOperation = true;
}

void TQZCustomDataSystemTreeView::EndDataDrag()
{
    // The store is unlocked before it is deleted, matching the Lock in BeginDataDrag.
    if (DragStore) {
        DragStore->Unlock();
        delete DragStore;
        DragStore = nullptr;
        FInDragOperation = false;
        if (FDoFocusNode)
            scrollTo(IndexOfNode(FDoFocusNode), QAbstractItemView::PositionAtCenter);
    }
    // Both pending focus nodes are cleared even when no store existed.
    FTempFocusNode = nullptr;
    FDoFocusNode = nullptr;
}

void TQZCustomDataSystemTreeView::startDrag(Qt::DropActions)
{
    // Only the left button drags; at most one data drag exists in the process.
    if (QApplication::mouseButtons() != Qt::LeftButton || DragStore)
        return;
    RunGuarded(this, [this] { BeginDataDrag(); });
    // BeginDataDrag may have failed inside RunGuarded; if no store was made, there is nothing to
    // drag.
    if (!DragStore)
        return;
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData();
    mime->setData(QString::fromLatin1(kDataInfoMimeType), QByteArray());
    drag->setMimeData(mime);
    drag->setDragCursor(CursorPixmap(crDragCopy), Qt::CopyAction);
    drag->setDragCursor(CursorPixmap(crDragMove), Qt::MoveAction);
    drag->setDragCursor(CursorPixmap(crDragLink), Qt::LinkAction);
    // exec blocks until the drop or cancel, so the code below runs after the drop has been
    // handled.
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
    FFocusChangePending = false;
    RunGuarded(this, [this] {
        if (FDoFocusNode && DragStore)
            ProcessFocusChange(FDoFocusNode);
        // A successful DropOnNode clears FDoFocusNode; the view then falls back to its focused
        // node and makes it the only selected node.
        if (!FDoFocusNode)
            FDoFocusNode = FocusedNode();
        if (FDoFocusNode) {
            selectionModel()->clearSelection();
            SetSelected(FDoFocusNode, true);
        }
        viewport()->update();
        EndDataDrag();
    });
}

TQZDropMode TQZCustomDataSystemTreeView::DropModeAt(TQZDataNode* ANode, const QPoint& APos) const
{
    const QRect row = visualRect(IndexOfNode(ANode));
    // Each band at the top and bottom of the row is a quarter of the row height, at least 1 px.
    // For example, a row at y 100 with height 20 has bottom 119 and quarter 5: y below 105 is
    // above, y 114 or more is below, and anything between is on the node.
    const int quarter = std::max(row.height() / 4, 1);
    if (APos.y() < row.top() + quarter)
        return qzdmAbove;
    if (APos.y() >= row.bottom() - quarter)
        return qzdmBelow;
    return qzdmOnNode;
}

TQZDataNode* TQZCustomDataSystemTreeView::DragTargetAt(const QPoint& APos, TQZDropMode& AMode) const
{
    TQZDataNode* node = NodeOfIndex(indexAt(APos));
    AMode = node ? DropModeAt(node, APos) : qzdmNowhere;
    return node;
}

void TQZCustomDataSystemTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    // Drags from outside this process have no DragStore and get Qt's default handling.
    if (!DragStore) {
        QTreeView::dragEnterEvent(event);
        return;
    }
    event->acceptProposedAction();
}

void TQZCustomDataSystemTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!DragStore) {
        QTreeView::dragMoveEvent(event);
        return;
    }
    TQZDropMode mode = qzdmNowhere;
    TQZDataNode* target = DragTargetAt(event->position().toPoint(), mode);
    TQZDataInfo* dataInfo = DataInfoOfNode(target);
    TShiftState shift = KeyboardShiftState();
    StripMouseShift(shift);
    Qt::DropAction action = Qt::IgnoreAction;
    if (dataInfo)
        RunGuarded(this, [&] { action = DropActionOf(dataInfo->AcceptDrag(DragStore, shift, mode)); });
    // The target is only highlighted when its data info accepts; a refused spot clears the
    // highlight.
    FDropTargetNode = action == Qt::IgnoreAction ? nullptr : target;
    FDropTargetMode = action == Qt::IgnoreAction ? qzdmNowhere : mode;
    viewport()->update();
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void TQZCustomDataSystemTreeView::dragLeaveEvent(QDragLeaveEvent* event)
{
    FDropTargetNode = nullptr;
    FDropTargetMode = qzdmNowhere;
    viewport()->update();
    QTreeView::dragLeaveEvent(event);
}

void TQZCustomDataSystemTreeView::dropEvent(QDropEvent* event)
{
    if (!DragStore) {
        QTreeView::dropEvent(event);
        return;
    }
    TQZDropMode mode = qzdmNowhere;
    TQZDataNode* target = DragTargetAt(event->position().toPoint(), mode);
    TShiftState shift = KeyboardShiftState();
    StripMouseShift(shift);
    // The highlight is cleared before the drop runs, so a repaint during DoDrag shows no stale
    // target.
    FDropTargetNode = nullptr;
    FDropTargetMode = qzdmNowhere;
    RunGuarded(this, [&] { DropOnNode(target, mode, shift); });
    // The data infos moved themselves; the model must not move any row.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

bool TQZCustomDataSystemTreeView::DropOnNode(TQZDataNode* ATarget, TQZDropMode AMode,
                                             const TShiftState& Shift)
{
    TQZDataInfo* dataInfo = DataInfoOfNode(ATarget);
    if (!DragStore || !dataInfo)
        return false;
    TQZDataInfo* selected = nullptr;
    // DoDrag reports through selected the data info that should get the focus after the drop, and
    // may leave it null.
    if (!dataInfo->DoDrag(DragStore, selected, Shift, AMode)) {
        DoShowMessage(this, QZKindError, QStringLiteral("Drag operation failed."));
        return false;
    }
    FLeaveFocus = false;
    // Looks the node up without opening anything. If the data info is not shown, nothing is
    // selected, but the drop still counts as done.
    if (TQZDataNode* node = NodeOfDataInfo(selected, false)) {
        if (node->Parent != RootNode())
            SetExpandedNode(node->Parent, true);
        SelectNode(node, nullptr);
        scrollTo(IndexOfNode(node));
    }
    // Cleared so that startDrag, after exec returns, selects the focused node rather than an older
    // pending one.
    FDoFocusNode = nullptr;
    return true;
}
