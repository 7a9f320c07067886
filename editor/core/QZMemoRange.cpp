/*
 * Implements text ranges. AdjustedBounds is the rule for how a range's bounds follow a
 * replacement; TCustomRange adds change bracketing, row and column conversion and text access
 * through the memo; TMCRange stores its bounds in its own fields or, while tracked, in its
 * container's bound trees. Setters clamp and write through StoreBounds, while
 * TMCRange::AdjustToReplace computes the new bounds first and stores them unclamped. TMCRange's
 * setters and each AdjustToReplace run between DoChanging and DoChange, and the overwrite event
 * follows DoChange when a bound lay in the replaced text and the range ended up empty.
 */
#include "editor/core/QZMemoRange.h"

#include "editor/core/QZMemoRanges.h"
#include "editor/core/QZMemoText.h"

#include <algorithm>

TRangeAdjustment AdjustedBounds(int RStart, int REnd, int A, int B, int C)
{
    TRangeAdjustment result{RStart, REnd, false};
    const int start = RStart;
    const int end = REnd;
    // The text shrinks or keeps its length: a start inside A..B moves to A and one after B moves
    // by C; e.g. range 4..9 with 6..8 replaced by one character (C = -2) keeps start 4 and gets
    // end 7.
    if (C <= 0) {
        bool emptyJustAfter = false;
        if (A <= start && start <= B) {
            result.RStart = A;
            result.Overwritten = true;
        } else if (B < start) {
            result.RStart = start + C;
            // An empty range just after the replaced text (start B + 1, end B) keeps its end
            // attached to its start; e.g. A = 5, B = 8, C = -2 turns 9..8 into 7..6 instead of
            // collapsing it to A as overwritten.
            emptyJustAfter = end < start && end == B;
        }
        // An end inside A..B cuts the range off before A; with the start also inside it becomes
        // empty at A, e.g. 6..7 after deleting 5..8 ends as 5..4, overwritten.
        if (!emptyJustAfter && A <= end && end <= B) {
            result.RStart = std::min(result.RStart, A);
            result.REnd = A - 1;
            result.Overwritten = true;
        } else if (emptyJustAfter || B < end) {
            result.REnd = end + C;
        }
        return result;
    }
    // The text grows: the end is handled first and the start then tests the adjusted bounds. A
    // nonempty range after B moves by C but an empty one stays; inserting three characters at 5 (A
    // = 5, B = 4, C = 3) turns 5..7 into 8..10 while the empty 5..4 stays before the new text.
    if (A <= end && end <= B) {
        result.RStart = std::min(result.RStart, A);
        result.REnd = A - 1;
        result.Overwritten = true;
    } else if (B < end) {
        result.REnd = end + C;
    }
    if (A <= result.RStart && result.RStart <= B) {
        result.RStart = A;
        result.Overwritten = true;
    } else if (B < result.RStart && result.REnd >= result.RStart) {
        result.RStart += C;
    }
    return result;
}

TCustomRange::~TCustomRange()
{
    SetCollection(nullptr);
}

TTextCell TCustomRange::StartRowCol() const
{
    // Without a memo there is no text to map, so fixed cells are returned.
    return FEditor ? FEditor->CharIdxToCell(RStart()) : TTextCell{1, 1};
}

TTextCell TCustomRange::EndRowCol() const
{
    return FEditor ? FEditor->CharIdxToCell(REnd()) : TTextCell{1, 0};
}

void TCustomRange::SetStartRowCol(const TTextCell& Value)
{
    if (FEditor)
        SetRStart(FEditor->CellToCharIdx(Value));
}

void TCustomRange::SetEndRowCol(const TTextCell& Value)
{
    if (FEditor)
        SetREnd(FEditor->CellToCharIdx(Value));
}

QString TCustomRange::Text() const
{
    if (!FEditor || RLength() <= 0)
        return {};
    // RStart is 1-based while QString::mid counts from 0.
    return FEditor->Text().mid(RStart() - 1, RLength());
}

void TCustomRange::SetText(const QString& Value)
{
    if (FEditor)
        FEditor->ReplaceRange(*this, Value);
}

void TCustomRange::Clear()
{
    // An empty range is left alone, so clearing it sends no replacement to the memo.
    if (RLength() > 0)
        SetText(QString());
}

void TCustomRange::AdjustToReplace(int A, int B, int C)
{
    // Ranges that compute their bounds go through their setters, step by step.
    const int start = RStart();
    const int end = REnd();
    bool overwritten = false;
    // This bracket makes the setters' own DoChanging and DoChange calls nest, so ChangeFinished
    // runs once after all steps.
    DoChanging();
    if (C <= 0) {
        bool emptyJustAfter = false;
        if (A <= start && start <= B) {
            SetRStart(A);
            overwritten = true;
        } else if (B < start) {
            SetRStart(start + C);
            emptyJustAfter = end < start && end == B;
        }
        if (!emptyJustAfter && A <= end && end <= B) {
            if (A < RStart())
                SetRStart(A);
            SetREnd(A - 1);
            overwritten = true;
        } else if (emptyJustAfter || B < end) {
            SetREnd(end + C);
        }
    } else {
        if (A <= end && end <= B) {
            if (A < RStart())
                SetRStart(A);
            SetREnd(A - 1);
            overwritten = true;
        } else if (B < end) {
            SetREnd(end + C);
        }
        if (A <= RStart() && RStart() <= B) {
            SetRStart(A);
            overwritten = true;
        } else if (B < RStart() && REnd() >= RStart()) {
            SetRStart(RStart() + C);
        }
    }
    DoChange();
    // The overwrite is reported after the change has finished, and only when a bound lay in the
    // replaced text and the range ended up empty.
    if (overwritten && RLength() == 0)
        NotifyOverwrite();
}

void TCustomRange::DoChanging()
{
    // ChangeStarted runs only for the outermost call; each DoChanging needs a matching DoChange or
    // DoDiscardChanges, or the count never returns to zero.
    if (FChanging == 0)
        ChangeStarted();
    ++FChanging;
}

void TCustomRange::DoChange()
{
    if (--FChanging == 0)
        ChangeFinished();
}

void TCustomRange::DoDiscardChanges()
{
    // Ends the bracket like DoChange but runs ChangeDiscarded instead of ChangeFinished, so
    // OnChange is not called.
    if (--FChanging == 0)
        ChangeDiscarded();
}

void TCustomRange::SetOnChange(TNotifyEvent Value)
{
    FOnChange = std::move(Value);
    // Whether anyone listens decides if the container adjusts this range one by one, so it
    // re-sorts the range after the handler changes.
    if (auto* ranges = dynamic_cast<TMCRanges*>(Collection()))
        ranges->Reclassify(*this);
}

void TCustomRange::Assign(const delphi::TPersistent& Source)
{
    const auto* range = dynamic_cast<const TCustomRange*>(&Source);
    if (!range) {
        TFastContainerItem::Assign(Source);
        return;
    }
    // One bracket around both setters gives a single OnChange; the start is set first so the end
    // is clamped against the new start.
    DoChanging();
    SetRStart(range->RStart());
    SetREnd(range->REnd());
    DoChange();
}

void TCustomRange::ChangeFinished()
{
    if (FOnChange)
        FOnChange(this);
}

void TCustomRange::NotifyOverwrite()
{
    if (FOnOverwrite)
        FOnOverwrite(this);
}

TMCRange::TMCRange()
{
    // The nodes point back so a bound found in a tree leads to its range.
    FStartNode.Range = this;
    FEndNode.Range = this;
}

TMCRange::~TMCRange()
{
    // Leave the container while this range can still hand its bounds back.
    SetCollection(nullptr);
}

int TMCRange::RStart() const
{
    // While tracked, the fields are stale and the tree holds the position.
    return FStore ? FStore->FStarts.Value(FStartNode) : FRStart;
}

int TMCRange::REnd() const
{
    return FStore ? FStore->FEnds.Value(FEndNode) : FREnd;
}

void TMCRange::SetRStart(int Value)
{
    DoChanging();
    // The start stays from 1 to text length + 1, the last place leaving room for an empty range at
    // the end.
    Value = std::max(Value, 1);
    if (Editor())
        Value = std::min(Value, Editor()->TextLength() + 1);
    // The end is stored unchanged and then set again so its clamp to at least start - 1 applies to
    // the new start; e.g. 3..5 given start 8 becomes 8..7.
    StoreBounds(Value, REnd());
    SetREnd(REnd());
    DoChange();
}

void TMCRange::SetREnd(int Value)
{
    DoChanging();
    // The end stays from start - 1, an empty range, to the text length.
    Value = std::max(Value, RStart() - 1);
    if (Editor())
        Value = std::min(Value, Editor()->TextLength());
    StoreBounds(RStart(), Value);
    DoChange();
}

void TMCRange::AdjustToReplace(int A, int B, int C)
{
    DoChanging();
    // The rule's result is stored in one step, without the setters' clamping.
    const TRangeAdjustment adjusted = AdjustedBounds(RStart(), REnd(), A, B, C);
    StoreBounds(adjusted.RStart, adjusted.REnd);
    DoChange();
    if (adjusted.Overwritten && RLength() == 0)
        NotifyOverwrite();
}

void TMCRange::StoreBounds(int AStart, int AEnd)
{
    if (!FStore) {
        FRStart = AStart;
        FREnd = AEnd;
        return;
    }
    // Only changed bounds are written, since each write removes and reinserts a tree node.
    if (AStart != RStart())
        FStore->MoveStart(*this, AStart);
    if (AEnd != REnd())
        FStore->MoveEnd(*this, AEnd);
}

int TWholeTextRange::REnd() const
{
    return Editor() ? Editor()->TextLength() : 0;
}
