/*
 * Builds a tree of configuration values. Each item is a group or a leaf, owns its children, and
 * finds them through a case-insensitive name index that is rebuilt on the next lookup after any
 * change that makes it invalid. Add and FindItemByPath resolve dotted names one segment at a time,
 * and Add creates missing groups on the way; a new leaf takes its first value from the registered
 * defaults. Changes go through DoChange, which marks the XML source modified and the item changed
 * unless the item or one of its owners is in an update. MarkAsUnprocessed and DeleteUnprocessed
 * bracket a re-read, and FillXmlNode writes the tree back as nested config elements.
 */
#include "project/model/QZPropertyItem.h"

#include "project/styles/QZXmlAttrConverters.h"

#include "core/QZStrUtils.h"
#include "core/delphi/StringList.h"
#include "project/model/QZConfigKeys.h"
#include "project/model/QZPropertyDefaults.h"
#include "project/styles/TextHashCI.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

namespace {

// A leaf of this keyword hash is never looked up: every Add makes a new item.
constexpr quint32 kReservedLeafHash = 0xF578E242;

bool isReservedLeaf(const QString& ALeaf)
{
    return TextHashCI(QStringView(ALeaf)) == kReservedLeafHash;
}

QString nameKey(const QString& AName)
{
    // Index keys are lowercased in the same way that sameName compares names, so lookups and
    // comparisons agree.
    return AName.toLower();
}

bool sameName(const QString& A, const QString& B)
{
    return A.toLower() == B.toLower();
}

// Splits at the first "."; without one the head is empty and the rest is the whole name.
void splitPath(const QString& APath, QString& AHead, QString& ARest)
{
    // For "project.a.b" the head is "project" and the rest is "a.b".
    const qsizetype dot = APath.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        AHead.clear();
        ARest = APath;
        return;
    }
    AHead = APath.left(dot);
    ARest = APath.mid(dot + 1);
}

} // namespace

TQZPropertyItem::~TQZPropertyItem() = default;

TQZPropertyItem* TQZPropertyItem::Add(const QString& AName)
{
    QString head;
    QString rest;
    splitPath(AName, head, rest);
    // A first segment that names this group itself is skipped: on group "project", both
    // "project.x" and "x" reach leaf x.
    if (!head.isEmpty() && IsGroup() && sameName(head, FName))
        splitPath(rest, head, rest);
    if (head.isEmpty())
        return AddLeaf(rest);
    TQZPropertyItem* group = FindDirectChild(head);
    // Missing groups are created, so Add("a.b.c") on an empty item makes groups a and b and
    // returns the new leaf c.
    if (!group)
        group = AppendChild(head, qzdkCollection);
    return group->Add(rest);
}

TQZPropertyItem* TQZPropertyItem::Add(const QString& AName, TQZDataClass ADataClass)
{
    TQZPropertyItem* item = Add(AName);
    item->SetDataClass(ADataClass);
    return item;
}

TQZPropertyItem* TQZPropertyItem::Add(const QString& AName, TQZDataClass ADataClass, const QString& AValue)
{
    TQZPropertyItem* item = Add(AName, ADataClass);
    // A group is not given AValue, because setting a group's value would rebuild its children from
    // lines.
    if (ADataClass != qzdkCollection)
        item->SetValue(AValue);
    return item;
}

TQZPropertyItem* TQZPropertyItem::AddNoResolve(const QString& AName)
{
    // The name is taken whole as one leaf, dots included, with no group resolution.
    return AddLeaf(AName);
}

TQZPropertyItem* TQZPropertyItem::AddLeaf(const QString& ALeaf)
{
    if (!isReservedLeaf(ALeaf)) {
        if (TQZPropertyItem* existing = FindDirectChild(ALeaf))
            return existing;
    }
    TQZPropertyItem* child = AppendChild(ALeaf, qzdkString);
    // The default is found by the full dotted name, which depends on the owner link that
    // AppendChild has just set.
    child->ApplyDefault();
    return child;
}

TQZPropertyItem* TQZPropertyItem::AppendChild(const QString& AName, TQZDataClass ADataClass)
{
    auto child = std::make_unique<TQZPropertyItem>();
    child->FOwnerItem = this;
    child->FName = AName;
    child->FDataClass = ADataClass;
    // The child inherits the parent's XML source and property owner, so it is written to the same
    // file with the same element kind.
    child->FXMLSource = FXMLSource;
    child->FPropertyOwner = FPropertyOwner;
    TQZPropertyItem* result = child.get();
    FItems.push_back(std::move(child));
    // A valid index gets the new name added so that it need not be rebuilt; an invalid one stays
    // invalid until the next lookup.
    if (FIndexValid && !FNameIndex.contains(nameKey(AName)))
        FNameIndex.insert(nameKey(AName), result);
    DoChange();
    return result;
}

void TQZPropertyItem::ApplyDefault()
{
    const TQZPropertyDefaultItem* found = FindPropertyDefault(FullName());
    if (!found)
        return;
    FValue = found->DefaultValue;
    FDefaultValue = found->DefaultValue;
    FTranslate = found->Translate;
}

void TQZPropertyItem::RebuildIndex() const
{
    FNameIndex.clear();
    for (const auto& child : FItems)
        FNameIndex.insert(nameKey(child->FName), child.get());
    // The index is marked valid only after every child has been inserted.
    FIndexValid = true;
}

int TQZPropertyItem::IndexOfChild(const TQZPropertyItem* AChild) const
{
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (FItems[i].get() == AChild)
            return int(i);
    }
    return -1;
}

int TQZPropertyItem::FindItemIndex(const QString& AName) const
{
    const TQZPropertyItem* child = FindDirectChild(AName);
    return child ? IndexOfChild(child) : -1;
}

TQZPropertyItem* TQZPropertyItem::FindDirectChild(const QString& AName) const
{
    if (!FIndexValid)
        RebuildIndex();
    // QHash returns nullptr for a name that is not present, so a missing child needs no separate
    // check.
    return FNameIndex.value(nameKey(AName), nullptr);
}

TQZPropertyItem* TQZPropertyItem::FindItemByPath(const QString& AName) const
{
    QString head;
    QString rest;
    splitPath(AName, head, rest);
    if (!head.isEmpty() && IsGroup() && sameName(head, FName))
        splitPath(rest, head, rest);
    // A reserved leaf is never found by path, which matches AddLeaf always appending a new one.
    if (head.isEmpty())
        return isReservedLeaf(rest) ? nullptr : FindDirectChild(rest);
    const TQZPropertyItem* group = FindDirectChild(head);
    return group ? group->FindItemByPath(rest) : nullptr;
}

TQZPropertyItem* TQZPropertyItem::FindItemFixed(const QString& AGroup, const QString& AName) const
{
    const TQZPropertyItem* group = FindItemByPath(AGroup);
    // Only the group part is resolved by path; AName is looked up whole among that group's direct
    // children.
    return group ? group->FindDirectChild(AName) : nullptr;
}

TQZPropertyItem* TQZPropertyItem::PropertySetByName(const QString& AName) const
{
    TQZPropertyItem* child = FindDirectChild(AName);
    return child && child->IsGroup() ? child : nullptr;
}

void TQZPropertyItem::FillChildList(delphi::TStrings& AList) const
{
    for (const auto& child : FItems) {
        // A name already in the list gets its object replaced instead of a second entry.
        const int index = AList.IndexOf(child->FName);
        if (index >= 0)
            AList.PutObject(index, child.get());
        else
            AList.AddObject(child->FName, child.get());
    }
}

void TQZPropertyItem::SetItem(int Index, std::unique_ptr<TQZPropertyItem> Value)
{
    Value->FOwnerItem = this;
    FItems[size_t(Index)] = std::move(Value);
    // The new child may have a different name, so the index is rebuilt on the next lookup.
    FIndexValid = false;
}

QString TQZPropertyItem::NamePath() const
{
    QStringList names;
    // Owners without a name add no segment to the path.
    for (const TQZPropertyItem* owner = FOwnerItem; owner; owner = owner->FOwnerItem) {
        if (!owner->FName.isEmpty())
            names.prepend(owner->FName);
    }
    return names.join(QLatin1Char('.'));
}

QString TQZPropertyItem::FullName() const
{
    // A leaf x under group "project" under an unnamed owner has the full name "project.x".
    return ConcatWithSeparator(NamePath(), FName, QStringLiteral("."));
}

void TQZPropertyItem::RemoveItem(const QString& AName)
{
    if (TQZPropertyItem* item = FindItemByPath(AName))
        item->DeleteSelf();
}

void TQZPropertyItem::RemoveItemEx(const QString& AGroup, const QString& AName)
{
    if (TQZPropertyItem* item = FindItemFixed(AGroup, AName))
        item->DeleteSelf();
}

void TQZPropertyItem::Delete(int Index)
{
    // Erasing the unique_ptr destroys the child and its whole subtree, so pointers to them become
    // invalid.
    FItems.erase(FItems.begin() + Index);
    FIndexValid = false;
    DoChange();
}

void TQZPropertyItem::DeleteSelf()
{
    TQZPropertyItem* owner = FOwnerItem;
    if (!owner)
        return;
    // An item that its owner no longer lists is left alone.
    const int index = owner->IndexOfChild(this);
    if (index >= 0)
        owner->Delete(index);
}

void TQZPropertyItem::Clear()
{
    if (FItems.empty())
        return;
    // An empty item returns early, so clearing it does not signal a change.
    DoChange();
    DeleteChildren();
}

void TQZPropertyItem::DeleteChildren()
{
    FItems.clear();
    FNameIndex.clear();
    // An empty index is correct for no children, so it can be marked valid without a rebuild.
    FIndexValid = true;
}

void TQZPropertyItem::Assign(const TQZPropertyItem& Source)
{
    // The comparison runs before anything is copied, since afterwards it would always match; when
    // the values are equal the children are kept and no change is signalled.
    const bool same = HasSameValues(&Source);
    if (!sameName(FName, Source.FName) && FOwnerItem)
        FOwnerItem->ChildRenamed();
    FName = Source.FName;
    FDataClass = Source.FDataClass;
    FValue = Source.FValue;
    FDefaultValue = Source.FDefaultValue;
    FTranslate = Source.FTranslate;
    FLanguage = Source.FLanguage;
    FIsCDATA = Source.FIsCDATA;
    FPropertyOwner = Source.FPropertyOwner;
    if (same)
        return;
    DeleteChildren();
    for (const auto& sourceChild : Source.FItems)
        AppendChild(sourceChild->FName, sourceChild->FDataClass)->Assign(*sourceChild);
    DoChange();
}

bool TQZPropertyItem::HasSameValues(const TQZPropertyItem* Source) const
{
    // A null source or a different child count differs.
    if (!Source || Source->Count() != Count())
        return false;
    if (!sameName(FName, Source->FName) || FDataClass != Source->FDataClass || FValue != Source->FValue ||
        FDefaultValue != Source->FDefaultValue || FTranslate != Source->FTranslate ||
        FLanguage != Source->FLanguage || FIsCDATA != Source->FIsCDATA)
        return false;
    for (const auto& child : FItems) {
        // Children are matched by name, not by position, so the same children in another order
        // compare equal; a child missing from the source gives null and fails.
        if (!child->HasSameValues(Source->FindDirectChild(child->FName)))
            return false;
    }
    return true;
}

void TQZPropertyItem::EndUpdate()
{
    // Extra EndUpdate calls leave the count at zero.
    if (FUpdateCount > 0)
        --FUpdateCount;
}

bool TQZPropertyItem::ParentIsUpdating() const
{
    for (const TQZPropertyItem* item = this; item; item = item->FOwnerItem) {
        if (item->IsUpdating())
            return true;
    }
    return false;
}

void TQZPropertyItem::DoChange()
{
    // An item in an update signals nothing at all. When only an owner is in an update, the source
    // is still marked modified but the item's changed flag is left alone.
    if (IsUpdating())
        return;
    if (FXMLSource)
        FXMLSource->SetModified(true);
    if (!ParentIsUpdating())
        SetChanged(true);
}

void TQZPropertyItem::SetChangedFlag(bool AFlag, bool ARecursive)
{
    SetChanged(AFlag);
    if (!ARecursive)
        return;
    for (const auto& child : FItems)
        child->SetChangedFlag(AFlag, true);
}

bool TQZPropertyItem::AnyChanged() const
{
    if (FChanged)
        return true;
    for (const auto& child : FItems) {
        if (child->AnyChanged())
            return true;
    }
    return false;
}

void TQZPropertyItem::MarkAsUnprocessed()
{
    // A Tag of -1 is the unprocessed mark; a reader that meets the item again resets it.
    FTag = -1;
    for (const auto& child : FItems)
        child->MarkAsUnprocessed();
}

void TQZPropertyItem::DeleteUnprocessed()
{
    const size_t before = FItems.size();
    // Only direct children are dropped, and only when neither the child nor any item below it was
    // changed in memory.
    std::erase_if(FItems, [](const std::unique_ptr<TQZPropertyItem>& child) {
        return child->FTag == -1 && !child->AnyChanged();
    });
    if (FItems.size() != before)
        FIndexValid = false;
}

QString TQZPropertyItem::GetValue() const
{
    if (!IsGroup())
        return FValue;
    QString lines;
    // For a group holding leaf a=1, an empty leaf b and a subgroup g, the value is "a=1\r\n".
    for (const auto& child : FItems) {
        if (child->IsGroup() || child->FValue.isEmpty())
            continue;
        lines += child->FName + QLatin1Char('=') + child->FValue + QStringLiteral("\r\n");
    }
    return lines;
}

void TQZPropertyItem::SetValue(const QString& Value)
{
    if (!IsGroup()) {
        if (Value != FValue)
            DoChange();
        FValue = Value;
        return;
    }
    // A group's value is read as name=value lines that replace all its children. Each line goes
    // through Add, so a dotted name makes nested groups, and a line without "=" becomes a leaf
    // with an empty value.
    DoChange();
    DeleteChildren();
    delphi::TStringList lines;
    lines.SetText(Value);
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? line : line.left(equals);
        const QString value = equals < 0 ? QString() : line.mid(equals + 1);
        Add(name)->SetValue(value);
    }
}

void TQZPropertyItem::SetDataClass(TQZDataClass Value)
{
    if (Value == FDataClass)
        return;
    DoChange();
    FDataClass = Value;
}

void TQZPropertyItem::SetDefaultValue(const QString& Value)
{
    if (Value == FDefaultValue)
        return;
    DoChange();
    FDefaultValue = Value;
}

void TQZPropertyItem::SetLanguage(const QString& Value)
{
    if (Value == FLanguage)
        return;
    DoChange();
    FLanguage = Value;
}

void TQZPropertyItem::SetName(const QString& Value)
{
    if (Value == FName)
        return;
    DoChange();
    FName = Value;
    if (FOwnerItem)
        FOwnerItem->ChildRenamed();
}

void TQZPropertyItem::SetTranslate(bool Value)
{
    if (Value == FTranslate)
        return;
    DoChange();
    FTranslate = Value;
}

void TQZPropertyItem::SetIsCDATA(bool Value)
{
    // A change is signalled even when the flag is unchanged.
    FIsCDATA = Value;
    DoChange();
}

void TQZPropertyItem::SetXMLSource(TQZXMLSource* Value)
{
    // DoChange runs both before and after the switch, so the old source and the new source are
    // both marked modified.
    DoChange();
    FXMLSource = Value;
    DoChange();
}

bool TQZPropertyItem::GetReadOnly() const
{
    // An item without its own source is never read-only.
    return FXMLSource && !FXMLSource->CanModify();
}

QString TQZPropertyItem::GetNamedValue(const QString& Name) const
{
    const TQZPropertyItem* child = FindDirectChild(Name);
    return child ? child->GetValue() : QString();
}

void TQZPropertyItem::SetNamedValue(const QString& Name, const QString& Value)
{
    // The name is used whole as one direct child, with no splitting at dots.
    AddNoResolve(Name)->SetValue(Value);
}

void TQZPropertyItem::FillXmlNode(TQZXMLSource* ACurSource)
{
    static const std::vector<quint32> kEnclosing = {xe::ConfigGroup, xe::Config, xe::TaskConfigGroup,
                                                    xe::ExportTask};
    // The owner-less root writes no element of its own, only its children.
    if (!FOwnerItem) {
        for (const auto& child : FItems)
            child->FillXmlNode(ACurSource);
        return;
    }
    // An empty value reads back as a missing one; writing it would only add a line.
    if (!IsGroup() && FValue.isEmpty())
        return;
    TQZXMLSource* source = FXMLSource ? FXMLSource : ACurSource;
    // The element is written into the source chosen here, which is the item's own source or else
    // the caller's.
    QZProcessXMLSource(ACurSource, source, kEnclosing);
    if (IsGroup())
        WriteGroup(source);
    else
        WriteValue(source);
}

void TQZPropertyItem::WriteGroup(TQZXMLSource* ASource)
{
    // Items owned by a task use the task config elements; all others use the project ones.
    const quint32 element = FPropertyOwner == qzpoTask ? xe::TaskConfigGroup : xe::ConfigGroup;
    TQZXmlExporter* writer = ASource->XMLWriter();
    writer->AddHtmlTagOpen(element, {MakeAttribute(xa::Name, FName)}, QString());
    for (const auto& child : FItems)
        child->FillXmlNode(ASource);
    writer->CloseHtmlTag(element);
}

void TQZPropertyItem::WriteValue(TQZXMLSource* ASource)
{
    const quint32 element = FPropertyOwner == qzpoTask ? xe::TaskConfigValue : xe::ConfigValue;
    const TQZAttributeArray attributes = {MakeAttribute(xa::Name, FName),
                                          MakeTrueAttribute(xa::Translate, FTranslate),
                                          MakeAttribute(xa::Lang, FLanguage)};
    TQZXmlExporter* writer = ASource->XMLWriter();
    // CDATA is used when the item was read as CDATA or when the value needs it, and the value is
    // escaped first.
    if (FIsCDATA || NeedsCDATA(FValue)) {
        writer->AddHtmlTagCDATA(element, attributes, EscapeCDATA(FValue));
        return;
    }
    writer->AddHtmlTagClose(element, attributes, FValue);
}
