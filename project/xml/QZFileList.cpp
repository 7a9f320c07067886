#include "project/xml/QZFileList.h"

#include "project/xml/QZFileItem.h"
#include "project/xml/QZXMLSourceEnvironment.h"

template <class TSlot> TQZFileItem* TQZFileListT<TSlot>::Append(TSlot AItem)
{
    TQZFileItem* item = std::to_address(AItem);
    FItems.push_back(std::move(AItem));
    Index(*item);
    return item;
}

template <class TSlot> TSlot TQZFileListT<TSlot>::Take(int AIndex)
{
    TSlot item = std::move(FItems[size_t(AIndex)]);
    FItems.erase(FItems.begin() + AIndex);
    Unindex(*item);
    return item;
}

template <class TSlot> TSlot TQZFileListT<TSlot>::Replace(int AIndex, TSlot AItem)
{
    TSlot old = std::exchange(FItems[size_t(AIndex)], std::move(AItem));
    Unindex(*old);
    Index(*FItems[size_t(AIndex)]);
    return old;
}

template <class TSlot> void TQZFileListT<TSlot>::Index(TQZFileItem& AItem)
{
    const QString key = Key(AItem.GetFileName());
    if (!FNameIndex.contains(key))
        FNameIndex.insert(key, &AItem);
}

// Only this item's own entry goes: another item of the same name keeps its entry.
template <class TSlot> void TQZFileListT<TSlot>::Unindex(TQZFileItem& AItem)
{
    const QString key = Key(AItem.GetFileName());
    if (FNameIndex.value(key) == &AItem)
        FNameIndex.remove(key);
}

template class TQZFileListT<TQZFileItem*>;
template class TQZFileListT<std::unique_ptr<TQZFileItem>>;

void TQZFileIndex::Add(TQZFileItem* Item)
{
    Append(Item);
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
    Clear();
}

void TQZFileList::Clear()
{
    while (Count() > 0)
        Delete(Count() - 1);
}

TQZFileItem* TQZFileList::NewFile(const QString& AFileName)
{
    if (TQZFileItem* item = FindItem(AFileName))
        return item;
    return Add(std::make_unique<TQZFileItem>(AFileName));
}

TQZFileItem* TQZFileList::Add(std::unique_ptr<TQZFileItem> Item)
{
    TQZFileItem* item = Append(std::move(Item));
    Bind(*item);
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
    TQZFileItem* item = Value.get();
    const std::unique_ptr<TQZFileItem> old = Replace(Index, std::move(Value));
    Unbind(*old);
    Bind(*item);
}

TQZFileIndex* TQZFileList::GlobalIndex() const
{
    return FEnvironment ? &FEnvironment->GlobalFiles() : nullptr;
}

void TQZFileList::Bind(TQZFileItem& AItem)
{
    if (TQZFileIndex* global = GlobalIndex()) {
        global->Add(&AItem);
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
