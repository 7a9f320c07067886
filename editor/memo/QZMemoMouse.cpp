/*
 * Turns mouse input into caret placement, selection, word selection and drag-and-drop of the
 * selected text. A press either places the caret and starts selecting or, inside the selection,
 * arms a drag. The first move then starts the drag; later moves go through MouseSelectTo, which
 * extends the selection or calls DragTo, and the release ends both through MouseButtonUp.
 * FMouseTimer autoscrolls while the pointer is outside the viewport, re-running MouseSelectTo
 * after each scroll. FSelecting, FStartDrag, FDragging and FDblClicked carry the state between
 * these events.
 */
#include "editor/memo/QZMemo.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <algorithm>

namespace {

// The characters a double click takes into a word.
bool IsMemoDblClickWordChar(QChar Character)
{
    // Letters and digits of any script count here, unlike the ASCII-only word characters of the
    // keyboard moves.
    return Character.isLetterOrNumber() || Character == u'#' || Character == u'$' || Character == u'_';
}

// Autoscroll speed: one more row or column per 10 pixels beyond the edge.
int AutoscrollStep(int Position, int Extent)
{
    // E.g. 1 to 10 pixels past an edge give one step and 11 give two; Position -11 gives -2, and
    // Extent + 10 gives 2.
    if (Position < 0)
        return -((-Position - 1) / 10 + 1);
    if (Position >= Extent)
        return (Position - Extent) / 10 + 1;
    return 0;
}

} // namespace

int TQZMemo::PointToCharIdx(const QPoint& Point) const
{
    // Screen cells are relative to the page, so its top row and left column turn them into a text
    // row and screen column before CellFromScrCol maps the column to a character.
    const TTextCell screen = FGrid.ScrPointToScrCell(Point);
    const int row = screen.Row + FVisibleRange->TopRow() - 1;
    TTextCell cell{row, screen.Col + FVisibleRange->LeftCol() - 1};
    FStore->CellFromScrCol(cell);
    return std::clamp(FStore->CellToCharIdx({row, cell.Col}), 1, TextLength() + 1);
}

void TQZMemo::mousePressEvent(QMouseEvent* Event)
{
    QAbstractScrollArea::mousePressEvent(Event);
    Event->accept();
    FMousePos = Event->position().toPoint();
    // While FDblClicked is set, the word selection is left alone.
    if (FDblClicked)
        return;
    setFocus(Qt::MouseFocusReason);
    // The right button keeps a selection for its menu; the middle one selects nothing.
    if (Event->button() == Qt::RightButton && FSelection->RLength() > 0)
        return;
    if (Event->button() == Qt::MiddleButton)
        return;
    const int pos = PointToCharIdx(FMousePos);
    // REnd + 1 counts too, so a press just after the selection's last character can start a drag.
    const bool inSelection =
        FSelection->RLength() > 0 && FSelection->RStart() <= pos && pos <= FSelection->REnd() + 1;
    if (Event->modifiers() & Qt::ShiftModifier)
        FSelection->SetCursorPos(pos);
    else if (FDragDropEditing && inSelection && !FReadOnly)
        FStartDrag = true;
    else
        FSelection->NoSelAtPos(pos);
    if (!FSelecting && !FStartDrag) {
        FSelecting = true;
        FMouseTimer.start();
    }
}

void TQZMemo::mouseMoveEvent(QMouseEvent* Event)
{
    QAbstractScrollArea::mouseMoveEvent(Event);
    Event->accept();
    FMousePos = Event->position().toPoint();
    MouseMoved(Event->modifiers(), FMousePos);
}

void TQZMemo::MouseMoved(Qt::KeyboardModifiers Shift, const QPoint& Point)
{
    // The first move after an armed press starts the drag: an empty tracked range marks where the
    // text was taken from, and notifications wait until the drag is committed or cancelled.
    if (FStartDrag && !FDragging) {
        if (!FDragOrigRange)
            FDragOrigRange = TrackedRanges().AddRange<TMCRange>();
        const int start = FSelection->RStart();
        FDragOrigRange->SetRStart(start);
        FDragOrigRange->SetREnd(start - 1);
        FDragging = true;
        viewport()->setCursor(Qt::DragMoveCursor);
        if (!FMouseTimer.isActive())
            FMouseTimer.start();
        FSelecting = false;
        DontNotify = true;
    }
    FStartDrag = false;
    // This runs on every move and on Ctrl changes, so the origin holds a copy of the text exactly
    // while Ctrl is down.
    if (FDragging && FDragOrigRange)
        SetDragOrigText(Shift & Qt::ControlModifier);
    MouseSelectTo(Point);
}

void TQZMemo::MouseSelectTo(const QPoint& Point)
{
    const int pos = PointToCharIdx(Point);
    if (FSelecting && !FDblClicked && pos != FSelection->CursorPos())
        FSelection->SetCursorPos(pos);
    else if (FDragging && !FDblClicked)
        DragTo(pos);
    if (FDragDropEditing && !FStartDrag && !FDragging && !FReadOnly) {
        const bool overSelection =
            FSelection->RLength() > 0 && FSelection->RStart() <= pos && pos <= FSelection->REnd() + 1;
        // The arrow over a selection shows that it can be dragged; the I-beam shows elsewhere.
        SetMemoCursor(overSelection ? Qt::ArrowCursor : Qt::IBeamCursor);
    }
}

void TQZMemo::mouseReleaseEvent(QMouseEvent* Event)
{
    QAbstractScrollArea::mouseReleaseEvent(Event);
    Event->accept();
    FMousePos = Event->position().toPoint();
    MouseButtonUp(Event->button(), Event->modifiers(), FMousePos);
}

void TQZMemo::MouseButtonUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, const QPoint& Point)
{
    // A press inside the selection that never moved is a plain click.
    if (FStartDrag) {
        FStartDrag = false;
        FSelection->NoSelAtPos(PointToCharIdx(Point));
    }
    const bool selectingButton = Button == Qt::LeftButton || Button == Qt::RightButton;
    // Only left and right releases end a selection or drag, and not after a double click, whose
    // word selection stays.
    if (selectingButton && (FSelecting || FDragging) && !FDblClicked) {
        if (FDragging)
            CommitDrag(Shift);
        else
            StopMouseSelect();
    }
    FDblClicked = false;
    // Deleted only after CommitDrag, which still reads it.
    delete FDragOrigRange;
    FDragOrigRange = nullptr;
}

void TQZMemo::EndMouseSelection()
{
    // Ends whatever mouse operation is running as if the left button were released at the last
    // pointer position.
    if (FSelecting || FDragging || FStartDrag)
        MouseButtonUp(Qt::LeftButton, QGuiApplication::keyboardModifiers(), FMousePos);
}

void TQZMemo::StopMouseSelect()
{
    FMouseTimer.stop();
    FSelecting = false;
    FDragging = false;
    viewport()->setCursor(FCurCursor);
    // With the flags cleared, this only sets the pointer shape for where the mouse now is.
    MouseSelectTo(FMousePos);
}

void TQZMemo::mouseDoubleClickEvent(QMouseEvent* Event)
{
    QAbstractScrollArea::mouseDoubleClickEvent(Event);
    Event->accept();
    if (Event->button() != Qt::LeftButton)
        return;
    // The second press already started a selection at the caret; the word replaces it.
    FMouseTimer.stop();
    FSelecting = false;
    FStartDrag = false;
    // FDblClicked keeps the following moves and the release from changing the word selection.
    FDblClicked = true;
    const QString& text = FStore->Text();
    int start = FSelection->RStart();
    int end = FSelection->REnd();
    // Grows the selection both ways over word characters, e.g. in "x foo_1 y" a double click
    // inside foo_1 selects all of it.
    while (start >= 2 && IsMemoDblClickWordChar(text[start - 2]))
        --start;
    while (end < TextLength() && IsMemoDblClickWordChar(text[end]))
        ++end;
    FSelection->DoChanging();
    FSelection->SetRStart(start);
    FSelection->SetREnd(end);
    FSelection->DoChange();
}

void TQZMemo::MouseTimerTick()
{
    const int columns = AutoscrollStep(FMousePos.x(), viewport()->width());
    const int rows = AutoscrollStep(FMousePos.y(), viewport()->height());
    // No scrolling while the pointer is inside the viewport.
    if (columns == 0 && rows == 0)
        return;
    FVisibleRange->DoChanging();
    FVisibleRange->SetLeftCol(FVisibleRange->LeftCol() + columns);
    FVisibleRange->SetTopRow(FVisibleRange->TopRow() + rows);
    FVisibleRange->DoChange();
    // The text under the pointer changed with the scroll, so the selection or drag follows it.
    MouseSelectTo(FMousePos);
}

void TQZMemo::SetMemoCursor(Qt::CursorShape Shape)
{
    // Remembered so StopMouseSelect can restore it after the drag cursor.
    FCurCursor = Shape;
    viewport()->setCursor(Shape);
}
