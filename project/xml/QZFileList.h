#pragma once

#include "project/xml/QZFoldedName.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class TQZFileItem;
class TQZXMLSource;
class TQZXMLSourceEnvironment;

// File items in order, indexed by name without regard to letter case. TSlot is what the
// list keeps of an item: a unique_ptr in a list that owns its items, a plain pointer in
// an index over items that others own. Either way Items hands out plain pointers, valid
// while the item stays in its owning list.
template <class TSlot> class TQZFileListT
{
public:
    TQZFileListT() = default;
    TQZFileListT(const TQZFileListT&) = delete;
    TQZFileListT& operator=(const TQZFileListT&) = delete;

    int Count() const { return int(FItems.size()); }
    // Room for ACount more items, so that a project's files do not regrow the index step by step.
    void ReserveMore(qsizetype ACount)
    {
        FItems.reserve(FItems.size() + size_t(ACount));
        FNameIndex.reserve(qsizetype(FItems.size()) + ACount);
    }
    TQZFileItem* Items(int Index) const { return std::to_address(FItems[size_t(Index)]); }
    // Searched from the end: lists are cleared from their last item on.
    int IndexOf(const TQZFileItem* Item) const
    {
        for (size_t index = FItems.size(); index-- > 0;)
            if (std::to_address(FItems[index]) == Item)
                return int(index);
        return -1;
    }
    TQZFileItem* FindItem(QStringView AFileName) const { return FindKey(TQZFoldedKey(AFileName).Key()); }
    TQZFileItem* FindItem(const QString& AFileName) const { return FindItem(QStringView(AFileName)); }
    TQZFileItem* FindKey(const TQZNameKey& AKey) const { return FNameIndex.value(AKey, nullptr); }

    void FileRename(const QString& AOldName, const QString& ANewName)
    {
        TQZFileItem* item = FNameIndex.take(TQZFoldedKey(AOldName).Key());
        if (!item)
            return;
        FNameIndex.insert(Key(ANewName), item);
    }
    // The index is keyed by the case-folded name, so a new letter case finds the same entry.
    void SetFileNameCase(const QString&) {}
    void ClearNameIndex() { FNameIndex.clear(); }

protected:
    static TQZNameKey Key(const QString& AName) { return TQZFoldedKey(AName).Kept(AName); }
    // Defined, and made for both kinds of slot, in QZFileList.cpp, where TQZFileItem is complete.
    // AKey is the item's name as Key gives it.
    TQZFileItem* Append(TSlot AItem, const TQZNameKey& AKey);
    TSlot Take(int AIndex);
    TSlot Replace(int AIndex, TSlot AItem);
    // Takes every item out at once, the last one first; the index is emptied.
    std::vector<TSlot> TakeAll();

private:
    void Index(TQZFileItem& AItem, const TQZNameKey& AKey);
    void Unindex(TQZFileItem& AItem);

    std::vector<TSlot> FItems;
    QHash<TQZNameKey, TQZFileItem*> FNameIndex;
};

// The environment's index over the file items of all its sources; it owns none of them.
class TQZFileIndex : public TQZFileListT<TQZFileItem*>
{
public:
    void Add(TQZFileItem* Item);
    void Add(TQZFileItem* Item, const TQZNameKey& AKey) { Append(Item, AKey); }
    void Clear() { TakeAll(); }
    // Removes the item from the index; false when it was not in it.
    bool Extract(TQZFileItem* Item);
};

// The file items of one XML source. The list owns them and keeps the environment's
// index in step: an item entering the list is bound to the source, one leaving it is
// unbound.
class TQZFileList : public TQZFileListT<std::unique_ptr<TQZFileItem>>
{
public:
    TQZFileList() = default;
    ~TQZFileList();

    TQZXMLSource* XMLSource() const { return FXMLSource; }
    void SetXMLSource(TQZXMLSource* Value) { FXMLSource = Value; }
    TQZXMLSourceEnvironment* Environment() const { return FEnvironment; }
    void SetEnvironment(TQZXMLSourceEnvironment* Value) { FEnvironment = Value; }

    // Replaces the item at the index; the old one leaves and is freed.
    void SetItems(int Index, std::unique_ptr<TQZFileItem> Value);
    // The item of that name, or a new one added under it; AKey is the name's folded key.
    TQZFileItem* NewFile(const QString& AFileName);
    TQZFileItem* NewFile(const QString& AFileName, const TQZFoldedKey& AKey);
    TQZFileItem* Add(std::unique_ptr<TQZFileItem> Item);
    // Removes and frees the item.
    void Remove(TQZFileItem* Item);
    void Delete(int Index);
    // Removes the item without freeing it; null when it is not in the list.
    std::unique_ptr<TQZFileItem> Extract(TQZFileItem* Item);
    void Clear();

private:
    TQZFileIndex* GlobalIndex() const;
    TQZFileItem* Add(std::unique_ptr<TQZFileItem> Item, const TQZNameKey& AKey);
    void Bind(TQZFileItem& AItem, const TQZNameKey& AKey);
    void Unbind(TQZFileItem& AItem);

    TQZXMLSource* FXMLSource = nullptr;
    TQZXMLSourceEnvironment* FEnvironment = nullptr;
};
