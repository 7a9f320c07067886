/*
 * Implements the memo's two observing ranges. TVisibleRange holds the page's top row and left
 * column and clamps them against the memo's line count, longest line and page size. It records its
 * rectangle when a change starts and hands that rectangle to VisibleRangeMoved when the change
 * finishes. TSelectionRange hides the caret and records its bounds when a change starts. When the
 * change finishes, it asks the memo to repaint the difference, show the caret and report the
 * change.
 */
#include "editor/memo/QZMemoViewRanges.h"

#include "editor/memo/QZMemo.h"

#include <algorithm>

int TVisibleRange::BottomRow() const
{
    // This is two rows more than the page: top 1 with a 20-row page gives 22. Without a memo the
    // page counts as one row.
    return FTopRow + (FMemo ? FMemo->PageHeight() : 1) + 1;
}

int TVisibleRange::RightCol() const
{
    return FLeftCol + (FMemo ? FMemo->PageWidth() : 1) + 1;
}

void TVisibleRange::SetTopRow(int Value)
{
    DoChanging();
    FTopRow = Value;
    Validate();
    DoChange();
}

void TVisibleRange::SetLeftCol(int Value)
{
    DoChanging();
    FLeftCol = Value;
    Validate();
    DoChange();
}

void TVisibleRange::Validate()
{
    if (!FMemo)
        return;
    // 100 lines on a 20-row page allow tops 1 to 81. Text shorter than the page puts the upper
    // bound below 1, and max lifts it back to 1.
    FTopRow = std::max(1, std::min(FTopRow, FMemo->LineCount() - FMemo->PageHeight() + 1));
    FLeftCol = std::max(1, std::min(FLeftCol, FMemo->LongestLineLength() - FMemo->PageWidth() + 1));
}

int TVisibleRange::RStart() const
{
    return Editor() ? Editor()->CellToCharIdx({FTopRow, 1}) : 1;
}

int TVisibleRange::REnd() const
{
    if (!Editor())
        return 0;
    if (BottomRow() > Editor()->LineCount())
        return Editor()->TextLength();
    return Editor()->CellToCharIdx({BottomRow(), 0});
}

void TVisibleRange::SetRStart(int Value)
{
    if (Editor())
        SetTopRow(Editor()->CharIdxToCell(Value).Row);
}

QRect TVisibleRange::CurrentRect() const
{
    return QRect(QPoint(FLeftCol, FTopRow), QPoint(RightCol(), BottomRow()));
}

void TVisibleRange::ChangeStarted()
{
    FVisibleTextRect = CurrentRect();
}

void TVisibleRange::ChangeFinished()
{
    TCustomRange::ChangeFinished();
    if (FMemo)
        FMemo->VisibleRangeMoved(FVisibleTextRect);
}

void TSelectionRange::SetBackwards(bool Value)
{
    DoChanging();
    FBackwards = Value;
    DoChange();
}

void TSelectionRange::SetHidden(bool Value)
{
    if (FHidden == Value)
        return;
    FHidden = Value;
    if (FMemo) {
        FMemo->DrawRange(*this);
        FMemo->ShowCaret();
    }
}

void TSelectionRange::SetCursorPos(int Value)
{
    DoChanging();
    if (FBackwards) {
        if (Value <= REnd()) {
            SetRStart(Value);
        } else {
            const int anchor = REnd() + 1;
            FBackwards = false;
            SetRStart(anchor);
            SetREnd(Value - 1);
        }
    } else if (Value >= RStart()) {
        SetREnd(Value - 1);
    } else {
        // Example: a forward selection 5 to 9 (caret 10) given SetCursorPos(3) crosses the anchor
        // 5, turns backwards and selects 3 to 4 with the caret at 3.
        const int anchor = RStart();
        FBackwards = true;
        SetRStart(Value);
        SetREnd(anchor - 1);
    }
    DoChange();
}

void TSelectionRange::NoSelAtPos(int Pos)
{
    DoChanging();
    FBackwards = false;
    SetRStart(Pos);
    SetREnd(Pos - 1);
    DoChange();
}

int TSelectionRange::ScrCol()
{
    // Every change resets FScrCol to -1, so the column is recomputed from the caret on demand
    // until SetScrCol stores one.
    if (FScrCol < 1 && Editor())
        FScrCol = Editor()->CellToScrCol(Editor()->CharIdxToCell(CursorPos()));
    return FScrCol;
}

void TSelectionRange::Assign(const delphi::TPersistent& Source)
{
    DoChanging();
    // Direction is copied inside the same change as the bounds, so CursorPos is consistent when
    // the change finishes.
    if (const auto* selection = dynamic_cast<const TSelectionRange*>(&Source))
        FBackwards = selection->Backwards();
    TMCRange::Assign(Source);
    DoChange();
}

void TSelectionRange::SetText(const QString& Value)
{
    if (FMemo)
        FMemo->EndMouseSelection();
    TMCRange::SetText(Value);
}

void TSelectionRange::ChangeStarted()
{
    if (FMemo)
        FMemo->HideCaret();
    FScrCol = -1;
    FHasOldSel = true;
    FOldStart = RStart();
    FOldEnd = REnd();
}

void TSelectionRange::ChangeFinished()
{
    TMCRange::ChangeFinished();
    const bool hadOldSel = FHasOldSel;
    FHasOldSel = false;
    if (!FMemo)
        return;
    // Only a change whose start was recorded, and not dropped by DropOldSelection, repaints by
    // comparison.
    if (hadOldSel)
        FMemo->SelectionMoved(FOldStart, FOldEnd);
    FMemo->ShowCaret();
    FMemo->SelectionChanged();
}

void TSelectionRange::ChangeDiscarded()
{
    FHasOldSel = false;
    if (FMemo)
        FMemo->ShowCaret();
}
