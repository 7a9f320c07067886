#pragma once

#include "editor/core/QZMemoBoundTree.h"
#include "editor/core/QZMemoRange.h"

#include <memory>
#include <vector>

class TQZMemoText;

// The memo's tracked ranges: every range in it follows each replacement of other text.
// Stored ranges keep their bounds in two bound trees, so a replacement recomputes only the
// ranges with a bound at the replaced text and shifts all later bounds in one step; ranges
// that compute their bounds, and ranges someone listens to, are adjusted one by one.
// Handlers of the ranges' events must not replace text themselves.
class TMCRanges : public TFastObjectContainer
{
public:
    using TRangeClass = std::function<std::unique_ptr<TCustomRange>()>;

    explicit TMCRanges(TQZMemoText* AOwner);
    ~TMCRanges() override;

    TQZMemoText* Memo() const { return FMemo; }
    // Set while the container frees its ranges.
    bool Destroying() const { return FDestroying; }
    void SetItemClass(TRangeClass Value);

    // A new range of the item class.
    TCustomRange* Add();
    TCustomRange* Add(int Start, int Count);
    // A new range of class T.
    template <class T> T* AddRange()
    {
        T* range = std::make_unique<T>().release();
        range->SetCollection(this);
        return range;
    }
    // A new range of class T over AStart..AEnd, clamped as its setters clamp; it joins the
    // bound trees there at once.
    template <class T> T* AddRange(int AStart, int AEnd)
    {
        T* range = std::make_unique<T>().release();
        PresetBounds(*range, AStart, AEnd);
        range->SetCollection(this);
        return range;
    }
    TCustomRange* NewGetItem(int ItemIndex) const;
    // The first stored range, in the order of their ends, that ends at APosition or later
    // and that AAccept takes; null when none.
    TMCRange* FirstEndingFrom(int APosition, const std::function<bool(const TMCRange&)>& AAccept) const;

    // Hands the pending shifts of earlier replacements to the stored bounds, so a walk that
    // reads many bounds reads each without a climb through the bound trees.
    void SettleShifts();

    // Every range but AExcept follows the replacement of the characters A..B by text C
    // characters longer; changes finish and overwrites are reported from the last range to
    // the first.
    void AdjustToReplace(int A, int B, int C, const TCustomRange* AExcept);

protected:
    void ItemAttached(TFastContainerItem& AItem) override;
    void ItemDetached(TFastContainerItem& AItem) override;

private:
    friend class TMCRange;
    friend class TCustomRange;

    struct Pending
    {
        TCustomRange* Range;
        bool Overwritten;
    };
    struct Collected
    {
        TMCRange* Range;
        int RStart;
        int REnd;
    };

    void PresetBounds(TMCRange& ARange, int AStart, int AEnd) const;
    void MoveStart(TMCRange& ARange, int AValue);
    void MoveEnd(TMCRange& ARange, int AValue);
    // Keeps the ranges that are adjusted one by one up to date.
    void Reclassify(TCustomRange& ARange);
    void AdjustEagerRanges(int A, int B, int C, const TCustomRange* AExcept);
    std::vector<Collected> CollectStoredRanges(int A, int B) const;
    void BeginDispatch(std::vector<Pending>& APending);
    void FinishDispatch();

    TQZMemoText* FMemo;
    bool FDestroying = false;
    memo::BoundTree FStarts;
    memo::BoundTree FEnds;
    std::vector<TCustomRange*> FEagerRanges;
    std::vector<Pending>* FDispatch = nullptr;
};
