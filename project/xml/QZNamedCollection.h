#pragma once

#include "project/xml/QZCustomCollection.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExporter.h"

#include <QString>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// A collection whose items are known by one text key (a name or an href),
// unique without regard to letter case. Key reads the key of an item and
// SetKey gives a new item its key; both are a member function or, for an
// item that keeps its key in a plain field, that field.
//
//   class TQZVariableCollection
//       : public TQZNamedCollection<TQZVariableItem, &TQZVariableItem::Name, &TQZVariableItem::SetName>
template <class TItem, auto Key, auto SetKey = Key> class TQZNamedCollection : public TQZCustomCollection
{
public:
    TQZNamedCollection() : TQZCustomCollection([] { return std::make_unique<TItem>(); }) {}

    TItem* GetItem(int Index) const { return ItemsAs<TItem>(Index); }
    // Copies the item's data into the one at Index.
    void SetItem(int Index, const TItem& Value) { GetItem(Index)->Assign(Value); }
    TItem* FindItemID(int ID) const { return FindItemIDAs<TItem>(ID); }
    // A new item moved to Index.
    TItem* Insert(int Index)
    {
        TQZCustomCollectionItem* item = TQZCustomCollection::Add();
        Move(Count() - 1, Index);
        return static_cast<TItem*>(item);
    }

    // The first item of that key; -1 when there is none.
    virtual int FindItemIndex(const QString& AName) const
    {
        for (int i = 0; i < Count(); ++i) {
            if (SameKey(KeyOf(*GetItem(i)), AName))
                return i;
        }
        return -1;
    }
    virtual TItem* FindItem(const QString& AName) const
    {
        const int index = FindItemIndex(AName);
        return index < 0 ? nullptr : GetItem(index);
    }
    // The item of that key, appended and bound to the collection's source when missing.
    virtual TItem* Add(const QString& AName)
    {
        if (TItem* existing = FindItem(AName))
            return existing;
        return AppendNamed(AName);
    }
    TQZCustomCollectionItem* AddEx(const TQZCustomCollectionItem& Sample) override
    {
        const auto* sample = dynamic_cast<const TItem*>(&Sample);
        return sample ? Add(KeyOf(*sample)) : nullptr;
    }
    void RemoveItem(const QString& AName)
    {
        const int index = FindItemIndex(AName);
        if (index >= 0)
            Delete(index);
    }

    static const QString& KeyOf(const TItem& AItem) { return std::invoke(Key, AItem); }

protected:
    // Writes AElement with every item inside into the collection's source, else
    // ACurSource, where one of AParents is the open element.
    template <class WriteItem>
    void WriteList(TQZXMLSource* ACurSource, const std::vector<quint32>& AParents, quint32 AElement,
                   WriteItem AWriteItem)
    {
        TQZXMLSource* source = XMLSource() ? XMLSource() : ACurSource;
        QZProcessXMLSource(ACurSource, source, AParents);
        TQZXmlExporter* writer = source->XMLWriter();
        writer->AddHtmlTagOpen(AElement, {}, QString());
        for (int i = 0; i < Count(); ++i)
            AWriteItem(*GetItem(i), source);
        writer->CloseHtmlTag(AElement);
    }

    virtual bool SameKey(const QString& A, const QString& B) const
    {
        return A.compare(B, Qt::CaseInsensitive) == 0;
    }

    TItem* AppendNamed(const QString& AName)
    {
        auto* item = static_cast<TItem*>(TQZCustomCollection::Add());
        if constexpr (std::is_member_object_pointer_v<decltype(SetKey)>)
            std::invoke(SetKey, *item) = AName;
        else
            std::invoke(SetKey, *item, AName);
        item->SetXMLSource(XMLSource());
        return item;
    }
};
