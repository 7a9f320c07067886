/*
 * Tracks the memo's ranges and moves them on each replacement. A stored range has a start node in
 * FStarts and an end node in FEnds from attachment to detachment; non-stored ranges, and stored
 * ones whose ObservesChanges is true, are also listed in FEagerRanges. AdjustToReplace adjusts the
 * non-stored eager ranges directly, then lifts the stored ranges with a bound at the replaced text
 * out of the trees, shifts the later bounds in one step and reinserts the lifted ones at their new
 * bounds. While changes finish, FDispatch and each range's FPendingSlot let a range that leaves
 * the container be skipped.
 */
#include "editor/core/QZMemoRanges.h"

#include "editor/core/QZMemoText.h"

#include <algorithm>
#include <limits>

// New items are stored ranges unless SetItemClass gives another factory.
TMCRanges::TMCRanges(TQZMemoText* AOwner)
    : TFastObjectContainer(AOwner, [] { return std::make_unique<TMCRange>(); }), FMemo(AOwner)
{}

TMCRanges::~TMCRanges()
{
    // Set before Clear so handlers run while ranges are freed can see Destroying.
    FDestroying = true;
    Clear();
}

void TMCRanges::SetItemClass(TRangeClass Value)
{
    TFastObjectContainer::SetItemClass(
        [itemClass = std::move(Value)]() -> std::unique_ptr<TFastContainerItem> { return itemClass(); });
}

TCustomRange* TMCRanges::Add()
{
    return static_cast<TCustomRange*>(TFastObjectContainer::Add());
}

TCustomRange* TMCRanges::Add(int Start, int Count)
{
    TCustomRange* range = Add();
    // The start is set first and the length after, both through the setters, so each is clamped to
    // the text and a tracked range's bounds move in the trees at each step.
    range->SetRStart(Start);
    range->SetRLength(Count);
    return range;
}

TCustomRange* TMCRanges::NewGetItem(int ItemIndex) const
{
    return static_cast<TCustomRange*>(GetItem(ItemIndex));
}

void TMCRanges::SettleShifts()
{
    FStarts.Settle();
    FEnds.Settle();
}

TMCRange* TMCRanges::FirstEndingFrom(int APosition, const std::function<bool(const TMCRange&)>& AAccept) const
{
    // Ends are walked in ascending position from APosition; the first range AAccept takes is
    // returned.
    for (memo::BoundNode* node = FEnds.LowerBound(APosition); node; node = memo::BoundTree::Next(*node)) {
        if (AAccept(*node->Range))
            return node->Range;
    }
    return nullptr;
}

void TMCRanges::AdjustToReplace(int A, int B, int C, const TCustomRange* AExcept)
{
    // The non-stored ranges follow before the trees change.
    AdjustEagerRanges(A, B, C, AExcept);

    // Stored ranges with a start from A to B + 1 or an end from A to B follow the rule one
    // by one; every other start from B + 2 and end from B + 1 on just moves by C, and the
    // bounds before A stay.
    const std::vector<Collected> collected = CollectStoredRanges(A, B);
    std::vector<Pending> pending;
    // AExcept is lifted like the others but gets no bracketing.
    for (const Collected& entry : collected) {
        if (entry.Range != AExcept)
            pending.push_back({entry.Range, false});
    }
    // Observed stored ranges need bracketing even when their bounds only shift, so the uncollected
    // ones join too; FCollected, still set on lifted ranges, keeps each range in the list once.
    for (TCustomRange* range : FEagerRanges) {
        auto* stored = dynamic_cast<TMCRange*>(range);
        if (stored && stored != AExcept && !stored->FCollected)
            pending.push_back({stored, false});
    }
    // Every DoChanging comes before any bound moves, so ChangeStarted runs while the old bounds
    // are in place.
    BeginDispatch(pending);
    for (Pending& entry : pending)
        entry.Range->DoChanging();

    for (const Collected& entry : collected) {
        // Once the lifted nodes are out, every remaining bound either stays below A or moves by C,
        // so ShiftFrom keeps each tree ordered.
        FStarts.Remove(entry.Range->FStartNode);
        FEnds.Remove(entry.Range->FEndNode);
    }
    // A start at B + 1 was lifted because an empty range there may stay put; e.g. A = 5, B = 8, C
    // = -2 moves start 12 to 10 and end 9 to 7.
    FStarts.ShiftFrom(B + 2, C);
    FEnds.ShiftFrom(B + 1, C);
    for (const Collected& entry : collected) {
        TRangeAdjustment adjusted{entry.RStart, entry.REnd, false};
        // AExcept goes back at its old bounds.
        if (entry.Range != AExcept)
            adjusted = AdjustedBounds(entry.RStart, entry.REnd, A, B, C);
        FStarts.Insert(entry.Range->FStartNode, adjusted.RStart);
        FEnds.Insert(entry.Range->FEndNode, adjusted.REnd);
        entry.Range->FCollected = false;
        // FPendingSlot finds the range's entry; AExcept has none, but its unchanged bounds never
        // report an overwrite.
        if (adjusted.Overwritten)
            pending[std::size_t(entry.Range->FPendingSlot)].Overwritten = true;
    }

    // An entry is null when a handler detached its range; the check after DoChange catches a range
    // removed by its own OnChange.
    for (std::size_t slot = 0; slot < pending.size(); ++slot) {
        if (!pending[slot].Range)
            continue;
        pending[slot].Range->DoChange();
        if (pending[slot].Range && pending[slot].Overwritten && pending[slot].Range->RLength() == 0)
            pending[slot].Range->NotifyOverwrite();
    }
    FinishDispatch();
}

void TMCRanges::ItemAttached(TFastContainerItem& AItem)
{
    // Only ranges join a range container.
    auto& range = static_cast<TCustomRange&>(AItem);
    // Each range maps rows and columns through this container's memo.
    range.SetEditor(FMemo);
    auto* stored = dynamic_cast<TMCRange*>(&range);
    if (stored) {
        stored->FStore = this;
        // Until now the fields held the bounds, e.g. from PresetBounds; from here on RStart and
        // REnd read the trees.
        FStarts.Insert(stored->FStartNode, stored->FRStart);
        FEnds.Insert(stored->FEndNode, stored->FREnd);
    }
    // Leaving the container took it off the list of ranges adjusted one by one.
    if (!stored || range.ObservesChanges())
        FEagerRanges.push_back(&range);
}

void TMCRanges::ItemDetached(TFastContainerItem& AItem)
{
    auto& range = static_cast<TCustomRange&>(AItem);
    if (auto* stored = dynamic_cast<TMCRange*>(&range); stored && stored->FStore == this) {
        // The tree positions are copied back while FStore still routes RStart and REnd to the
        // trees.
        stored->FRStart = stored->RStart();
        stored->FREnd = stored->REnd();
        FStarts.Remove(stored->FStartNode);
        FEnds.Remove(stored->FEndNode);
        stored->FStore = nullptr;
    }
    std::erase(FEagerRanges, &range);
    // A range leaving during a dispatch loses its entry, so its change is not finished and no
    // overwrite is reported for it.
    if (FDispatch && range.FPendingSlot >= 0)
        (*FDispatch)[std::size_t(range.FPendingSlot)].Range = nullptr;
    range.FPendingSlot = -1;
}

void TMCRanges::PresetBounds(TMCRange& ARange, int AStart, int AEnd) const
{
    // Without a memo the limit is one below the int maximum so length + 1 cannot overflow. E.g.
    // length 10 and 15..20 give 11..10, an empty range at the end.
    const int length = FMemo ? FMemo->TextLength() : std::numeric_limits<int>::max() - 1;
    ARange.FRStart = std::clamp(AStart, 1, length + 1);
    ARange.FREnd = std::clamp(AEnd, ARange.FRStart - 1, length);
}

void TMCRanges::MoveStart(TMCRange& ARange, int AValue)
{
    // Removal and reinsertion put the node at its new value's place in the tree.
    FStarts.Remove(ARange.FStartNode);
    FStarts.Insert(ARange.FStartNode, AValue);
}

void TMCRanges::MoveEnd(TMCRange& ARange, int AValue)
{
    FEnds.Remove(ARange.FEndNode);
    FEnds.Insert(ARange.FEndNode, AValue);
}

void TMCRanges::Reclassify(TCustomRange& ARange)
{
    // The same test as in ItemAttached: non-stored ranges always, stored ones only while observed.
    const bool eager = !dynamic_cast<TMCRange*>(&ARange) || ARange.ObservesChanges();
    const bool listed = std::find(FEagerRanges.begin(), FEagerRanges.end(), &ARange) != FEagerRanges.end();
    if (eager && !listed)
        FEagerRanges.push_back(&ARange);
    else if (!eager && listed)
        std::erase(FEagerRanges, &ARange);
}

void TMCRanges::AdjustEagerRanges(int A, int B, int C, const TCustomRange* AExcept)
{
    std::vector<Pending> pending;
    for (TCustomRange* range : FEagerRanges) {
        // Stored eager ranges are left to AdjustToReplace, whose tree steps move their bounds.
        if (range != AExcept && !dynamic_cast<TMCRange*>(range))
            pending.push_back({range, false});
    }
    // Dispatching lets a range detached by another range's handler be skipped, as ItemDetached
    // nulls its entry.
    BeginDispatch(pending);
    for (const Pending& entry : pending) {
        if (entry.Range)
            entry.Range->AdjustToReplace(A, B, C);
    }
    FinishDispatch();
}

std::vector<TMCRanges::Collected> TMCRanges::CollectStoredRanges(int A, int B) const
{
    std::vector<memo::BoundNode*> nodes;
    // Starts up to B + 1 and ends up to B are the bounds AdjustedBounds may move other than by C.
    FStarts.Collect(A, B + 1, nodes);
    FEnds.Collect(A, B, nodes);
    std::vector<Collected> collected;
    for (memo::BoundNode* node : nodes) {
        TMCRange* range = node->Range;
        // A range with both bounds in the window appears twice and is taken once; its bounds are
        // read now, before the trees change.
        if (range->FCollected)
            continue;
        range->FCollected = true;
        collected.push_back({range, range->RStart(), range->REnd()});
    }
    return collected;
}

void TMCRanges::BeginDispatch(std::vector<Pending>& APending)
{
    // Changes finish from the last range of the container to the first.
    std::sort(APending.begin(), APending.end(),
              [](const Pending& a, const Pending& b) { return SlotOf(*a.Range) > SlotOf(*b.Range); });
    // Each range learns its index in APending, which ItemDetached and the overwrite marking use;
    // FDispatch points at the caller's vector only until FinishDispatch.
    for (std::size_t slot = 0; slot < APending.size(); ++slot)
        APending[slot].Range->FPendingSlot = int(slot);
    FDispatch = &APending;
}

void TMCRanges::FinishDispatch()
{
    // Null entries were already reset by ItemDetached.
    for (const Pending& entry : *FDispatch) {
        if (entry.Range)
            entry.Range->FPendingSlot = -1;
    }
    FDispatch = nullptr;
}
