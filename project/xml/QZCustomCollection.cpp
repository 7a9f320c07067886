/*
 * Base of the project model's persistent objects and owned collections. Setters and structural
 * changes call MarkSourceModified, which flags the bound XML source as modified. For an item
 * outside BeginUpdate/EndUpdate, it also raises the item's Changed flag. That flag passes up to
 * the collection, whose OnChangedFlag fires when its own flag flips. Rereads use Tag:
 * MarkAsUnprocessed sets every item to -1, and DeleteUnprocessed then removes those still at -1
 * that the user has not changed. Sorting is an in-place quicksort built on Move.
 */
#include "project/xml/QZCustomCollection.h"

#include "project/xml/QZXMLSource.h"

void TQZCustomPersistent::SetXMLSource(TQZXMLSource* Value)
{
    if (FXMLSource == Value)
        return;
    // The old source is marked before the switch and the new one after, so both are flagged as
    // modified.
    MarkSourceModified();
    FXMLSource = Value;
    MarkSourceModified();
}

void TQZCustomPersistent::MarkSourceModified()
{
    if (FXMLSource)
        FXMLSource->SetModified(true);
}

void TQZCustomCollectionItem::Assign(const delphi::TPersistent&) {}

void TQZCustomCollectionItem::SetXMLSource(TQZXMLSource* Value)
{
    if (FXMLSource == Value)
        return;
    MarkSourceModified();
    FXMLSource = Value;
    MarkSourceModified();
}

void TQZCustomCollectionItem::MarkSourceModified()
{
    if (FXMLSource)
        FXMLSource->SetModified(true);
    // Changes made between BeginUpdate and EndUpdate, as during Assign, still mark the source but
    // don't count as user changes.
    if (FCollection && !FCollection->IsUpdating())
        SetChanged(true);
}

void TQZCustomCollectionItem::SetChanged(bool Value)
{
    // Only a flip of the flag acts, and only a set flag reaches the collection; clearing an item's
    // flag leaves the collection's flag alone.
    if (FChanged == Value)
        return;
    FChanged = Value;
    if (Value)
        NotifyCollectionChanged();
}

void TQZCustomCollectionItem::NotifyCollectionChanged()
{
    if (FCollection)
        FCollection->SetChanged(true);
}

void TQZCustomCollectionItem::Overload(const TQZCustomCollectionItem& Source)
{
    Assign(Source);
}

void TQZCustomCollectionItem::SetMissingXMLSources(TQZXMLSource* Source)
{
    if (!FXMLSource)
        FXMLSource = Source;
}

int TQZCustomCollectionItem::Index() const
{
    return FCollection ? FCollection->IndexOf(this) : -1;
}

void TQZCustomCollectionItem::SetIndex(int Value)
{
    if (FCollection)
        FCollection->Move(Index(), Value);
}

TQZCustomCollection::TQZCustomCollection(ItemFactory AItemClass) : FItemClass(std::move(AItemClass)) {}

// Freeing the items while the collection goes does not count as a change of its source.
TQZCustomCollection::~TQZCustomCollection()
{
    FDestroying = true;
    Clear();
}

TQZCustomCollectionItem* TQZCustomCollection::Add()
{
    FItems.push_back(FItemClass());
    TQZCustomCollectionItem* item = FItems.back().get();
    item->FCollection = this;
    // The ID comes from FIDs, not the position, so it stays with the item through Move and
    // sorting.
    item->FID = FIDs.Next();
    Notify(item, TCollectionNotification::Added);
    return item;
}

void TQZCustomCollection::Delete(int Index)
{
    TQZCustomCollectionItem* item = Items(Index);
    // Notified before the erase, while the item still exists; the erase then frees it.
    Notify(item, TCollectionNotification::Deleting);
    FItems.erase(FItems.begin() + Index);
}

std::unique_ptr<TQZCustomCollectionItem> TQZCustomCollection::Extract(TQZCustomCollectionItem* Item)
{
    const int index = IndexOf(Item);
    if (index < 0)
        return nullptr;
    Notify(Item, TCollectionNotification::Extracting);
    std::unique_ptr<TQZCustomCollectionItem> owned = std::move(FItems[size_t(index)]);
    FItems.erase(FItems.begin() + index);
    // The caller owns the returned item, now detached from any collection; an item not in this
    // collection gives null and nothing changes.
    owned->FCollection = nullptr;
    return owned;
}

void TQZCustomCollection::Clear()
{
    // Items go from the end, each through Delete, so each one is notified before it is freed.
    while (!FItems.empty())
        Delete(Count() - 1);
}

int TQZCustomCollection::IndexOf(const TQZCustomCollectionItem* Item) const
{
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (FItems[i].get() == Item)
            return int(i);
    }
    return -1;
}

void TQZCustomCollection::Move(int CurIndex, int NewIndex)
{
    // The equality test comes before the clamp. With 3 items, Move(0, 5) clamps 5 to 2 and puts
    // the first item last.
    if (CurIndex == NewIndex || CurIndex < 0 || CurIndex >= Count())
        return;
    NewIndex = std::clamp(NewIndex, 0, Count() - 1);
    std::unique_ptr<TQZCustomCollectionItem> item = std::move(FItems[size_t(CurIndex)]);
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, std::move(item));
}

void TQZCustomCollection::EndUpdate()
{
    // Extra calls stop at zero, so the count never goes negative.
    if (FUpdateCount > 0)
        --FUpdateCount;
}

void TQZCustomCollection::Notify(TQZCustomCollectionItem*, TCollectionNotification)
{
    if (!FDestroying)
        MarkSourceModified();
}

void TQZCustomCollection::Assign(const delphi::TPersistent& Source)
{
    const auto* source = dynamic_cast<const TQZCustomCollection*>(&Source);
    if (!source) {
        delphi::TPersistent::Assign(Source);
        return;
    }
    // The update bracket keeps the cleared and added items from being flagged as user changes.
    BeginUpdate();
    Clear();
    for (const auto& item : source->FItems)
        Add()->Assign(*item);
    EndUpdate();
}

void TQZCustomCollection::SetXMLSource(TQZXMLSource* Value)
{
    if (FXMLSource == Value)
        return;
    MarkSourceModified();
    FXMLSource = Value;
    MarkSourceModified();
}

void TQZCustomCollection::MarkSourceModified()
{
    if (FXMLSource)
        FXMLSource->SetModified(true);
}

void TQZCustomCollection::SetChanged(bool Value)
{
    if (FChanged == Value)
        return;
    FChanged = Value;
    if (OnChangedFlag)
        OnChangedFlag(*this);
}

void TQZCustomCollection::SetMissingXMLSources(TQZXMLSource* Source)
{
    if (!FXMLSource)
        FXMLSource = Source;
    // Items are offered the collection's source after it was filled in; an item that already has a
    // source keeps it.
    for (const auto& item : FItems)
        item->SetMissingXMLSources(FXMLSource);
}

void TQZCustomCollection::MarkAsUnprocessed()
{
    for (const auto& item : FItems)
        item->Tag = -1;
}

void TQZCustomCollection::DeleteUnprocessed()
{
    // Runs backwards, so deleting an item doesn't shift the ones still to be checked.
    for (int i = Count() - 1; i >= 0; --i) {
        if (Items(i)->Tag == -1 && !Items(i)->Changed())
            Delete(i);
    }
}

void TQZCustomCollection::ClearChangedFlags()
{
    // The collection's flag is cleared directly, so OnChangedFlag doesn't fire for this reset.
    FChanged = false;
    for (const auto& item : FItems)
        item->SetChanged(false);
}

void TQZCustomCollection::Overload(const delphi::TPersistent& Source)
{
    const auto* source = dynamic_cast<const TQZCustomCollection*>(&Source);
    if (!source)
        return;
    for (const auto& sourceItem : source->FItems) {
        // AddEx finds or creates the matching item; a null answer skips that source item.
        if (TQZCustomCollectionItem* item = AddEx(*sourceItem))
            item->Overload(*sourceItem);
    }
}

int TQZCustomCollection::CompareAt(const TQZCollectionSortProc& Compare, int A, int B) const
{
    if (Compare)
        return Compare(Items(A), Items(B));
    // Without a compare function the sort keys decide, ignoring case; the base key is empty, so
    // base items all compare equal.
    return Items(A)->GetSortKey().compare(Items(B)->GetSortKey(), Qt::CaseInsensitive);
}

// The item at the higher position moves down first, so index-bound state follows the items.
void TQZCustomCollection::Exchange(int A, int B)
{
    // For A=1, B=3 on [a,b,c,d]: Move(3,1) gives [a,d,b,c], then Move(2,3) gives [a,d,c,b].
    const int low = std::min(A, B);
    const int high = std::max(A, B);
    Move(high, low);
    Move(low + 1, high);
}

void TQZCustomCollection::QuickSort(const TQZCollectionSortProc& Compare, int L, int R)
{
    int I;
    do {
        I = L;
        int J = R;
        // P is an index, not a value, so it has to follow the pivot item whenever an exchange
        // moves it.
        int P = (L + R) / 2;
        do {
            while (CompareAt(Compare, I, P) < 0)
                ++I;
            while (CompareAt(Compare, J, P) > 0)
                --J;
            if (I <= J) {
                if (I < J)
                    Exchange(I, J);
                if (P == I)
                    P = J;
                else if (P == J)
                    P = I;
                ++I;
                --J;
            }
        } while (I <= J);
        // The left part is sorted by recursion, the right part by the next turn of the outer loop.
        if (L < J)
            QuickSort(Compare, L, J);
        L = I;
    } while (I < R);
}

void TQZCustomCollection::SortEx(const TQZCollectionSortProc& Compare)
{
    // Fewer than two items leave nothing to sort.
    if (Count() < 2)
        return;
    QuickSort(Compare, 0, Count() - 1);
}
