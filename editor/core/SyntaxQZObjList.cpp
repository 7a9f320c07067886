/*
 * Items attach to a container that keeps pointers to them in slots, and each item records its own
 * slot. An item that leaves therefore nulls its slot in constant time and counts as a hole. Holes
 * are closed and the slots renumbered before Index, GetItem, Move or the action walk reads
 * positions. Items are made by the item class and belong to the container, which deletes them in
 * Clear and its destructor. An item's destructor detaches it from the container.
 */
#include "editor/core/SyntaxQZObjList.h"

#include "core/delphi/Exceptions.h"

#include <algorithm>

TFastContainerItem::~TFastContainerItem()
{
    SetCollection(nullptr);
}

void TFastContainerItem::SetCollection(TFastObjectContainer* Value)
{
    // Setting the same container again does nothing, so the item keeps its place.
    if (Value == FCollection)
        return;
    if (FCollection)
        FCollection->Detach(*this);
    if (Value)
        Value->Attach(*this);
}

int TFastContainerItem::Index() const
{
    if (!FCollection)
        return -1;
    // Closing the holes makes FSlot count only live items: with slots [A, null, C], C's slot
    // changes from 2 to 1.
    FCollection->CloseHoles();
    return FSlot;
}

void TFastContainerItem::SetIndex(int Value)
{
    if (FCollection)
        FCollection->Move(*this, Value);
}

void TFastContainerItem::ActionNotification(int Action, void* Obj)
{
    if (FOnAction)
        FOnAction(this, Action, Obj);
}

TFastObjectContainer::TFastObjectContainer(void* AOwner, TItemClass AItemClass)
    : FOwner(AOwner), FItemClass(std::move(AItemClass))
{}

TFastObjectContainer::~TFastObjectContainer()
{
    Clear();
}

TFastContainerItem* TFastObjectContainer::Add()
{
    // The container owns what it made; the item's destructor takes it out again.
    TFastContainerItem* item = FItemClass().release();
    item->SetCollection(this);
    return item;
}

TFastContainerItem* TFastObjectContainer::Insert(int Index)
{
    TFastContainerItem* item = Add();
    // Index is checked against the count that includes the new item, so Insert at the old Count()
    // is an append.
    Move(*item, Index);
    return item;
}

TFastContainerItem* TFastObjectContainer::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EQZException(QStringLiteral("List index out of bounds (%1)").arg(Index));
    CloseHoles();
    return FItems[std::size_t(Index)];
}

void TFastObjectContainer::Clear()
{
    while (!FItems.empty()) {
        // Deleting the last item detaches it, which pops its slot, so each pass shortens the
        // vector; a null last slot is popped here instead.
        if (TFastContainerItem* last = FItems.back())
            delete last;
        else
            FItems.pop_back();
    }
    FHoles = 0;
}

void TFastObjectContainer::PerformItemAction(int Action, void* Obj)
{
    CloseHoles();
    // Actions may free items: their places stay empty until the walk is over, so every
    // other item keeps its position.
    ++FWalking;
    // The walk checks the size again at each step, because freeing the last item shrinks the
    // vector.
    for (int index = Count() - 1; index >= 0; --index) {
        if (index < int(FItems.size()) && FItems[std::size_t(index)])
            FItems[std::size_t(index)]->ActionNotification(Action, Obj);
    }
    --FWalking;
}

void TFastObjectContainer::Attach(TFastContainerItem& AItem)
{
    AItem.FCollection = this;
    AItem.FSlot = int(FItems.size());
    FItems.push_back(&AItem);
    ItemAttached(AItem);
}

void TFastObjectContainer::Detach(TFastContainerItem& AItem)
{
    ItemDetached(AItem);
    const auto slot = std::size_t(AItem.FSlot);
    AItem.FCollection = nullptr;
    AItem.FSlot = -1;
    // Leaving from the last slot pops that slot and any holes before it, so holes never trail: [A,
    // null, C] losing C becomes [A] with no holes.
    if (slot + 1 == FItems.size()) {
        FItems.pop_back();
        while (!FItems.empty() && !FItems.back()) {
            FItems.pop_back();
            --FHoles;
        }
        return;
    }
    FItems[slot] = nullptr;
    ++FHoles;
    // Outside a walk, holes are closed once they are more than half the slots; for example, 3
    // holes in 5 slots is more than 5 / 2 = 2.
    if (FWalking == 0 && FHoles > int(FItems.size()) / 2)
        CloseHoles();
}

void TFastObjectContainer::Move(TFastContainerItem& AItem, int Index)
{
    CloseHoles();
    if (Index < 0 || Index >= Count())
        throw EQZException(QStringLiteral("List index out of bounds (%1)").arg(Index));
    const int first = std::min(AItem.FSlot, Index);
    const int last = std::max(AItem.FSlot, Index);
    const auto from = FItems.begin() + AItem.FSlot;
    const auto to = FItems.begin() + Index;
    // Moving forward rotates the range left by one, and moving backward rotates it right by one;
    // only the slots from first to last change and are renumbered.
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    for (int slot = first; slot <= last; ++slot)
        FItems[std::size_t(slot)]->FSlot = slot;
}

void TFastObjectContainer::CloseHoles() const
{
    if (FHoles == 0)
        return;
    std::erase(FItems, nullptr);
    for (std::size_t slot = 0; slot < FItems.size(); ++slot)
        FItems[slot]->FSlot = int(slot);
    FHoles = 0;
}
