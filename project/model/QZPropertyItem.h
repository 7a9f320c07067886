/*
 * A tree of named configuration items, each either a group (data class qzdkCollection) or a value,
 * that owns its children through unique pointers while each child keeps a plain pointer back to
 * its owner. Child names are compared without regard to case, and lookups go through a hash of
 * lower-cased names that renames mark stale and the next lookup rebuilds. An update count, a
 * changed flag and the Tag let a reader refill the tree from a file without taking the file's
 * values as user changes, and then drop the items the file no longer holds.
 */
#pragma once

#include "core/QZFileInterfaces.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace delphi {
class TStrings;
}

class TQZXMLSource;

// Whose settings a property tree holds: the project's configuration or an export task's.
enum TQZPropertyOwner
{
    qzpoConfig,
    qzpoTask
};

// One group or value of a configuration tree. The item owns its children; the
// tree hands out plain pointers that stay valid while the item is in it.
class TQZPropertyItem : public IQZPropertyItem
{
public:
    // Copying is deleted because children are held by unique pointers and point back to their
    // owner, so a copy would either share them or leave them pointing at the wrong parent.
    TQZPropertyItem() = default;
    ~TQZPropertyItem() override;
    TQZPropertyItem(const TQZPropertyItem&) = delete;
    TQZPropertyItem& operator=(const TQZPropertyItem&) = delete;

    // Paths and lookup; names are compared without regard to case.
    TQZPropertyItem* Add(const QString& AName);
    // Named lookup is case-insensitive, so adding a name that differs only in letter case from an
    // existing child meets that child.
    TQZPropertyItem* Add(const QString& AName, TQZDataClass ADataClass);
    TQZPropertyItem* Add(const QString& AName, TQZDataClass ADataClass, const QString& AValue);
    TQZPropertyItem* AddNoResolve(const QString& AName);
    int FindItemIndex(const QString& AName) const;
    TQZPropertyItem* FindDirectChild(const QString& AName) const;
    TQZPropertyItem* FindItemByPath(const QString& AName) const;
    TQZPropertyItem* FindItemFixed(const QString& AGroup, const QString& AName) const;
    TQZPropertyItem* PropertySetByName(const QString& AName) const;
    void FillChildList(delphi::TStrings& AList) const;
    // Index must lie in 0..Count()-1; the vector is indexed directly, without a range check.
    TQZPropertyItem* Items(int Index) const { return FItems[size_t(Index)].get(); }
    // Replaces the child at Index; the old one is freed.
    void SetItem(int Index, std::unique_ptr<TQZPropertyItem> Value);
    // The vector's size is narrowed to int to match the int indexes used by Items, Delete and
    // SetItem.
    int Count() const { return int(FItems.size()); }

    TQZPropertyItem* GetOwnerItem() const { return FOwnerItem; }
    QString NamePath() const;
    QString FullName() const;

    // Structure.
    void RemoveItem(const QString& AName);
    void RemoveItemEx(const QString& AGroup, const QString& AName);
    void Delete(int Index);
    void DeleteSelf();
    void Assign(const TQZPropertyItem& Source);
    bool HasSameValues(const TQZPropertyItem* Source) const;

    // Change and update state.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    bool IsUpdating() const { return FUpdateCount > 0; }
    bool ParentIsUpdating() const;
    virtual void SetChanged(bool Value) { FChanged = Value; }
    bool Changed() const { return FChanged; }
    virtual void MarkAsUnprocessed();
    virtual void DeleteUnprocessed();
    virtual bool AnyChanged() const;

    // Writes the item into the current source's exporter (or its own source's).
    void FillXmlNode(TQZXMLSource* ACurSource);

    TQZXMLSource* XMLSource() const { return FXMLSource; }
    void SetXMLSource(TQZXMLSource* Value);
    bool Overloaded() const { return FOverloaded; }
    void SetOverloaded(bool Value) { FOverloaded = Value; }
    TQZPropertyOwner PropertyOwner() const { return FPropertyOwner; }
    void SetPropertyOwner(TQZPropertyOwner Value) { FPropertyOwner = Value; }
    // -1: not yet met during a re-read.
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }
    // Only the data class decides: an item of class qzdkCollection counts as a group even if it
    // has no children.
    bool IsGroup() const { return FDataClass == qzdkCollection; }

    // IQZPropertyItem
    IQZPropertyItem* GetItem(int Index) override { return Items(Index); }
    int GetCount() const override { return Count(); }
    TQZDataClass GetDataClass() const override { return FDataClass; }
    QString GetDefaultValue() const override { return FDefaultValue; }
    QString GetLanguage() const override { return FLanguage; }
    QString GetName() const override { return FName; }
    bool GetTranslate() const override { return FTranslate; }
    QString GetValue() const override;
    void SetDataClass(TQZDataClass Value) override;
    void SetDefaultValue(const QString& Value) override;
    void SetLanguage(const QString& Value) override;
    void SetName(const QString& Value) override;
    void SetTranslate(bool Value) override;
    void SetValue(const QString& Value) override;
    bool GetOverloaded() const override { return FOverloaded; }
    bool GetReadOnly() const override;
    bool GetIsCDATA() const override { return FIsCDATA; }
    void SetIsCDATA(bool Value) override;
    QString GetNamedValue(const QString& Name) const override;
    void SetNamedValue(const QString& Name, const QString& Value) override;
    void SetChangedFlag(bool AFlag, bool ARecursive) override;
    void Clear() override;

private:
    TQZPropertyItem* AppendChild(const QString& AName, TQZDataClass ADataClass);
    TQZPropertyItem* AddLeaf(const QString& ALeaf);
    void ApplyDefault();
    void DoChange();
    void DeleteChildren();
    int IndexOfChild(const TQZPropertyItem* AChild) const;
    // Marking the index stale defers the rebuild to the next lookup, so a run of renames costs one
    // rebuild.
    void ChildRenamed() { FIndexValid = false; }
    void RebuildIndex() const;
    void WriteGroup(TQZXMLSource* ASource);
    void WriteValue(TQZXMLSource* ASource);

    // Null for a root item; NamePath and FullName build their result by walking up through this
    // pointer.
    TQZPropertyItem* FOwnerItem = nullptr;
    int FUpdateCount = 0;
    QString FName;
    TQZDataClass FDataClass = qzdkString;
    QString FValue;
    QString FDefaultValue;
    bool FOverloaded = false;
    bool FTranslate = false;
    QString FLanguage;
    bool FIsCDATA = false;
    TQZXMLSource* FXMLSource = nullptr;
    bool FChanged = false;
    // Readers set it to 0 when they meet the item again in a file, so a re-read can tell kept
    // items from the ones still at -1.
    int FTag = 0;
    TQZPropertyOwner FPropertyOwner = qzpoConfig;
    // Children in insertion order; Items(i) and the XML output follow this order.
    std::vector<std::unique_ptr<TQZPropertyItem>> FItems;
    // First child of each lower-cased name, so that reading large groups stays linear.
    mutable QHash<QString, TQZPropertyItem*> FNameIndex;
    // Starts true because an empty index matches an empty child list.
    mutable bool FIndexValid = true;
};
