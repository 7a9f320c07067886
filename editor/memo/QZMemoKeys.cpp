/*
 * Turns key presses into caret moves, edits, and clipboard and undo commands. event() claims the
 * memo's Ctrl shortcuts and Tab before Qt can use them. keyPressEvent then passes the key to
 * EditableKey or, when read-only, to ReadOnlyKey, which scrolls the page and leaves the caret
 * alone, then to ClipboardKey, and finally types any printable text. Caret keys compute a target
 * index with HorizontalTarget or VerticalTarget and apply it through MoveCaretTo, which collapses
 * or extends the selection. Pressing or releasing Ctrl during a mouse drag re-runs MouseMoved to
 * switch between moving and copying.
 */
#include "editor/memo/QZMemo.h"

#include <QKeyEvent>
#include <algorithm>

namespace {

// Other modifiers, such as the keypad flag, are dropped so the exact comparisons below see only
// these three.
constexpr Qt::KeyboardModifiers MemoShiftMask = Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier;

bool IsMemoLineBreak(QChar Character)
{
    return Character == u'\r' || Character == u'\n';
}

// The characters Ctrl+Left and Ctrl+Right keep together.
bool IsMemoWordChar(QChar Character)
{
    // ASCII digits, letters and '_' only; every other character, line breaks included, separates
    // words.
    const char16_t code = Character.unicode();
    return (code >= u'0' && code <= u'9') || (code >= u'A' && code <= u'Z') || code == u'_' ||
           (code >= u'a' && code <= u'z');
}

// The memo's own Ctrl keys, which window shortcuts must not take.
bool IsMemoShortcut(int Key, Qt::KeyboardModifiers Shift, bool ReadOnly)
{
    // Only the Control bit is tested, so Ctrl+Shift+Z, which redoes, is kept from shortcuts too.
    // In read-only mode paste, cut and undo are left to shortcuts.
    if (!(Shift & Qt::ControlModifier))
        return false;
    switch (Key) {
    case Qt::Key_C:
    case Qt::Key_Insert:
        return true;
    case Qt::Key_V:
    case Qt::Key_X:
    case Qt::Key_Z:
        return !ReadOnly;
    default:
        return false;
    }
}

} // namespace

bool TQZMemo::event(QEvent* Event)
{
    if (Event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(Event);
        // Accepting the override makes Qt deliver the key to this widget as a KeyPress instead of
        // firing a shortcut.
        if (IsMemoShortcut(key->key(), key->modifiers(), FReadOnly)) {
            Event->accept();
            return true;
        }
    }
    // Tab and Shift+Tab are text keys while the memo is editable, not focus moves.
    if (Event->type() == QEvent::KeyPress && !FReadOnly) {
        auto* key = static_cast<QKeyEvent*>(Event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            // Sent straight to keyPressEvent, because the base event handling would use these keys
            // to move focus; the event counts as used even when no handler acts on it, as with
            // Shift+Tab.
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(Event);
}

void TQZMemo::keyPressEvent(QKeyEvent* Event)
{
    const Qt::KeyboardModifiers shift = Event->modifiers() & MemoShiftMask;
    const int key = Event->key();
    // The mode handler runs first, and ClipboardKey is called even when that handler already took
    // the key. Ctrl+Insert reaches only ClipboardKey, since EditableKey turns Insert down without
    // Shift.
    bool handled = FReadOnly ? ReadOnlyKey(key, shift) : EditableKey(key, shift);
    handled = ClipboardKey(key, shift) || handled;
    if (!FReadOnly) {
        // Ctrl+Z undoes and Ctrl+Shift+Z redoes; an added Alt makes no difference.
        if (key == Qt::Key_Z && (shift & Qt::ControlModifier)) {
            if (shift & Qt::ShiftModifier)
                Redo();
            else
                Undo();
            handled = true;
        }
        // Ctrl switches a running drag to copying at once.
        if (key == Qt::Key_Control && FDragging)
            MouseMoved(shift | Qt::ControlModifier, FMousePos);
    }
    // Alt and Ctrl make commands, not characters (AltGr comes without them); Qt gives
    // Delete the character DEL.
    const bool command = shift & (Qt::AltModifier | Qt::ControlModifier);
    // Tab gives "\t" and Backspace gives "\b", both below 32, so they are not typed again after
    // EditableKey; Enter gives "\r", which TypeCharacters turns into a line break. In read-only
    // mode this text is left unhandled.
    if (!command && key != Qt::Key_Delete && !Event->text().isEmpty()) {
        const QString typed = Event->text();
        const bool printable =
            std::all_of(typed.begin(), typed.end(), [](QChar character) { return character.unicode() > 31; });
        if (typed == u"\r" || printable) {
            if (!FReadOnly)
                TypeCharacters(typed);
            handled = handled || !FReadOnly;
        }
    }
    Event->setAccepted(handled);
}

void TQZMemo::keyReleaseEvent(QKeyEvent* Event)
{
    // Releasing Ctrl turns a copying drag back into a move.
    if (Event->key() == Qt::Key_Control && FDragging && !FReadOnly) {
        // Ctrl is removed from the modifiers even if the event still reports it, so MouseMoved
        // treats the drag as a move.
        MouseMoved(Event->modifiers() & MemoShiftMask & ~Qt::ControlModifier, FMousePos);
        Event->accept();
        return;
    }
    QAbstractScrollArea::keyReleaseEvent(Event);
}

// Returns true when the key was used; false leaves the event unaccepted unless ClipboardKey or
// typing takes it.
bool TQZMemo::EditableKey(int Key, Qt::KeyboardModifiers Shift)
{
    const bool extend = Shift & Qt::ShiftModifier;
    const bool ctrl = Shift & Qt::ControlModifier;
    switch (Key) {
    // Alt+Backspace undoes, Shift+Alt+Backspace redoes, and plain or Shift+Backspace deletes
    // backwards.
    case Qt::Key_Backspace:
        if (Shift == Qt::AltModifier)
            Undo();
        else if (Shift == (Qt::ShiftModifier | Qt::AltModifier))
            Redo();
        else if ((Shift & ~Qt::ShiftModifier) == Qt::NoModifier)
            DeleteAround(false);
        else
            return false;
        return true;
    case Qt::Key_Tab:
        if (Shift != Qt::NoModifier)
            return false;
        // This replaces the selection, so Tab over selected text overwrites it rather than
        // indenting it.
        FSelection->SetText(QStringLiteral("\t"));
        ScrollInView(*FSelection, 4);
        return true;
    case Qt::Key_Clear:
        FSelection->Clear();
        ScrollInView(*FSelection, 4);
        return true;
    case Qt::Key_Escape:
        // Escape is used only during a drag, which CancelDrag reverses by restoring the text at
        // its origin.
        if (!FDragging || !FDragOrigRange)
            return false;
        CancelDrag();
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // The screen column is read before the move so the caret returns to it on the target row.
        // A page step is one row less than the page height, e.g. 20 rows step 19.
        const int scrCol = FSelection->ScrCol();
        const int rows = FPageHeight - 1;
        MoveCaretTo(VerticalTarget(Key == Qt::Key_PageUp ? -rows : rows), extend, scrCol);
        return true;
    }
    case Qt::Key_Home: {
        const int row = ctrl ? 1 : FStore->CharIdxToCell(FSelection->CursorPos()).Row;
        MoveCaretTo(FStore->CellToCharIdx({row, 1}), extend);
        return true;
    }
    case Qt::Key_End: {
        const int row = ctrl ? LineCount() : FStore->CharIdxToCell(FSelection->CursorPos()).Row;
        // Column length + 1 is just after the row's last character.
        MoveCaretTo(FStore->CellToCharIdx({row, FStore->GetLineLength(row) + 1}), extend);
        return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool right = Key == Qt::Key_Right;
        // Without Shift, the first arrow press on a selection only collapses it towards that side.
        if (!extend && CollapseSelection(right))
            return true;
        MoveCaretTo(HorizontalTarget(right, ctrl), extend);
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool down = Key == Qt::Key_Down;
        if (!extend && CollapseSelection(down))
            return true;
        const int scrCol = FSelection->ScrCol();
        MoveCaretTo(VerticalTarget(down ? 1 : -1), extend, scrCol);
        return true;
    }
    case Qt::Key_Insert:
        // Only Shift+Insert pastes here; Ctrl+Insert is copy in ClipboardKey.
        if (!extend)
            return false;
        PasteFromClipboard();
        return true;
    case Qt::Key_Delete:
        if (Shift == Qt::NoModifier)
            DeleteAround(true);
        else if (Shift == Qt::ShiftModifier)
            CutToClipboard();
        else
            return false;
        return true;
    default:
        return false;
    }
}

bool TQZMemo::ReadOnlyKey(int Key, Qt::KeyboardModifiers Shift)
{
    const bool ctrl = Shift & Qt::ControlModifier;
    TVisibleRange& page = *FVisibleRange;
    switch (Key) {
    case Qt::Key_PageUp:
        page.SetTopRow(page.TopRow() - FPageHeight);
        return true;
    case Qt::Key_PageDown:
        page.SetTopRow(page.TopRow() + FPageHeight);
        return true;
    case Qt::Key_End:
        // Ctrl+End brings the last line to the top of the page; End scrolls the left edge to the
        // longest line's length.
        if (ctrl)
            page.SetTopRow(LineCount());
        else
            page.SetLeftCol(LongestLineLength());
        return true;
    case Qt::Key_Home:
        if (ctrl)
            page.SetTopRow(1);
        page.SetLeftCol(1);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        page.SetLeftCol(page.LeftCol() + (Key == Qt::Key_Left ? -1 : 1));
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        page.SetTopRow(page.TopRow() + (Key == Qt::Key_Up ? -1 : 1));
        return true;
    default:
        return false;
    }
}

// Needs Ctrl alone, so Ctrl+Shift+C and similar combinations fall through. In read-only mode the
// paste and cut keys are still consumed but do nothing.
bool TQZMemo::ClipboardKey(int Key, Qt::KeyboardModifiers Shift)
{
    if (Shift != Qt::ControlModifier)
        return false;
    switch (Key) {
    case Qt::Key_C:
    case Qt::Key_Insert:
        CopyToClipboard();
        return true;
    case Qt::Key_V:
        if (!FReadOnly)
            PasteFromClipboard();
        return true;
    case Qt::Key_X:
        if (!FReadOnly)
            CutToClipboard();
        return true;
    default:
        return false;
    }
}

void TQZMemo::TypeCharacters(const QString& Typed)
{
    // Enter arrives as a lone "\r"; the memo's line break is the pair "\r\n".
    FSelection->SetText(Typed == u"\r" ? QStringLiteral("\r\n") : Typed);
    ScrollInView(*FSelection, 4);
}

void TQZMemo::DeleteAround(bool Forward)
{
    if (FSelection->RLength() <= 0) {
        // Widening to the character (both of a line break) must not report a selection change.
        FSelection->DoChanging();
        const QString& text = FStore->Text();
        if (Forward) {
            // E.g. caret at 5 with "\r\n" at 5..6: REnd becomes 6, so Clear removes both
            // characters.
            const int next = FSelection->REnd() + 1;
            const bool lineBreak = next <= TextLength() && IsMemoLineBreak(text[next - 1]);
            FSelection->SetREnd(next + (lineBreak ? 1 : 0));
        } else {
            // Going backwards, the pair is found by its "\n": with "\r\n" at 3..4 and the caret at
            // 5, RStart becomes 3.
            const int previous = FSelection->RStart() - 1;
            const bool lineBreak = previous >= 1 && IsMemoLineBreak(text[previous - 1]);
            FSelection->SetRStart(previous - (lineBreak ? 1 : 0));
        }
        FSelection->DoDiscardChanges();
    }
    FSelection->Clear();
    ScrollInView(*FSelection, 4);
}

bool TQZMemo::CollapseSelection(bool ToEnd)
{
    // Returns false so the key moves the caret normally when nothing is selected or the caret is
    // always shown.
    if (FSelection->RLength() <= 0 || FAlwaysShowCaret)
        return false;
    if (ToEnd)
        FSelection->SetRStart(FSelection->REnd() + 1);
    else
        FSelection->SetREnd(FSelection->RStart() - 1);
    return true;
}

// Positions run from 1 to length + 1, the last being just after the final character.
int TQZMemo::HorizontalTarget(bool Right, bool Word) const
{
    const QString& text = FStore->Text();
    const int length = TextLength();
    int caret = FSelection->CursorPos();
    // A line break is two characters that keys step over as one.
    const auto step = [&](int index) {
        return IsMemoLineBreak(text[index - 1]) ? 2 : 1;
    };
    if (Word && Right) {
        // Ctrl+Right skips the run of characters of the same kind as the one at the caret: in "ab
        // cd", from 1 it stops at 3, then at 4.
        const bool wordClass = caret >= 1 && caret <= length && IsMemoWordChar(text[caret - 1]);
        while (caret <= length && IsMemoWordChar(text[caret - 1]) == wordClass)
            caret += step(caret);
    } else if (Word) {
        // Ctrl+Left does the same with the character before the caret: in "ab cd", from 6 it stops
        // at 4, then at 3.
        const bool wordClass = caret >= 2 && caret <= length + 1 && IsMemoWordChar(text[caret - 2]);
        while (caret >= 2 && IsMemoWordChar(text[caret - 2]) == wordClass)
            caret -= step(caret - 1);
    } else if (Right) {
        if (caret <= length)
            caret += step(caret);
    } else if (caret >= 2) {
        caret -= step(caret - 1);
    }
    return std::clamp(caret, 1, length + 1);
}

int TQZMemo::VerticalTarget(int Rows)
{
    // CellFromScrCol turns the remembered screen column into a character column of the target row;
    // MoveCaretTo clamps the resulting index.
    const int targetRow = FStore->CharIdxToCell(FSelection->CursorPos()).Row + Rows;
    TTextCell cell{targetRow, FSelection->ScrCol()};
    FStore->CellFromScrCol(cell);
    return FStore->CellToCharIdx({targetRow, cell.Col});
}

void TQZMemo::MoveCaretTo(int Pos, bool Extend, int ScrCol)
{
    // Clamped to 1..TextLength() + 1.
    const int pos = std::clamp(Pos, 1, TextLength() + 1);
    if (Extend)
        FSelection->SetCursorPos(pos);
    else
        FSelection->NoSelAtPos(pos);
    // A positive ScrCol, passed by the vertical moves, is set after the caret is placed, so the
    // remembered column survives moves through shorter rows.
    if (ScrCol > 0)
        FSelection->SetScrCol(ScrCol);
    ScrollInView(*FSelection, 0);
}
