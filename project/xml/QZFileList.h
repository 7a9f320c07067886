#pragma once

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
    TQZFileItem* Items(int Index) const { return std::to_address(FItems[size_t(Index)]); }
    // Searched from the end: lists are cleared from their last item on.
    int IndexOf(const TQZFileItem* Item) const
    {
        for (size_t index = FItems.size(); index-- > 0;)
            if (std::to_address(FItems[index]) == Item)
                return int(index);
        return -1;
    }
    TQZFileItem* FindItem(const QString& AFileName) const
    {
        return FNameIndex.value(Key(AFileName), nullptr);
    }

    void FileRename(const QString& AOldName, const QString& ANewName)
    {
        TQZFileItem* item = FNameIndex.take(Key(AOldName));
        if (!item)
            return;
        FNameIndex.remove(Key(ANewName));
        FNameIndex.insert(Key(ANewName), item);
    }
    // The index is keyed by the case-folded name, so a new letter case finds the same entry.
    void SetFileNameCase(const QString&) {}
    void ClearNameIndex() { FNameIndex.clear(); }

protected:
    // Defined, and made for both kinds of slot, in QZFileList.cpp, where TQZFileItem is complete.
    TQZFileItem* Append(TSlot AItem);
    TSlot Take(int AIndex);
    TSlot Replace(int AIndex, TSlot AItem);

private:
    static QString Key(const QString& AName) { return AName.toCaseFolded(); }
    void Index(TQZFileItem& AItem);
    void Unindex(TQZFileItem& AItem);

    std::vector<TSlot> FItems;
    QHash<QString, TQZFileItem*> FNameIndex;
};

// The environment's index over the file items of all its sources; it owns none of them.
class TQZFileIndex : public TQZFileListT<TQZFileItem*>
{
public:
    void Add(TQZFileItem* Item);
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
    // The item of that name, or a new one added under it.
    TQZFileItem* NewFile(const QString& AFileName);
    TQZFileItem* Add(std::unique_ptr<TQZFileItem> Item);
    // Removes and frees the item.
    void Remove(TQZFileItem* Item);
    void Delete(int Index);
    // Removes the item without freeing it; null when it is not in the list.
    std::unique_ptr<TQZFileItem> Extract(TQZFileItem* Item);
    void Clear();

private:
    TQZFileIndex* GlobalIndex() const;
    void Bind(TQZFileItem& AItem);
    void Unbind(TQZFileItem& AItem);

    TQZXMLSource* FXMLSource = nullptr;
    TQZXMLSourceEnvironment* FEnvironment = nullptr;
};
