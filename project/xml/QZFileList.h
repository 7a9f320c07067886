#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class TQZFileItem;
class TQZXMLSource;
class TQZXMLSourceEnvironment;

// File items indexed by name, ignoring letter case. The list of an XML source
// owns its items and keeps the environment's global list in step; the global
// list owns none.
class TQZFileList
{
public:
    explicit TQZFileList(bool AOwnsItems);
    ~TQZFileList();
    TQZFileList(const TQZFileList&) = delete;
    TQZFileList& operator=(const TQZFileList&) = delete;

    TQZXMLSource* XMLSource() const { return FXMLSource; }
    void SetXMLSource(TQZXMLSource* Value) { FXMLSource = Value; }
    TQZXMLSourceEnvironment* Environment() const { return FEnvironment; }
    void SetEnvironment(TQZXMLSourceEnvironment* Value) { FEnvironment = Value; }

    int Count() const { return int(FItems.size()); }
    TQZFileItem* Items(int Index) const { return FItems[size_t(Index)]; }
    // Replaces the item at the index: the old one leaves (and is freed by an owning list).
    void SetItems(int Index, TQZFileItem* Value);
    int IndexOf(const TQZFileItem* Item) const;

    // The item of that name, or a new one added under it.
    TQZFileItem* NewFile(const QString& AFileName);
    TQZFileItem* FindItem(const QString& AFileName) const;
    // Takes ownership in an owning list.
    void Add(TQZFileItem* Item);
    // Removes the item; an owning list frees it.
    void Remove(TQZFileItem* Item);
    void Delete(int Index);
    // Removes the item without freeing it; the caller owns it now.
    TQZFileItem* Extract(TQZFileItem* Item);
    void Clear();

    void FileRename(const QString& AOldName, const QString& ANewName);
    void SetFileNameCase(const QString& AFileName);
    void ClearNameIndex() { FNameIndex.clear(); }

private:
    enum class Action
    {
        Added,
        Extracted,
        Deleted
    };
    void Notify(TQZFileItem* Item, const QString& Name, Action What);
    static QString Key(const QString& Name) { return Name.toCaseFolded(); }

    bool FOwnsItems;
    TQZXMLSource* FXMLSource = nullptr;
    TQZXMLSourceEnvironment* FEnvironment = nullptr;
    std::vector<TQZFileItem*> FItems;
    QHash<QString, TQZFileItem*> FNameIndex;
};
