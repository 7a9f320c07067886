/*
 * Defines the name-indexed item lists. The shared template keeps items in order together with a
 * case-folded name index that points each name at its first item, and updates both on every
 * insertion and removal. The owning TQZFileList also keeps the environment's global index in step,
 * binding each entering item to its source and unbinding each leaving one before it is freed. The
 * global index owns nothing. Keys are folded and hashed once and passed along, so each add reuses
 * them.
 */
#include "project/xml/QZFileList.h"

#include "project/xml/QZFileItem.h"
#include "project/xml/QZXMLSourceEnvironment.h"

#include <algorithm>

template <class TSlot> TQZFileItem* TQZFileListT<TSlot>::Append(TSlot AItem, const TQZNameKey& AKey)
{
    // The pointer is taken before the slot is moved into the vector.
    TQZFileItem* item = std::to_address(AItem);
    FItems.push_back(std::move(AItem));
    Index(*item, AKey);
    return item;
}

template <class TSlot> TSlot TQZFileListT<TSlot>::Take(int AIndex)
{
    TSlot item = std::move(FItems[size_t(AIndex)]);
    // Erasing shifts later items down by one, so indexes held across a Take go stale.
    FItems.erase(FItems.begin() + AIndex);
    Unindex(*item);
    return item;
}

template <class TSlot> TSlot TQZFileListT<TSlot>::Replace(int AIndex, TSlot AItem)
{
    TSlot old = std::exchange(FItems[size_t(AIndex)], std::move(AItem));
    // The old item's entry goes before the new one is indexed. A replacement with the same name,
    // as a.xml by A.XML, therefore takes the entry instead of finding it held.
    Unindex(*old);
    TQZFileItem& item = *FItems[size_t(AIndex)];
    Index(item, Key(item.GetFileName()));
    return old;
}

template <class TSlot> std::vector<TSlot> TQZFileListT<TSlot>::TakeAll()
{
    FNameIndex.clear();
    std::vector<TSlot> items = std::move(FItems);
    // A moved-from vector is only valid, not sure to be empty; clear makes it so.
    FItems.clear();
    // Reversed so callers release the last item first, matching IndexOf's search from the end.
    std::reverse(items.begin(), items.end());
    return items;
}

// The first item of a name keeps the entry.
template <class TSlot> void TQZFileListT<TSlot>::Index(TQZFileItem& AItem, const TQZNameKey& AKey)
{
    // operator[] inserts a null entry for a new key, which the next line fills.
    TQZFileItem*& entry = FNameIndex[AKey];
    if (!entry)
        entry = &AItem;
}

// Only this item's own entry goes: another item of the same name keeps its entry.
template <class TSlot> void TQZFileListT<TSlot>::Unindex(TQZFileItem& AItem)
{
    // The key is made again from the current name, so the entry is found only if the name still
    // folds to the key the item was indexed under.
    const TQZFoldedKey key(AItem.GetFileName());
    const auto entry = FNameIndex.find(key.Key());
    if (entry != FNameIndex.end() && *entry == &AItem)
        FNameIndex.erase(entry);
}

// Both kinds of slot are instantiated here because the definitions exist only in this file.
template class TQZFileListT<TQZFileItem*>;
template class TQZFileListT<std::unique_ptr<TQZFileItem>>;

void TQZFileIndex::Add(TQZFileItem* Item)
{
    Append(Item, Key(Item->GetFileName()));
}

bool TQZFileIndex::Extract(TQZFileItem* Item)
{
    const int index = IndexOf(Item);
    if (index < 0)
        return false;
    Take(index);
    return true;
}

TQZFileList::~TQZFileList()
{
    // Items leave the global index before they are freed, so it never holds a freed item.
    Clear();
}

// Every item leaves, so the list's own index goes at once; each item still leaves the
// environment's index, and is freed, from the last one on.
void TQZFileList::Clear()
{
    for (std::unique_ptr<TQZFileItem>& item : TakeAll()) {
        Unbind(*item);
        item.reset();
    }
}

TQZFileItem* TQZFileList::NewFile(const QString& AFileName)
{
    return NewFile(AFileName, TQZFoldedKey(AFileName));
}

// The name is folded and hashed once, for the lookup and for both indexes.
TQZFileItem* TQZFileList::NewFile(const QString& AFileName, const TQZFoldedKey& AKey)
{
    // An existing item whose name matches in any letter case is returned with its own spelling;
    // AFileName is not applied to it.
    if (TQZFileItem* item = FindKey(AKey.Key()))
        return item;
    return Add(std::make_unique<TQZFileItem>(AFileName), AKey.Kept(AFileName));
}

TQZFileItem* TQZFileList::Add(std::unique_ptr<TQZFileItem> Item)
{
    const TQZNameKey key = Key(Item->GetFileName());
    return Add(std::move(Item), key);
}

TQZFileItem* TQZFileList::Add(std::unique_ptr<TQZFileItem> Item, const TQZNameKey& AKey)
{
    TQZFileItem* item = Append(std::move(Item), AKey);
    // Appended before it is bound, so the list already holds it while binding reloads its
    // properties.
    Bind(*item, AKey);
    return item;
}

void TQZFileList::Remove(TQZFileItem* Item)
{
    const int index = IndexOf(Item);
    if (index >= 0)
        Delete(index);
}

void TQZFileList::Delete(int Index)
{
    // Freed when this returns, after Unbind has taken it out of the global index and from its
    // source.
    const std::unique_ptr<TQZFileItem> item = Take(Index);
    Unbind(*item);
}

std::unique_ptr<TQZFileItem> TQZFileList::Extract(TQZFileItem* Item)
{
    const int index = IndexOf(Item);
    if (index < 0)
        return nullptr;
    std::unique_ptr<TQZFileItem> item = Take(index);
    Unbind(*item);
    return item;
}

void TQZFileList::SetItems(int Index, std::unique_ptr<TQZFileItem> Value)
{
    // The pointer is taken before the move. The old item is unbound now and freed at the end of
    // the call.
    TQZFileItem* item = Value.get();
    const std::unique_ptr<TQZFileItem> old = Replace(Index, std::move(Value));
    Unbind(*old);
    Bind(*item, Key(item->GetFileName()));
}

TQZFileIndex* TQZFileList::GlobalIndex() const
{
    return FEnvironment ? &FEnvironment->GlobalFiles() : nullptr;
}

void TQZFileList::Bind(TQZFileItem& AItem, const TQZNameKey& AKey)
{
    // Without an environment the item is neither indexed globally nor bound, so its XMLSource
    // stays null.
    if (TQZFileIndex* global = GlobalIndex()) {
        global->Add(&AItem, AKey);
        AItem.SetXMLSource(FXMLSource);
    }
}

void TQZFileList::Unbind(TQZFileItem& AItem)
{
    if (TQZFileIndex* global = GlobalIndex()) {
        global->Extract(&AItem);
        AItem.SetXMLSource(nullptr);
    }
}
