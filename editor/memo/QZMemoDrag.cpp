#include "editor/memo/QZMemo.h"

// The dragged text is the selection; it is cut and inserted again as the mouse moves, and
// none of these replacements is recorded (FDragging is set), so the whole drag becomes one
// undo group when the button is released.

void TQZMemo::DragReplace(int Start, int End, const QString& Text)
{
    TMCRange range;
    range.SetEditor(FStore.get());
    range.SetRStart(Start);
    range.SetREnd(End);
    ReplaceRange(range, Text);
}

void TQZMemo::SetDragOrigText(bool Copy)
{
    const QString wanted = Copy ? FSelection->Text() : QString();
    if (FDragOrigRange->Text() != wanted)
        FDragOrigRange->SetText(wanted);
}

void TQZMemo::DragTo(int P)
{
    const int origStart = FDragOrigRange ? FDragOrigRange->RStart() : 0;
    const int origEnd = FDragOrigRange ? FDragOrigRange->REnd() : 0;
    // Over the copy at the origin nothing moves.
    if (origStart < P && P <= origEnd)
        return;
    const int start = FSelection->RStart();
    const int end = FSelection->REnd();
    const QString text = FSelection->Text();
    const int length = int(text.size());
    int newStart = 0;
    if (P < start) {
        if (start - P >= length || (P <= origStart && origStart <= start)) {
            ReplaceRange(*FSelection, QString());
            DragReplace(P, P - 1, text);
            newStart = P;
        } else {
            // A short move: the passed-over text goes behind the selection instead.
            const int passed = start - P;
            const QString passedText = FStore->Text().mid(P - 1, passed);
            const bool origBehind = FDragOrigRange && FDragOrigRange->RLength() <= 0 && origStart == end + 1;
            DragReplace(P, start - 1, QString());
            DragReplace(end + 1 - passed, end - passed, passedText);
            if (origBehind)
                FDragOrigRange->SetRStart(FDragOrigRange->RStart() + passed);
        }
    } else if (P > end + 1) {
        if (P - end - 1 >= length || (end + 1 <= origStart && origStart <= P)) {
            ReplaceRange(*FSelection, QString());
            DragReplace(P - length, P - length - 1, text);
            newStart = P - length;
        } else {
            const QString passedText = FStore->Text().mid(end, P - end - 1);
            DragReplace(end + 1, P - 1, QString());
            DragReplace(start, start - 1, passedText);
        }
    }
    if (newStart > 0) {
        FSelection->DoChanging();
        FSelection->SetRStart(newStart);
        FSelection->SetREnd(newStart + length - 1);
        FSelection->DoChange();
    }
}

void TQZMemo::CommitDrag(Qt::KeyboardModifiers Shift)
{
    SetDragOrigText(Shift & Qt::ControlModifier);
    const int start = FSelection->RStart();
    const int end = FSelection->REnd();
    const int origStart = FDragOrigRange->RStart();
    const bool copied = FDragOrigRange->RLength() > 0;
    const bool moved = !copied && start != origStart;
    if (FAllowUndo && (moved || copied)) {
        FRedoStack.Clear();
        FUndoStack.Push(TUndoOperation::Marker());
        if (moved) {
            // Undo takes the text away first, which shifts an origin behind it.
            const int insertAt = start < origStart ? origStart - FSelection->RLength() : origStart;
            FUndoStack.Push({insertAt, insertAt - 1, FSelection->Text()});
        }
        FUndoStack.Push({start, end, QString()});
        FUndoStack.Push(TUndoOperation::Marker());
    }
    // The events fire after the drag has ended, so a handler that edits is an ordinary edit.
    StopMouseSelect();
    DontNotify = false;
    if (moved || copied) {
        TextChanged();
        SelectionChanged();
    }
}

void TQZMemo::CancelDrag()
{
    const QString text = FSelection->Text();
    FDragOrigRange->SetText(text);
    ReplaceRange(*FSelection, QString());
    FSelection->Assign(*FDragOrigRange);
    StopMouseSelect();
    DontNotify = false;
}
