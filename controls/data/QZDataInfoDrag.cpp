/*
 * Decides whether the data infos of a drag store may land on a data info, then carries out the
 * drop. Dropping above or below a node reorders or reinserts the items under that node's parent.
 * Dropping on a node adds them as its children. Afterwards every former parent that was left
 * behind is refreshed.
 */
#include "controls/data/QZDataInfo.h"
#include "controls/data/QZDataInfoStore.h"

namespace {

// Null-tolerant: false for no store, or for one whose first entry holds nothing.
bool HoldsAny(const TQZDataInfoStore* ADIStore)
{
    return ADIStore && ADIStore->HoldsDataInfos();
}

// Keeps the order and skips duplicates, so a parent shared by several dragged items is refreshed
// only once.
void AddOnce(QList<TQZDataInfo*>& AList, const QList<TQZDataInfo*>& AItems)
{
    for (TQZDataInfo* item : AItems) {
        if (!AList.contains(item))
            AList.append(item);
    }
}

// The dragged data info leaves its parents; its former parents are collected.
void Detach(TQZDataInfo* ADragged, QList<TQZDataInfo*>& AFormerParents)
{
    QList<TQZDataInfo*> parents;
    ADragged->GetParentsList(parents);
    AddOnce(AFormerParents, parents);
    ADragged->RemoveFromParents(false);
}

} // namespace

TQZAcceptMode TQZDataInfo::AcceptDrag(TQZDataInfoStore* ADIStore, const TShiftState& Shift,
                                      TQZDropMode ADropMode)
{
    TQZAcceptMode result = qzamNoDrag;
    if (ADropMode == qzdmAbove || ADropMode == qzdmBelow) {
        const TQZDataInfo* parent = FirstParent();
        // Only the first dragged item's group is compared. Reordering also needs a parent with
        // manual sorting enabled.
        if (parent && parent->FManualSortEnabled && HoldsAny(ADIStore) &&
            ADIStore->FirstDataInfo()->ParentDragGroup() == ParentDragGroup())
            result = qzamMove;
    } else if (ADropMode == qzdmOnNode) {
        // A drop is rejected when any dragged item already has this node as a parent.
        if (HoldsAny(ADIStore) && ADIStore->FirstDataInfo()->ParentDragGroup() == DragGroupName() &&
            !ADIStore->AnyDataInfoHasParent(this))
            result = qzamMove;
    }
    // The registered handler is called last, after the mode has been computed.
    if (const TDataInfoAcceptDragEvent& onAcceptDrag = Extras().OnAcceptDrag)
        onAcceptDrag(this, ADIStore, Shift, ADropMode, result);
    return result;
}

bool TQZDataInfo::DoDrag(TQZDataInfoStore* ADIStore, TQZDataInfo*& SelectDataInfo, const TShiftState& Shift,
                         TQZDropMode ADropMode)
{
    // A handler that reports handled replaces the whole default drop.
    if (const TDataInfoDoDragEvent& onDoDrag = Extras().OnDoDrag) {
        bool handled = false;
        onDoDrag(this, ADIStore, SelectDataInfo, Shift, ADropMode, handled);
        if (handled)
            return true;
    }
    TQZDataInfo* parent = FirstParent();
    QList<TQZDataInfo*> formerParents;
    if (ADropMode == qzdmAbove || ADropMode == qzdmBelow) {
        if (!parent || !parent->FManualSortEnabled || FDisplayMode != dmData || !ADIStore)
            return false;
        // Locking the store keeps a removal notice from making its entries drop themselves while
        // the items move.
        ADIStore->Lock();
        const int target = Index();
        for (TQZDataInfo* dragged : ADIStore->AsDataInfoArray(false)) {
            const int current = dragged->Index();
            if (dragged->FirstParent() == parent) {
                // Siblings move within the parent. With this node at 5, a sibling at 2 dropped
                // above goes to 4, and one at 7 dropped below goes to 6. In every other case the
                // sibling goes to 5.
                int offset = 0;
                if (ADropMode == qzdmAbove && current < target)
                    offset = -1;
                else if (ADropMode == qzdmBelow && current > target)
                    offset = 1;
                dragged->MoveMySelf(current, target + offset, false);
                continue;
            }
            // The item is locked while it has no parent, since the registry frees only unlocked
            // data infos.
            dragged->Lock();
            Detach(dragged, formerParents);
            // Held by the new parent, so that releasing the drag does not free it.
            parent->InsertHeldDataInfo(dragged, target + (ADropMode == qzdmBelow ? 1 : 0));
            dragged->Unlock();
        }
        ADIStore->Unlock();
        RefreshAllParents(nmSortSequenceChanged, nullptr);
    } else if (ADropMode == qzdmOnNode) {
        if (!HoldsAny(ADIStore) || ADIStore->FirstDataInfo()->ParentDragGroup() != DragGroupName())
            return false;
        ADIStore->Lock();
        for (TQZDataInfo* dragged : ADIStore->AsDataInfoArray(false)) {
            Detach(dragged, formerParents);
            InsertHeldDataInfo(dragged, -1);
        }
        ADIStore->Unlock();
        RefreshAll(nmSortSequenceChanged, nullptr);
    } else {
        return false;
    }
    // This node has already been refreshed above, so it is skipped here.
    for (TQZDataInfo* former : std::as_const(formerParents)) {
        if (former != this)
            former->RefreshAll(nmSortSequenceChanged, nullptr);
    }
    return true;
}
