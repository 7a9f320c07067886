/*
 * Handles mouse input on the viewport. Clicks place the caret or select, double clicks select
 * words, drags extend the selection with auto-scroll, and hovering sets the cursor, hover
 * highlight and item hints. Every selection change goes through SelectTo, which lifts places in
 * nested cells up to the deepest document that holds both and chooses a text, table or cell-range
 * selection. A drag begins in StartDrag and ends in EndDrag; in between, FDragAnchor, FWordStart
 * and FWordEnd hold where it began. An event filter on the window stops tracking when a modal
 * window blocks it.
 */
#include "richtext/view/EditorControl.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVDataPath.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVItemOffsets.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "richtext/render/RVCaretMotion.h"
#include "richtext/render/RVViewGeometry.h"
#include "richtext/view/EditorControlDocument.h"
#include "richtext/view/RVHintPopup.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace rv {
namespace {

// How far outside the control the mouse goes before auto-scroll takes bigger steps.
constexpr int AutoScrollDistance = 20;

} // namespace

// A text item is a link when its text style has Jump set, and an out-of-range style number counts
// as no link. Other items answer through rvbpJump.
bool EditorControl::IsJumpItem(const TCustomRVData& data, int itemNo)
{
    const TCustomRVItemInfo& item = data.GetItem(itemNo);
    if (!item.IsText())
        return item.GetBoolValueEx(rvbpJump);
    const TFontInfos& styles = Style().TextStyles();
    return item.StyleNo < styles.Count() && styles[item.StyleNo].Jump;
}

void EditorControl::SelectTo(const TRVCaretPlace& anchor, const TRVCaretPlace& point)
{
    TRVEditor& root = FDocument->Model;
    // The anchor is stored as given, not lifted, so later Shift moves extend from the original
    // place.
    FSelectionAnchor = anchor;
    const std::vector<TRVDataPath::TStep> anchorSteps = TRVDataPath::Of(*anchor.Data).Steps();
    const std::vector<TRVDataPath::TStep> pointSteps = TRVDataPath::Of(*point.Data).Steps();
    // Each path lists the steps from the root into nested cells, and common counts the leading
    // steps both share. Example: anchor in cell (0,0) and point in cell (1,1) of table item 3.
    // Both paths have one step, and those steps differ in row and column. So common is 0, the
    // holder is the root, both sides are lifted to item 3, and a cell rectangle is selected.
    std::size_t common = 0;
    while (common < anchorSteps.size() && common < pointSteps.size() &&
           anchorSteps[common] == pointSteps[common])
        ++common;
    // The deepest document that holds both places.
    const TCustomRVData* holder = anchor.Data;
    // Walks up from the anchor's data once for each of its steps below the common part.
    for (std::size_t level = common; level < anchorSteps.size(); ++level)
        holder = holder->GetParentData();
    TRVEditor* editor = root.EditorFor(TRVDataPath::Of(*holder));
    if (!editor)
        return;
    const bool anchorLifted = common < anchorSteps.size();
    const bool pointLifted = common < pointSteps.size();
    if (!anchorLifted && !pointLifted)
        return editor->SetSelectionBounds(anchor.ItemNo, anchor.Offs, point.ItemNo, point.Offs);
    // A lifted side is replaced by the table item that contains it at the holder's level.
    const int anchorItem = anchorLifted ? anchorSteps[common].ItemNo : anchor.ItemNo;
    const int pointItem = pointLifted ? pointSteps[common].ItemNo : point.ItemNo;
    if (anchorLifted && pointLifted && anchorItem == pointItem) {
        // Two cells of one table: the rectangle between them.
        editor->SelectCells(anchorItem, anchorSteps[common].Row, anchorSteps[common].Col,
                            pointSteps[common].Row, pointSteps[common].Col);
        return;
    }
    // A place inside a table selects the table as a whole from the other place.
    if (anchorItem == pointItem)
        return editor->SetSelectionBounds(anchorItem, 0, anchorItem, 1);
    const bool forward = anchorItem < pointItem;
    // A lifted side covers its whole table, using offset 0 before it or 1 after it so the table
    // lies inside the range. For example, an anchor inside a table at item 5 and a point at item 8
    // give bounds (5,0) to (8, point.Offs).
    const int anchorOffs = anchorLifted ? (forward ? 0 : 1) : anchor.Offs;
    const int pointOffs = pointLifted ? (forward ? 1 : 0) : point.Offs;
    editor->SetSelectionBounds(anchorItem, anchorOffs, pointItem, pointOffs);
}

void EditorControl::PlaceCaretAt(const TRVItemHit& hit, QPoint client)
{
    const TRVCaretPlace place{hit.Data, hit.ItemNo, hit.Offset};
    const TCustomRVItemInfo& item = hit.Data->GetItem(hit.ItemNo);
    // Pictures and objects are selected by a click on them.
    TRVItemHit exact;
    // An exact hit on the same item is required, so a click beside a picture only places the
    // caret.
    if (!item.IsText() && item.GetBoolValue(rvbpClickSelect) &&
        Geometry().HitTest(ClientToDocument(client), exact, true) && exact.Data == hit.Data &&
        exact.ItemNo == hit.ItemNo) {
        SelectTo({hit.Data, hit.ItemNo, OffsBeforeItem(item)}, {hit.Data, hit.ItemNo, OffsAfterItem(item)});
        return;
    }
    SelectTo(place, place);
}

void EditorControl::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (FHintPopup)
        FHintPopup->HideHint();
    const QPoint client = event->position().toPoint();
    // A left press on a resize handle of the selected item starts a resize and does nothing else.
    if (event->button() == Qt::LeftButton && StartResize(client))
        return;
    FDragPoint = client;
    TRVItemHit exact;
    const bool onItem = GetItemAt(client, exact, true);
    // Click count is 1. When the press is not on an item, data is null and the item number is -1.
    Q_EMIT RVMouseDown(event->button(), event->modifiers(), 1, onItem ? exact.Data : nullptr,
                       onItem ? exact.ItemNo : -1);
    if (event->button() != Qt::LeftButton)
        return;
    // Links are followed on a plain click when read-only, and otherwise only with Ctrl.
    if (onItem && IsJumpItem(*exact.Data, exact.ItemNo) &&
        (ReadOnly() || event->modifiers() & Qt::ControlModifier)) {
        // An item that performs its jump itself raises it through its own editor.
        TCustomRVData* data = TRVDataPath::Of(*exact.Data).Resolve(FDocument->Data);
        // If the path does not resolve in this document, or the item's Execute returns false, Jump
        // is emitted instead.
        if (!data || !data->GetItem(exact.ItemNo).Execute(data))
            Q_EMIT Jump(exact.Data, exact.ItemNo);
        return;
    }
    FDesiredX = -1;
    TRVItemHit hit;
    // The non-exact lookup positions the caret; if it finds nothing, only UpdateView runs.
    if (!GetItemAt(client, hit, false)) {
        UpdateView();
        return;
    }
    // Shift-click extends from the current anchor.
    if (event->modifiers() & Qt::ShiftModifier)
        SelectTo(SelectionAnchor(), {hit.Data, hit.ItemNo, hit.Offset});
    else
        PlaceCaretAt(hit, client);
    StartDrag(false);
    AfterInput();
}

void EditorControl::StartDrag(bool byWords)
{
    FDragging = true;
    // Copies the anchor that SelectTo has just set for this click.
    FDragAnchor = FSelectionAnchor;
    FWordDrag = byWords;
    // A modal window opening during the drag takes the mouse release away.
    window()->installEventFilter(this);
}

void EditorControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint client = event->position().toPoint();
    TRVItemHit exact;
    const bool onItem = GetItemAt(client, exact, true);
    Q_EMIT RVMouseDown(event->button(), event->modifiers(), 2, onItem ? exact.Data : nullptr,
                       onItem ? exact.ItemNo : -1);
    if (event->button() != Qt::LeftButton)
        return;
    TRVItemHit hit;
    if (!GetItemAt(client, hit, false))
        return;
    PlaceCaretAt(hit, client);
    TRVEditor& top = FDocument->Model.GetTopLevelEditor();
    // Selects the word at the clicked place and stores its bounds, so a following drag extends by
    // whole words from this word.
    top.SelectWord(FWordDelimiters);
    const TRVSelection word = top.GetNormalizedSelectionBounds();
    FWordStart = {&top.RVData(), word.StartItemNo, word.StartOffs};
    FWordEnd = {&top.RVData(), word.EndItemNo, word.EndOffs};
    FSelectionAnchor = FWordStart;
    StartDrag(true);
    AfterInput();
}

void EditorControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint client = event->position().toPoint();
    // While resizing, only the outline follows the mouse; the item itself changes on release.
    if (FResize.Data) {
        FResize.Current = ResizedRect(FResize.Start, FResize.Handle, client - FResize.Press);
        viewport()->update();
        return;
    }
    // Without a drag, or with the left button up, only the hover feedback is updated.
    if (!FDragging || !(event->buttons() & Qt::LeftButton)) {
        UpdateHoverCursor(client);
        return;
    }
    FDragPoint = client;
    DragTo(client);
    // Only leaving the viewport above or below starts auto-scroll; horizontal positions do not.
    const bool outside = client.y() < 0 || client.y() >= viewport()->height();
    if (outside && !FAutoScrollTimer.isActive())
        FAutoScrollTimer.start();
    else if (!outside)
        FAutoScrollTimer.stop();
}

void EditorControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Applies any pending resize, then ends any drag; each returns at once if it is not active.
    EndResize(true);
    EndDrag();
}

void EditorControl::DragTo(QPoint client)
{
    if (!FDragAnchor.IsValid())
        return;
    TRVItemHit hit;
    if (!GetItemAt(client, hit, false))
        return;
    const TRVCaretPlace point{hit.Data, hit.ItemNo, hit.Offset};
    // In word selection mode, a character drag switches to whole words once it leaves its first
    // word inside one data.
    if (!FWordDrag && Style().SelectionMode == rvsmWord && point.Data == FDragAnchor.Data) {
        // Selecting by words: once the drag leaves its first word, whole words.
        WordBounds(FDragAnchor, FWordStart, FWordEnd);
        TRVCaretPlace start;
        TRVCaretPlace end;
        WordBounds(point, start, end);
        if (!(start == FWordStart)) {
            // Backward means before the anchor by item, then by offset within the same item.
            const bool backward = point.ItemNo < FDragAnchor.ItemNo ||
                                  (point.ItemNo == FDragAnchor.ItemNo && point.Offs < FDragAnchor.Offs);
            // Backward, the range runs from the end of the first word; forward, it runs from its
            // start. Either way the first word stays selected.
            SelectTo(backward ? FWordEnd : FWordStart, backward ? start : end);
            // SelectTo stored a word bound as anchor, so the drag anchor is put back for later
            // Shift moves.
            FSelectionAnchor = FDragAnchor;
            UpdateView();
            return;
        }
    }
    if (FWordDrag && point.Data == FWordStart.Data) {
        TRVCaretPlace start;
        TRVCaretPlace end;
        WordBounds(point, start, end);
        const bool backward = point.ItemNo < FWordStart.ItemNo ||
                              (point.ItemNo == FWordStart.ItemNo && point.Offs < FWordStart.Offs);
        SelectTo(backward ? FWordEnd : FWordStart, backward ? start : end);
    } else {
        SelectTo(FDragAnchor, point);
    }
    UpdateView();
}

// beyond is the distance outside the viewport. y=-45 gives -45 and 1+45/20 = 3 steps up. With
// height 300, y=310 gives 11 and 1 step down. After scrolling, the selection extends to the point
// clamped to the viewport edge.
void EditorControl::AutoScroll()
{
    if (!FDragging) {
        FAutoScrollTimer.stop();
        return;
    }
    const int height = viewport()->height();
    const int beyond = FDragPoint.y() < 0 ? FDragPoint.y() : FDragPoint.y() - height + 1;
    if (FDragPoint.y() >= 0 && FDragPoint.y() < height)
        return;
    const int steps = 1 + std::abs(beyond) / AutoScrollDistance;
    SetVScrollPos(VScrollPos() + (beyond < 0 ? -steps : steps));
    DragTo(QPoint(FDragPoint.x(), std::clamp(FDragPoint.y(), 0, std::max(0, height - 1))));
}

void EditorControl::EndDrag()
{
    if (!FDragging)
        return;
    FDragging = false;
    FWordDrag = false;
    FAutoScrollTimer.stop();
    if (window())
        window()->removeEventFilter(this);
}

bool EditorControl::eventFilter(QObject* watched, QEvent* event)
{
    // WindowBlocked on this window means a modal window has taken the mouse, so no release will
    // arrive here.
    if (watched == window() && event->type() == QEvent::WindowBlocked)
        CancelMouseTracking();
    return QAbstractScrollArea::eventFilter(watched, event);
}

void EditorControl::UpdateHoverCursor(QPoint client)
{
    const TCustomRVData* resizable = nullptr;
    int resizableNo = -1;
    if (ResizableSelection(resizable, resizableNo)) {
        // Eight cursor shapes indexed by the handle value; the second four repeat the first four.
        static const Qt::CursorShape arrows[] = {
            Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
            Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor};
        const TRVResizeHandle handle = ResizeHandleAt(ResizeFrame(*resizable, resizableNo), client);
        if (handle != rvrhNone) {
            viewport()->setCursor(arrows[handle]);
            return;
        }
    }
    TRVItemHit hit;
    const bool onItem = GetItemAt(client, hit, true);
    const bool jump = onItem && IsJumpItem(*hit.Data, hit.ItemNo);
    viewport()->setCursor(jump ? Qt::PointingHandCursor : Qt::IBeamCursor);
    const TCustomRVData* hoverData = jump ? hit.Data : nullptr;
    const int hoverItemNo = jump ? hit.ItemNo : -1;
    // Repaints only when the hovered link changes, and only if the style has a hover color.
    if (hoverData != FHoverData || hoverItemNo != FHoverItemNo) {
        FHoverData = hoverData;
        FHoverItemNo = hoverItemNo;
        if (Style().HoverColor != clNone)
            viewport()->update();
    }
    // The hint is hidden once the mouse leaves the item it belongs to.
    if (FHintPopup && FHintPopup->isVisible() &&
        (!onItem || hit.Data != FHintData || hit.ItemNo != FHintItemNo))
        FHintPopup->HideHint();
}

bool EditorControl::ShowItemHint(QPoint client, QPoint global)
{
    TRVItemHit hit;
    if (!GetItemAt(client, hit, true)) {
        if (FHintPopup)
            FHintPopup->HideHint();
        return false;
    }
    // The item's own hint wins, and a cell's hint is the fallback. ItemHint is emitted even for an
    // empty hint, and the item is remembered so moving off it hides the popup.
    QString hint;
    hit.Data->GetItem(hit.ItemNo).GetExtraStrProperty(rvespHint, hint);
    if (hint.isEmpty() && hit.Data->IsCell())
        hint = static_cast<const TRVTableCellData*>(hit.Data)->Hint;
    Q_EMIT ItemHint(hit.Data, hit.ItemNo, hint);
    FHintData = hit.Data;
    FHintItemNo = hit.ItemNo;
    if (hint.isEmpty()) {
        if (FHintPopup)
            FHintPopup->HideHint();
        return false;
    }
    HintPopup().ActivateHint(global, hint);
    return true;
}

bool EditorControl::viewportEvent(QEvent* event)
{
    // Tooltip events show item hints instead of the default tooltip and are consumed here.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        ShowItemHint(help->pos(), help->globalPos());
        return true;
    }
    if (event->type() == QEvent::Leave) {
        if (FHintPopup)
            FHintPopup->HideHint();
        if (FHoverData) {
            FHoverData = nullptr;
            FHoverItemNo = -1;
            viewport()->update();
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace rv
