#pragma once

#include "editor/core/QZMemoRange.h"

#include <QRect>

class TQZMemo;

// The visible page: TopRow and LeftCol, with one more row and column drawn than fit.
// Scrolling happens when a change of it finishes.
class TVisibleRange : public TCustomRange
{
public:
    QString ClassName() const override { return QStringLiteral("TVisibleRange"); }

    void SetMemo(TQZMemo* Value) { FMemo = Value; }

    int TopRow() const { return FTopRow; }
    int LeftCol() const { return FLeftCol; }
    int BottomRow() const;
    int RightCol() const;
    // Both are kept within the text; out-of-range values are clamped.
    void SetTopRow(int Value);
    void SetLeftCol(int Value);
    // Clamps both again after the text or the page changed.
    void Validate();

    int RStart() const override;
    int REnd() const override;
    void SetRStart(int Value) override;
    void SetREnd(int) override {}
    void SetRLength(int) override {}

    // The page follows no replacement: the memo keeps TopRow itself.
    void AdjustToReplace(int, int, int) override {}
    bool ObservesChanges() const override { return true; }

    // (LeftCol, TopRow, RightCol, BottomRow) when the current change started.
    QRect VisibleTextRect() const { return FVisibleTextRect; }

protected:
    void ChangeStarted() override;
    void ChangeFinished() override;

private:
    QRect CurrentRect() const;

    TQZMemo* FMemo = nullptr;
    int FTopRow = 1;
    int FLeftCol = 1;
    QRect FVisibleTextRect;
};

// The selection and the caret; the caret stands at CursorPos.
class TSelectionRange : public TMCRange
{
public:
    QString ClassName() const override { return QStringLiteral("TSelectionRange"); }

    void SetMemo(TQZMemo* Value) { FMemo = Value; }

    bool Backwards() const { return FBackwards; }
    void SetBackwards(bool Value);
    bool Hidden() const { return FHidden; }
    void SetHidden(bool Value);

    int CursorPos() const { return FBackwards ? RStart() : REnd() + 1; }
    // Moves the caret end and keeps the other end as the anchor.
    void SetCursorPos(int Value);
    // An empty selection before the character Pos.
    void NoSelAtPos(int Pos);
    // Forgets the old bounds, so the change that is open repaints nothing by comparison.
    void DropOldSelection() { FHasOldSel = false; }
    // The remembered screen column for vertical moves, computed when none is remembered.
    int ScrCol();
    void SetScrCol(int Value) { FScrCol = Value; }

    void Assign(const delphi::TPersistent& Source) override;
    // Ends a mouse selection first, as a release of the button would.
    void SetText(const QString& Value) override;

    bool ObservesChanges() const override { return true; }

protected:
    void ChangeStarted() override;
    void ChangeFinished() override;
    void ChangeDiscarded() override;

private:
    TQZMemo* FMemo = nullptr;
    bool FBackwards = false;
    bool FHidden = false;
    int FScrCol = -1;
    bool FHasOldSel = false;
    int FOldStart = 1;
    int FOldEnd = 0;
};
