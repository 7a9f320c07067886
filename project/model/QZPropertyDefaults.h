#pragma once

#include "core/delphi/CollectionIDs.h"

#include <QString>
#include <memory>
#include <vector>

// The initial value and translate flag of a configuration value created in memory.
class TQZPropertyDefaultItem
{
public:
    explicit TQZPropertyDefaultItem(int AID) : FID(AID) {}

    int ID() const { return FID; }
    // The full dotted name, such as "project.imageshortcuts_includebaggage".
    QString Name;
    QString DefaultValue;
    bool Translate = false;

private:
    int FID;
};

class TQZPropertyDefaultCollection
{
public:
    // The existing default of that name, else a new one (translate off).
    TQZPropertyDefaultItem* Add(const QString& AName, const QString& ADefaultValue);
    TQZPropertyDefaultItem* Insert(int Index);
    int FindItemIndex(const QString& AName) const;
    TQZPropertyDefaultItem* FindItem(const QString& AName) const;
    TQZPropertyDefaultItem* FindItemID(int ID) const;
    TQZPropertyDefaultItem* GetItem(int Index) const { return FItems[size_t(Index)].get(); }
    // Copies name, default and translate flag into the item at Index.
    void SetItem(int Index, const TQZPropertyDefaultItem& Value);
    void RemoveItem(const QString& AName);
    int Count() const { return int(FItems.size()); }

private:
    std::vector<std::unique_ptr<TQZPropertyDefaultItem>> FItems;
    delphi::TCollectionIDs FIDs;
};
