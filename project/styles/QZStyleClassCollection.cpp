/*
 * Implements the collection of style classes. Lookups scan linearly and ignore letter case, and
 * Add returns an existing class rather than creating a duplicate. Adding, setting and removing
 * classes assert the collection's read-only flag; Locked and ReadOnly are pushed straight down to
 * every item. The collection also fills string lists with class names or style templates, and
 * links each class's template to its parent class's template by name.
 */
#include "project/styles/QZStyleClassCollection.h"

#include "core/delphi/Exceptions.h"
#include "core/delphi/StringList.h"
#include "project/styles/QZRVStyleTemplate.h"
#include "project/styles/QZStyleTemplateList.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlVocabulary.h"

TQZStyleClassCollection::TQZStyleClassCollection()
    : TQZCustomCollection([] { return std::make_unique<TQZStyleClassItem>(); })
{}

void TQZStyleClassCollection::CheckReadOnly() const
{
    QZAssert(!FReadOnly, QStringLiteral("QZStyles"),
             QStringLiteral("The Style Collection is marked as ReadOnly."));
}

void TQZStyleClassCollection::Assign(const delphi::TPersistent& Source)
{
    // The base copies the items first; the two flags are copied only when the source is a style
    // class collection.
    TQZCustomCollection::Assign(Source);
    const auto* source = dynamic_cast<const TQZStyleClassCollection*>(&Source);
    if (!source)
        return;
    FLocked = source->FLocked;
    FAllowStyleAdd = source->FAllowStyleAdd;
}

void TQZStyleClassCollection::ClearChangedFlags()
{
    TQZCustomCollection::ClearChangedFlags();
    // Each class's style sets keep their own changed flags, so those are cleared here as well.
    for (int index = 0; index < Count(); ++index)
        GetItem(index)->StyleSetCollection().ClearChangedFlags();
}

TQZCustomCollectionItem* TQZStyleClassCollection::AddEx(const TQZCustomCollectionItem& Sample)
{
    const auto* sample = dynamic_cast<const TQZStyleClassItem*>(&Sample);
    // Only the sample's name is used, so an existing class of that name is returned and no other
    // property of the sample is copied.
    return sample ? Add(sample->Name()) : nullptr;
}

void TQZStyleClassCollection::SetItem(int Index, const TQZStyleClassItem& Value)
{
    CheckReadOnly();
    GetItem(Index)->Assign(Value);
}

TQZStyleClassItem* TQZStyleClassCollection::Insert(int Index)
{
    CheckReadOnly();
    // The new item is appended and then moved. Example: with 3 items, Insert(1) appends at index 3
    // and moves it to index 1. Unlike Add, this sets no name, XML source or read-only flag.
    auto* item = static_cast<TQZStyleClassItem*>(TQZCustomCollection::Add());
    Move(Count() - 1, Index);
    return item;
}

TQZStyleClassItem* TQZStyleClassCollection::Add(const QString& AName)
{
    // An existing class is returned before the read-only check, so Add still works on a read-only
    // collection when the name is already there; "normal" returns "Normal".
    if (TQZStyleClassItem* existing = FindItem(AName))
        return existing;
    CheckReadOnly();
    auto* item = static_cast<TQZStyleClassItem*>(TQZCustomCollection::Add());
    item->SetXMLSource(XMLSource());
    item->SetName(AName);
    // A new class follows the collection's read-only flag.
    item->SetReadOnly(FReadOnly);
    return item;
}

int TQZStyleClassCollection::FindItemIndex(const QString& AName) const
{
    for (int index = 0; index < Count(); ++index) {
        // Example: "heading1" matches "Heading1".
        if (GetItem(index)->Name().compare(AName, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

TQZStyleClassItem* TQZStyleClassCollection::FindItem(const QString& AName) const
{
    const int index = FindItemIndex(AName);
    return index < 0 ? nullptr : GetItem(index);
}

void TQZStyleClassCollection::RemoveItem(const QString& AName)
{
    const int index = FindItemIndex(AName);
    // A missing name returns quietly, even on a read-only collection.
    if (index < 0)
        return;
    CheckReadOnly();
    Delete(index);
}

void TQZStyleClassCollection::GetStyleNames(delphi::TStrings& AList) const
{
    for (int index = 0; index < Count(); ++index)
        AList.Add(GetItem(index)->Name());
}

void TQZStyleClassCollection::GetStylesOfParent(const QString& AParentName, delphi::TStrings& AList) const
{
    for (int index = 0; index < Count(); ++index) {
        TQZStyleClassItem* item = GetItem(index);
        if (item->ParentClass().compare(AParentName, Qt::CaseInsensitive) == 0)
            AList.AddObject(item->Name(), item);
    }
}

int TQZStyleClassCollection::GetStylesOfParentCount(const QString& AParentName) const
{
    int count = 0;
    for (int index = 0; index < Count(); ++index) {
        if (GetItem(index)->ParentClass().compare(AParentName, Qt::CaseInsensitive) == 0)
            ++count;
    }
    return count;
}

void TQZStyleClassCollection::FillStyleListW(delphi::TStrings& AList, bool ACopyObjects)
{
    // A clone is owned by the list that takes it, so only a TQZStyleTemplateList may receive
    // copies.
    QZAssert(!ACopyObjects || dynamic_cast<TQZStyleTemplateList*>(&AList), QStringLiteral("QZStyles"),
             QStringLiteral("Style template copies go to a list that owns them"));
    for (int index = 0; index < Count(); ++index) {
        TQZStyleClassItem* item = GetItem(index);
        // A name already in the list keeps the object it has.
        if (AList.IndexOf(item->Name()) >= 0)
            continue;
        TQZRVStyleTemplate* styleTemplate = item->GetStyleTemplate();
        // The clone is released to the list; without ACopyObjects, the list points at the template
        // the class owns.
        void* object = ACopyObjects ? static_cast<void*>(styleTemplate->Clone().release()) : styleTemplate;
        AList.AddObject(item->Name(), object);
    }
}

// Parent classes are linked by name without a cycle check; the templates'
// value lookup stops at a cycle.
void TQZStyleClassCollection::RebuildStyleTemplates()
{
    for (int index = 0; index < Count(); ++index) {
        TQZStyleClassItem* item = GetItem(index);
        // Creates the template if needed, then refreshes it from the class's own data.
        TQZRVStyleTemplate* styleTemplate = item->GetStyleTemplate();
        styleTemplate->ReadStyleFromStyleClass(*item);
        // A parent name with no matching class gives a null parent. A parent's template may be
        // created here before the loop reaches that parent, which then fills it in.
        TQZStyleClassItem* parent = FindItem(item->ParentClass());
        styleTemplate->SetParent(parent ? parent->GetStyleTemplate() : nullptr);
    }
}

void TQZStyleClassCollection::FillXmlNode(TQZXMLSource* ACurrentXMLSource)
{
    // Each class then writes itself into the collection's source.
    QZProcessXMLSource(ACurrentXMLSource, XMLSource(), xe::Styleclasses);
    for (int index = 0; index < Count(); ++index)
        GetItem(index)->FillXmlNode(XMLSource());
}

void TQZStyleClassCollection::SetLocked(bool Value)
{
    FLocked = Value;
    for (int index = 0; index < Count(); ++index) {
        TQZStyleClassItem* item = GetItem(index);
        if (Value)
            item->FImportOptions.Include(qzioStyleLocked);
        else
            item->FImportOptions.Exclude(qzioStyleLocked);
    }
}

void TQZStyleClassCollection::SetReadOnly(bool Value)
{
    // Has no read-only check and sets no change mark; classes added later take the flag in Add.
    FReadOnly = Value;
    for (int index = 0; index < Count(); ++index)
        GetItem(index)->SetReadOnly(Value);
}
