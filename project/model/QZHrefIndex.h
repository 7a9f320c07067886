#pragma once

#include <QHash>
#include <QString>

// Finds the first item of an href (letter case ignored) without walking the
// collection. The owner reports href changes and removals; after a removal,
// or a change of the indexed item's own href, the index rebuilds itself on
// the next lookup.
template <class Item> class TQZHrefIndex
{
public:
    template <class Collection> Item* Find(const Collection& AItems, const QString& AHRef) const
    {
        if (!FValid)
            Rebuild(AItems);
        return FIndex.value(Key(AHRef), nullptr);
    }

    void HrefChanged(Item* AItem, const QString& AOldHRef, const QString& ANewHRef)
    {
        if (!FValid)
            return;
        if (FIndex.value(Key(AOldHRef)) == AItem) {
            FValid = false;
            return;
        }
        const QString key = Key(ANewHRef);
        if (!FIndex.contains(key))
            FIndex.insert(key, AItem);
    }

    void Invalidate() { FValid = false; }

private:
    static QString Key(const QString& AHRef) { return AHRef.toLower(); }

    template <class Collection> void Rebuild(const Collection& AItems) const
    {
        FIndex.clear();
        for (int i = 0; i < AItems.Count(); ++i) {
            Item* item = AItems.GetItem(i);
            const QString key = Key(item->Href());
            if (!FIndex.contains(key))
                FIndex.insert(key, item);
        }
        FValid = true;
    }

    mutable QHash<QString, Item*> FIndex;
    mutable bool FValid = true;
};
