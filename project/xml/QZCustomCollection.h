#pragma once

#include "core/delphi/CollectionIDs.h"
#include "core/delphi/Persistent.h"

#include <functional>
#include <memory>
#include <vector>

class TQZXMLSource;
class TQZCustomCollection;

// The setters' step of the model objects: a differing value is stored and marks the object's source modified.
template <class Object, class T> void StoreField(Object& AObject, T& AField, const T& AValue)
{
    if (AField == AValue)
        return;
    AField = AValue;
    AObject.MarkSourceModified();
}

// A model object written into one XML source; changing it marks that source modified.
class TQZCustomPersistent : public delphi::TPersistent
{
public:
    QString ClassName() const override { return QStringLiteral("TQZCustomPersistent"); }
    TQZXMLSource* XMLSource() const { return FXMLSource; }
    // Binding to another source marks both sources modified.
    virtual void SetXMLSource(TQZXMLSource* Value);
    virtual void MarkSourceModified();

private:
    TQZXMLSource* FXMLSource = nullptr;
};

class TQZCustomCollectionItem : public delphi::TPersistent
{
public:
    TQZCustomCollectionItem() = default;
    QString ClassName() const override { return QStringLiteral("TQZCustomCollectionItem"); }

    // Copies nothing in the base; descendants copy their data.
    void Assign(const delphi::TPersistent& Source) override;
    virtual void SetXMLSource(TQZXMLSource* Value);
    virtual void MarkSourceModified();
    virtual void SetChanged(bool Value);
    virtual void NotifyCollectionChanged();
    virtual QString GetSortKey() const { return QString(); }
    virtual void Overload(const TQZCustomCollectionItem& Source);
    virtual void SetMissingXMLSources(TQZXMLSource* Source);

    TQZXMLSource* XMLSource() const { return FXMLSource; }
    bool Changed() const { return FChanged; }
    // -1 marks an item a reread has not reached yet.
    int Tag = 0;
    TQZCustomCollection* Collection() const { return FCollection; }
    // Given by the collection when the item is added.
    int ID() const { return FID; }
    int Index() const;
    void SetIndex(int Value);

private:
    friend class TQZCustomCollection;

    TQZXMLSource* FXMLSource = nullptr;
    bool FChanged = false;
    TQZCustomCollection* FCollection = nullptr;
    int FID = 0;
};

// Returns a negative number, 0 or a positive number.
using TQZCollectionSortProc =
    std::function<int(TQZCustomCollectionItem* Item1, TQZCustomCollectionItem* Item2)>;

// The base of the project model's collections: owned, ordered items bound to
// the XML source they are written into, with change flags for what the user
// changed since the last save or reread.
class TQZCustomCollection : public delphi::TPersistent
{
public:
    using ItemFactory = std::function<std::unique_ptr<TQZCustomCollectionItem>()>;
    enum class TCollectionNotification
    {
        Added,
        Extracting,
        Deleting
    };

    explicit TQZCustomCollection(ItemFactory AItemClass);
    ~TQZCustomCollection() override;
    QString ClassName() const override { return QStringLiteral("TQZCustomCollection"); }

    int Count() const { return int(FItems.size()); }
    TQZCustomCollectionItem* Items(int Index) const { return FItems[size_t(Index)].get(); }
    template <class T> T* ItemsAs(int Index) const { return static_cast<T*>(Items(Index)); }
    TQZCustomCollectionItem* Add();
    void Delete(int Index);
    std::unique_ptr<TQZCustomCollectionItem> Extract(TQZCustomCollectionItem* Item);
    void Clear();
    int IndexOf(const TQZCustomCollectionItem* Item) const;
    TQZCustomCollectionItem* FindItemID(int ID) const { return delphi::TCollectionIDs::Find(FItems, ID); }
    template <class T> T* FindItemIDAs(int ID) const { return static_cast<T*>(FindItemID(ID)); }
    // Nothing when both are equal; else the item takes the new index.
    void Move(int CurIndex, int NewIndex);

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    bool IsUpdating() const { return FUpdateCount > 0; }

    // Clears, then adds and assigns a copy of each item of another collection.
    void Assign(const delphi::TPersistent& Source) override;
    virtual void SetXMLSource(TQZXMLSource* Value);
    virtual void MarkSourceModified();
    virtual void SetChanged(bool Value);
    virtual void SetMissingXMLSources(TQZXMLSource* Source);
    virtual void MarkAsUnprocessed();
    virtual void DeleteUnprocessed();
    virtual void ClearChangedFlags();
    // The item matching the sample by the descendant's key, added when missing; may be null.
    virtual TQZCustomCollectionItem* AddEx(const TQZCustomCollectionItem& Sample) = 0;
    virtual void Overload(const delphi::TPersistent& Source);

    void Sort() { SortEx(nullptr); }
    void SortEx(const TQZCollectionSortProc& Compare);
    void SetSourceModifiedFlag() { MarkSourceModified(); }

    TQZXMLSource* XMLSource() const { return FXMLSource; }
    bool Changed() const { return FChanged; }
    std::function<void(TQZCustomCollection& Sender)> OnChangedFlag;

protected:
    virtual void Notify(TQZCustomCollectionItem* Item, TCollectionNotification Action);

private:
    int CompareAt(const TQZCollectionSortProc& Compare, int A, int B) const;
    void Exchange(int A, int B);
    void QuickSort(const TQZCollectionSortProc& Compare, int L, int R);

    ItemFactory FItemClass;
    std::vector<std::unique_ptr<TQZCustomCollectionItem>> FItems;
    delphi::TCollectionIDs FIDs;
    TQZXMLSource* FXMLSource = nullptr;
    bool FChanged = false;
    bool FDestroying = false;
    int FUpdateCount = 0;
};
