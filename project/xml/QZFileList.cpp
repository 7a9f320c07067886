#include "project/xml/QZFileList.h"

#include "project/xml/QZFileItem.h"
#include "project/xml/QZXMLSourceEnvironment.h"

TQZFileList::TQZFileList(bool AOwnsItems) : FOwnsItems(AOwnsItems) {}

TQZFileList::~TQZFileList()
{
    Clear();
}

void TQZFileList::Clear()
{
    while (!FItems.empty())
        Delete(Count() - 1);
}

int TQZFileList::IndexOf(const TQZFileItem* Item) const
{
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (FItems[i] == Item)
            return int(i);
    }
    return -1;
}

TQZFileItem* TQZFileList::FindItem(const QString& AFileName) const
{
    return FNameIndex.value(Key(AFileName), nullptr);
}

TQZFileItem* TQZFileList::NewFile(const QString& AFileName)
{
    if (TQZFileItem* item = FindItem(AFileName))
        return item;
    auto* item = new TQZFileItem(AFileName);
    Add(item);
    return item;
}

void TQZFileList::Add(TQZFileItem* Item)
{
    const QString name = Item->GetFileName();
    FItems.push_back(Item);
    Notify(Item, name, Action::Added);
}

void TQZFileList::Remove(TQZFileItem* Item)
{
    const int index = IndexOf(Item);
    if (index >= 0)
        Delete(index);
}

void TQZFileList::Delete(int Index)
{
    TQZFileItem* item = FItems[size_t(Index)];
    const QString name = item->GetFileName();
    FItems.erase(FItems.begin() + Index);
    Notify(item, name, Action::Deleted);
}

TQZFileItem* TQZFileList::Extract(TQZFileItem* Item)
{
    const int index = IndexOf(Item);
    if (index < 0)
        return nullptr;
    const QString name = Item->GetFileName();
    FItems.erase(FItems.begin() + index);
    Notify(Item, name, Action::Extracted);
    return Item;
}

void TQZFileList::SetItems(int Index, TQZFileItem* Value)
{
    TQZFileItem* old = FItems[size_t(Index)];
    if (old == Value)
        return;
    const QString oldName = old->GetFileName();
    FItems[size_t(Index)] = Value;
    Notify(old, oldName, Action::Deleted);
    Notify(Value, Value->GetFileName(), Action::Added);
}

void TQZFileList::Notify(TQZFileItem* Item, const QString& Name, Action What)
{
    if (What == Action::Added) {
        if (!FNameIndex.contains(Key(Name)))
            FNameIndex.insert(Key(Name), Item);
    } else if (FNameIndex.value(Key(Name)) == Item) {
        // Only this item's own entry goes: another item of the same name keeps its entry.
        FNameIndex.remove(Key(Name));
    }
    if (!FOwnsItems)
        return;
    TQZFileList* global = FEnvironment ? &FEnvironment->GlobalFiles() : nullptr;
    switch (What) {
    case Action::Added:
        if (global) {
            global->Add(Item);
            Item->SetXMLSource(FXMLSource);
        }
        break;
    case Action::Extracted:
        if (global) {
            global->Extract(Item);
            Item->SetXMLSource(nullptr);
        }
        break;
    case Action::Deleted:
        if (global) {
            global->Extract(Item);
            Item->SetXMLSource(nullptr);
        }
        delete Item;
        break;
    }
}

void TQZFileList::FileRename(const QString& AOldName, const QString& ANewName)
{
    TQZFileItem* item = FNameIndex.take(Key(AOldName));
    if (!item)
        return;
    FNameIndex.remove(Key(ANewName));
    FNameIndex.insert(Key(ANewName), item);
}

void TQZFileList::SetFileNameCase(const QString& AFileName)
{
    // The index is keyed by the case-folded name, so a new letter case finds the same entry.
    Q_UNUSED(AFileName);
}
