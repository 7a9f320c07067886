#pragma once

#include "editor/core/QZMemoBoundTree.h"
#include "editor/core/QZMemoTextCell.h"
#include "editor/core/SyntaxQZObjList.h"

#include <QString>
#include <functional>

class TQZMemoText;
class TMCRanges;

// Where a range's bounds go when the characters A..B are replaced and the text grows by C
// (negative when it shrinks), and whether the range counts as overwritten.
struct TRangeAdjustment
{
    int RStart;
    int REnd;
    bool Overwritten;
};
TRangeAdjustment AdjustedBounds(int RStart, int REnd, int A, int B, int C);

// A span of the memo's text from RStart to REnd (1-based, REnd = RStart - 1 when empty).
// Ranges in the memo's tracked ranges follow every replacement of other text.
class TCustomRange : public TFastContainerItem
{
public:
    using TNotifyEvent = std::function<void(TCustomRange* Sender)>;

    ~TCustomRange() override;

    QString ClassName() const override { return QStringLiteral("TCustomRange"); }

    TQZMemoText* Editor() const { return FEditor; }
    // For untracked ranges; a tracked range takes its container's memo.
    void SetEditor(TQZMemoText* Value) { FEditor = Value; }

    virtual int RStart() const = 0;
    virtual int REnd() const = 0;
    virtual int RLength() const { return REnd() - RStart() + 1; }
    virtual void SetRStart(int Value) = 0;
    virtual void SetREnd(int Value) = 0;
    virtual void SetRLength(int Value) { SetREnd(RStart() + Value - 1); }

    TTextCell StartRowCol() const;
    TTextCell EndRowCol() const;
    void SetStartRowCol(const TTextCell& Value);
    void SetEndRowCol(const TTextCell& Value);

    QString Text() const;
    // Replaces the range's text through the memo.
    virtual void SetText(const QString& Value);
    virtual void Clear();
    bool CharInRange(int CharIdx) const { return RStart() <= CharIdx && CharIdx <= REnd(); }

    // Follows the replacement of the characters A..B by text C characters longer.
    virtual void AdjustToReplace(int A, int B, int C);

    // Change bracketing: nested changes finish once.
    void DoChanging();
    void DoChange();
    void DoDiscardChanges();

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value);
    const TNotifyEvent& OnOverwrite() const { return FOnOverwrite; }
    void SetOnOverwrite(TNotifyEvent Value) { FOnOverwrite = std::move(Value); }

    // Whether moving the range must run its change bracketing: true when someone listens.
    // Ranges that give the change hooks a meaning of their own answer true always.
    virtual bool ObservesChanges() const { return bool(FOnChange); }

    void Assign(const delphi::TPersistent& Source) override;

protected:
    friend class TMCRanges;

    virtual void ChangeStarted() {}
    virtual void ChangeFinished();
    virtual void ChangeDiscarded() {}
    virtual void NotifyOverwrite();

private:
    TQZMemoText* FEditor = nullptr;
    int FChanging = 0;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnOverwrite;
    // Position in the container's list of changes being finished; -1 outside one.
    int FPendingSlot = -1;
};

// A range that stores its own bounds; created as RStart 1, REnd 0. While it is tracked its
// bounds live in the container's bound trees.
class TMCRange : public TCustomRange
{
public:
    TMCRange();
    ~TMCRange() override;

    QString ClassName() const override { return QStringLiteral("TMCRange"); }

    int RStart() const override;
    int REnd() const override;
    void SetRStart(int Value) override;
    void SetREnd(int Value) override;

    void AdjustToReplace(int A, int B, int C) override;

private:
    friend class TMCRanges;

    // Writes the bounds without clamping or bracketing.
    void StoreBounds(int AStart, int AEnd);

    int FRStart = 1;
    int FREnd = 0;
    TMCRanges* FStore = nullptr;
    memo::BoundNode FStartNode;
    memo::BoundNode FEndNode;
    bool FCollected = false;
};

// Always the whole text; its bounds cannot be set.
class TWholeTextRange : public TCustomRange
{
public:
    QString ClassName() const override { return QStringLiteral("TWholeTextRange"); }

    int RStart() const override { return 1; }
    int REnd() const override;
    void SetRStart(int) override {}
    void SetREnd(int) override {}
    void SetRLength(int) override {}
};
