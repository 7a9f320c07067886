#include "project/model/QZPropertyDefaults.h"

#include <algorithm>

TQZPropertyDefaultItem* TQZPropertyDefaultCollection::Add(const QString& AName, const QString& ADefaultValue)
{
    if (TQZPropertyDefaultItem* existing = FindItem(AName))
        return existing;
    TQZPropertyDefaultItem* item = Insert(Count());
    item->Name = AName;
    item->DefaultValue = ADefaultValue;
    return item;
}

TQZPropertyDefaultItem* TQZPropertyDefaultCollection::Insert(int Index)
{
    Index = std::clamp(Index, 0, Count());
    auto item = std::make_unique<TQZPropertyDefaultItem>(FIDs.Next());
    TQZPropertyDefaultItem* result = item.get();
    FItems.insert(FItems.begin() + Index, std::move(item));
    return result;
}

int TQZPropertyDefaultCollection::FindItemIndex(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i) {
        if (FItems[size_t(i)]->Name.compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

TQZPropertyDefaultItem* TQZPropertyDefaultCollection::FindItem(const QString& AName) const
{
    const int index = FindItemIndex(AName);
    return index < 0 ? nullptr : GetItem(index);
}

TQZPropertyDefaultItem* TQZPropertyDefaultCollection::FindItemID(int ID) const
{
    return delphi::TCollectionIDs::Find(FItems, ID);
}

void TQZPropertyDefaultCollection::SetItem(int Index, const TQZPropertyDefaultItem& Value)
{
    TQZPropertyDefaultItem* item = GetItem(Index);
    item->Name = Value.Name;
    item->DefaultValue = Value.DefaultValue;
    item->Translate = Value.Translate;
}

void TQZPropertyDefaultCollection::RemoveItem(const QString& AName)
{
    const int index = FindItemIndex(AName);
    if (index >= 0)
        FItems.erase(FItems.begin() + index);
}
