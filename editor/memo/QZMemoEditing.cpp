/*
 * Applies text replacements to the store and keeps undo, the page and the selection in step with
 * them, and builds the undo/redo, indentation and trailing-blank commands on top. ReplaceRange
 * records undo through RecordUndo, which merges runs of typing or deleting into one record, then
 * adjusts the page and repaints. An undo record holds a character range and the text to put over
 * it, and two markers bracket records that undo as one group. ApplyUndo pops from one stack and
 * pushes each inverse, markers included, onto the other, so redo replays the same groups.
 * Character indexes are 1-based, and an empty range has REnd = RStart - 1.
 */
#include "editor/memo/QZMemo.h"

#include <algorithm>

namespace {

bool IsMemoBlank(QChar Character)
{
    return Character == u' ' || Character == u'\t';
}

// The characters ChangeIndent treats as existing indentation: it steps over them to find a row's
// content and removes only them on outdent.
bool IsIndentCharacter(QChar Character)
{
    return Character.unicode() == 9 || Character.unicode() == 21;
}

// RemoveTrSpFromString calls this just before appending a '\r', so only the blanks ending that
// line are dropped.
void ChopMemoBlanks(QString& Text)
{
    while (!Text.isEmpty() && IsMemoBlank(Text.back()))
        Text.chop(1);
}

} // namespace

// Everything happens between the selection's DoChanging and DoChange, so listeners see one
// selection change per replacement. RecordUndo runs before FStore->Replace because it reads the
// old text out of Range.
void TQZMemo::ReplaceRange(TCustomRange& Range, const QString& Text)
{
    FSelection->DoChanging();
    FSelection->DropOldSelection();
    QString newText = TQZMemoText::NormalizeLineBreaks(Text);
    // A typed blank stays until the caret leaves its line.
    if (FRemoveTrailingSpaces)
        RemoveTrSpFromString(newText, false);
    const int index = Range.RStart();
    // Replays inside ApplyUndo and the steps of a drag are not recorded; ApplyUndo pushes their
    // inverses itself and CommitDrag records the drag as one group.
    if (FAllowUndo && !FInUndo && !FDragging)
        RecordUndo(Range, index, std::max(0, Range.RLength()), newText);

    const TQZMemoReplacement replacement = FStore->Replace(Range, newText);
    const int change = replacement.NewLength - replacement.OldLength;
    if (FOnReplaceText)
        FOnReplaceText(this, replacement.Index, change);
    // Rows gained or lost above the page keep the visible text in its place.
    const bool shifted = replacement.LineDelta != 0 && replacement.Row < FVisibleRange->TopRow();
    if (shifted) {
        FVisibleRange->DoChanging();
        FVisibleRange->SetTopRow(FVisibleRange->TopRow() + replacement.LineDelta);
        FVisibleRange->DoDiscardChanges();
    }
    // When the replaced range is the selection itself the caret lands after the new text, e.g.
    // typing "ab" at 7 leaves it at 9.
    if (&Range == FSelection)
        FSelection->NoSelAtPos(replacement.Index + replacement.NewLength);
    TextReplaced(replacement.Index, replacement.OldLength, replacement.NewLength);
    if (replacement.LongestLineChanged || replacement.LineDelta != 0)
        UpdatePageMetrics();
    // A page shift or a change in line count moves every row below, so repainting then starts at
    // the page top or runs to the page bottom; otherwise only the replaced rows are redrawn.
    const int firstRow = shifted ? FVisibleRange->TopRow() : replacement.Row;
    const int lastRow = replacement.LineDelta != 0 ? FVisibleRange->BottomRow() : replacement.EndRow;
    InvalidateRows(firstRow, lastRow);
    ReplaceFinished();
    FSelection->DoChange();
    TextChanged();
}

void TQZMemo::TextReplaced(int, int, int) {}

// Pushes {Index, Index + inserted length - 1, old text}, which ApplyUndo reads as: put the old
// text over that span. Any new edit empties the redo stack, and a marker on top stops merging, so
// a closed group never absorbs later edits.
void TQZMemo::RecordUndo(TCustomRange& Range, int Index, int OldLen, const QString& NewText)
{
    FRedoStack.Clear();
    const int length = int(NewText.size());
    if (TUndoOperation* top = FUndoStack.Top(); top && !top->IsMarker()) {
        // Typing on at the end of a typed run.
        if (OldLen == 0 && length >= 1 && top->NewText.isEmpty() && top->REnd >= top->RStart &&
            Index == top->REnd + 1) {
            // E.g. typing "ab" at 5 pushed {5, 6, ""}; typing "c" at 7 widens it to {5, 7, ""}, so
            // one undo removes all three characters.
            top->REnd += length;
            return;
        }
        // Deleting on at either side of a deleted run.
        if (OldLen > 0 && NewText.isEmpty() && !top->NewText.isEmpty() && top->RStart > top->REnd) {
            if (Index == top->RStart) {
                // Forward delete at the same spot: deleting "xy" at 5 pushed {5, 4, "xy"};
                // deleting "z" there again gives {5, 4, "xyz"}.
                top->NewText += Range.Text();
                return;
            }
            if (Range.REnd() + 1 == top->RStart) {
                // Backspace just before the run: deleting "w" at 4 moves that record to {4, 3,
                // "wxyz"}.
                top->RStart -= OldLen;
                top->REnd -= OldLen;
                top->NewText.prepend(Range.Text());
                return;
            }
        }
    }
    FUndoStack.Push({Index, Index + length - 1, Range.Text()});
}

void TQZMemo::ApplyUndo(bool Redo)
{
    TUndoStack& from = Redo ? FRedoStack : FUndoStack;
    TUndoStack& to = Redo ? FUndoStack : FRedoStack;
    if (from.Empty())
        return;
    // FInUndo stops ReplaceRange from recording while records are replayed.
    FInUndo = true;
    bool inGroup = false;
    // Inside a group the caret follows the right-most text changed so far.
    TMCRange* caret = nullptr;
    // A plain record runs the loop once; a marker opens a group and the loop goes on to the
    // closing marker. Records come out newest first, so the inverses land on the other stack in
    // reverse, ready to be replayed in order.
    do {
        const std::optional<TUndoOperation> record = from.Pop();
        if (!record)
            break;
        if (record->IsMarker()) {
            // Closing a group: page changes gathered since the opening marker are discarded, the
            // view is repainted, and the caret goes after the right-most changed text before
            // notifications resume.
            if (inGroup) {
                FVisibleRange->DoDiscardChanges();
                HideCaret();
                viewport()->update();
                if (caret)
                    FSelection->NoSelAtPos(caret->RStart());
                ShowCaret();
                DontNotify = false;
                TextChanged();
                SelectionChanged();
                ScrollInView(*FSelection, 4);
            } else {
                DontNotify = true;
                FVisibleRange->DoChanging();
            }
            inGroup = !inGroup;
            // The marker is copied to the other stack so redo sees the same group.
            to.Push(TUndoOperation::Marker());
            continue;
        }
        TMCRange range;
        range.SetEditor(FStore.get());
        range.SetRStart(record->RStart);
        range.SetREnd(record->REnd);
        TUndoOperation inverse;
        // The inverse keeps the overwritten text; its bounds are read after SetText, so it spans
        // the text just put in.
        inverse.NewText = range.Text();
        range.SetText(record->NewText);
        inverse.RStart = range.RStart();
        inverse.REnd = range.REnd();
        to.Push(inverse);
        // A single record selects the text it put back and scrolls it into view.
        if (!inGroup) {
            FSelection->DoChanging();
            FSelection->SetBackwards(false);
            FSelection->Assign(range);
            FSelection->DoChange();
            ScrollInView(*FSelection, 4);
        } else if (!caret) {
            // The caret starts as an empty range just after the first change, is registered with
            // TrackedRanges() and is freed after the loop.
            caret = TrackedRanges().AddRange<TMCRange>();
            caret->SetRStart(range.REnd() + 1);
            caret->SetREnd(range.REnd());
        } else if (range.REnd() + 1 > caret->RStart()) {
            caret->SetRStart(range.REnd() + 1);
            caret->SetREnd(range.REnd());
        }
    } while (inGroup);
    delete caret;
    FInUndo = false;
    TextChanged();
}

void TQZMemo::ClearUndo()
{
    FRedoStack.Clear();
    FUndoStack.Clear();
    TextChanged();
}

// Adds Change tabs after each selected row's indentation, or removes up to -Change indentation
// characters; all rows form one undo group and notifications wait until the end.
void TQZMemo::ChangeIndent(int Change)
{
    if (Change == 0)
        return;
    DontNotify = true;
    FVisibleRange->DoChanging();
    // Without undo a pair of markers alone would make CanUndo true with nothing to undo.
    if (FAllowUndo)
        FUndoStack.Push(TUndoOperation::Marker());
    const int firstRow = FStore->CharIdxToCell(FSelection->RStart()).Row;
    // An empty selection's REnd can fall on the row before its RStart; the max keeps the loop on
    // the caret's row.
    const int lastRow = std::max(firstRow, FStore->CharIdxToCell(FSelection->REnd()).Row);
    for (int row = firstRow; row <= lastRow; ++row) {
        const int rowStart = FStore->CellToCharIdx({row, 1});
        const int rowEnd = rowStart + FStore->GetLineLength(row);
        int content = rowStart;
        // content ends at the first non-indentation character, or at rowEnd on a row that is all
        // indentation.
        while (content < rowEnd && IsIndentCharacter(FStore->Text()[content - 1]))
            ++content;
        TMCRange range;
        range.SetEditor(FStore.get());
        if (Change < 0) {
            // E.g. a row at 100 that starts with two tabs has content 102; Change -3 removes
            // min(3, 2) = 2 characters, 100..101.
            const int removed = std::min(-Change, content - rowStart);
            if (removed == 0)
                continue;
            range.SetRStart(content - removed);
            range.SetREnd(content - 1);
            range.SetText(QString());
        } else {
            const bool selected = FSelection->RLength() > 0;
            // An empty range at content inserts before the row's text, e.g. Change 1 on that row
            // puts one tab at 102.
            range.SetRStart(content);
            range.SetREnd(content - 1);
            range.SetText(QString(Change, u'\t'));
            // The selection takes in the new indentation.
            if (selected && FSelection->RStart() == content + Change)
                FSelection->SetRStart(content);
        }
    }
    if (FAllowUndo)
        FUndoStack.Push(TUndoOperation::Marker());
    FVisibleRange->DoDiscardChanges();
    HideCaret();
    viewport()->update();
    ShowCaret();
    DontNotify = false;
    TextChanged();
    SelectionChanged();
}

// Drops the blanks before each '\r', so the end of every line but the last is trimmed, and the
// last line too with IncludeLastLine. E.g. "a \r\nb " becomes "a\r\nb ", or "a\r\nb" with
// IncludeLastLine.
void TQZMemo::RemoveTrSpFromString(QString& Str, bool IncludeLastLine)
{
    QString result;
    result.reserve(Str.size());
    for (const QChar character : std::as_const(Str)) {
        if (character == u'\r')
            ChopMemoBlanks(result);
        result += character;
    }
    if (IncludeLastLine)
        ChopMemoBlanks(result);
    Str = result;
}

// Walks back from just past the line's last character while the character before is a blank, then
// deletes what it passed. E.g. "abc  " at 10 has rowEnd 14, first stops at 13, and 13..14 are
// removed. Rows outside 1..LineCount() are ignored.
void TQZMemo::RemoveTrSpFromLine(int LineIdx)
{
    if (LineIdx < 1 || LineIdx > LineCount())
        return;
    const int rowStart = FStore->CellToCharIdx({LineIdx, 1});
    const int rowEnd = rowStart + FStore->GetLineLength(LineIdx) - 1;
    int first = rowEnd + 1;
    while (first > rowStart && IsMemoBlank(FStore->Text()[first - 2]))
        --first;
    if (first > rowEnd)
        return;
    TMCRange range;
    range.SetEditor(FStore.get());
    range.SetRStart(first);
    range.SetREnd(rowEnd);
    range.SetText(QString());
}

// Only blanks are removed, so the line count the loop checks stays the same; notifications are
// held until every line is done.
void TQZMemo::RemoveTrSp()
{
    DontNotify = true;
    FSelection->DoChanging();
    for (int row = 1; row <= LineCount(); ++row)
        RemoveTrSpFromLine(row);
    FSelection->DoChange();
    DontNotify = false;
    TextChanged();
}
