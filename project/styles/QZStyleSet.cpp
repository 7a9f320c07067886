/*
 * Holds the style texts of a style class, one item per media type and kind, and writes them out as
 * style-set elements. Each setter marks the item's source modified only on a real change. Add
 * looks for an existing set before creating one. WriteSets writes every set through the writer of
 * the source it belongs to.
 */
#include "project/styles/QZStyleSet.h"

#include "project/styles/QZXmlAttrConverters.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

void TQZStyleSetItem::Assign(const delphi::TPersistent& Source)
{
    // A source of another type is ignored.
    const auto* source = dynamic_cast<const TQZStyleSetItem*>(&Source);
    if (!source)
        return;
    SetMediaType(source->FMediaType);
    SetStyle(source->FStyle);
    SetOverloaded(source->FOverloaded);
    SetCSSType(source->FCSSType);
    // An item with no source of its own takes its collection's.
    if (!XMLSource() && Collection())
        SetXMLSource(Collection()->XMLSource());
}

void TQZStyleSetItem::SetMediaType(const QString& Value)
{
    // A same value is no change, so the source stays unmarked.
    if (FMediaType == Value)
        return;
    FMediaType = Value;
    MarkSourceModified();
}

void TQZStyleSetItem::SetCSSType(TQZStyleSetCSSType Value)
{
    if (FCSSType == Value)
        return;
    FCSSType = Value;
    MarkSourceModified();
}

void TQZStyleSetItem::SetStyle(const QString& Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    MarkSourceModified();
}

void TQZStyleSetItem::SetOverloaded(bool Value)
{
    if (FOverloaded == Value)
        return;
    FOverloaded = Value;
    MarkSourceModified();
}

TQZStyleSetCollection::TQZStyleSetCollection()
    : TQZCustomCollection([] { return std::make_unique<TQZStyleSetItem>(); })
{}

TQZStyleSetItem* TQZStyleSetCollection::Insert(int Index)
{
    // Appended, then moved from the end to Index. No media type, kind or source is set here, and
    // there is no duplicate check.
    auto* item = static_cast<TQZStyleSetItem*>(TQZCustomCollection::Add());
    Move(Count() - 1, Index);
    return item;
}

TQZStyleSetItem* TQZStyleSetCollection::Add(const QString& AMediaType, TQZStyleSetCSSType AType)
{
    // The existing set is returned, so a media type and kind pair is never added twice through
    // Add.
    if (TQZStyleSetItem* existing = FindItem(AMediaType, AType))
        return existing;
    auto* item = static_cast<TQZStyleSetItem*>(TQZCustomCollection::Add());
    item->SetXMLSource(XMLSource());
    item->SetMediaType(AMediaType);
    item->SetCSSType(AType);
    return item;
}

int TQZStyleSetCollection::FindItemIndex(const QString& AMediaType, TQZStyleSetCSSType AType) const
{
    for (int index = 0; index < Count(); ++index) {
        const TQZStyleSetItem* item = GetItem(index);
        // Media types match in any letter case, so "Print" finds "print"; kinds must match
        // exactly.
        if (item->CSSType() == AType && item->MediaType().compare(AMediaType, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

TQZStyleSetItem* TQZStyleSetCollection::FindItem(const QString& AMediaType, TQZStyleSetCSSType AType) const
{
    const int index = FindItemIndex(AMediaType, AType);
    return index < 0 ? nullptr : GetItem(index);
}

void TQZStyleSetCollection::RemoveItem(const QString& AMediaType, TQZStyleSetCSSType AType)
{
    const int index = FindItemIndex(AMediaType, AType);
    if (index >= 0)
        Delete(index);
}

TQZCustomCollectionItem* TQZStyleSetCollection::AddEx(const TQZCustomCollectionItem& Sample)
{
    const auto* sample = dynamic_cast<const TQZStyleSetItem*>(&Sample);
    // Only the media type and kind are taken from the sample, not its style text.
    return sample ? Add(sample->MediaType(), sample->CSSType()) : nullptr;
}

void TQZStyleSetCollection::FillXmlNode(TQZXMLSource* ACurrentXMLSource)
{
    WriteSets(ACurrentXMLSource, xe::Styleclass, true);
}

void TQZStyleSetCollection::FillXmlNode2(TQZXMLSource* ACurrentXMLSource)
{
    WriteSets(ACurrentXMLSource, xe::Tablestyleclass, false);
}

void TQZStyleSetCollection::FillXmlNode3(TQZXMLSource* ACurrentXMLSource)
{
    WriteSets(ACurrentXMLSource, xe::Imagestyleclass, false);
}

void TQZStyleSetCollection::WriteSets(TQZXMLSource* ACurrentXMLSource, quint32 AParentTagID, bool AWithType)
{
    for (int index = 0; index < Count(); ++index) {
        const TQZStyleSetItem* item = GetItem(index);
        TQZXMLSource* source = item->XMLSource();
        // Each set may live in its own source, and that source's writer writes the element.
        QZProcessXMLSource(ACurrentXMLSource, source, AParentTagID);
        TQZAttributeArray attributes{MakeAttribute(xa::Media, item->MediaType())};
        // Only paragraph/text classes write a type attribute; table and picture sets get their
        // kind from their class element when read.
        if (AWithType) {
            QString type;
            CSSTypeToStr(item->CSSType(), type);
            attributes.push_back(MakeAttribute(xa::Type, type));
        }
        source->XMLWriter()->AddHtmlTagClose(xe::StyleSet, attributes, item->Style());
    }
}
