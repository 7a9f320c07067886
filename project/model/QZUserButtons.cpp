/*
 * Copies, adds and writes the user buttons of a window's compiled-help options. A button writes
 * itself through its own XML source when it has one and otherwise through the caller's. The
 * collection passes its XML source on to every button and, when copying, rebuilds itself one name
 * at a time through Add.
 */
#include "project/model/QZUserButtons.h"

#include "project/model/QZTopicRefHelpers.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

void TQZUserButtonItem::Assign(const delphi::TPersistent& Source)
{
    TQZCustomCollectionItem::Assign(Source);
    // A Source that is not a user button casts to null, and AssignData then copies nothing.
    AssignData(dynamic_cast<const TQZUserButtonItem*>(&Source));
    // An item without its own XML source takes its collection's.
    if (!XMLSource() && Collection())
        SetXMLSource(Collection()->XMLSource());
}

void TQZUserButtonItem::SetName(const QString& Value)
{
    StoreField(*this, FName, Value);
}

void TQZUserButtonItem::SetHRef(const QString& Value)
{
    StoreField(*this, FHRef, Value);
}

void TQZUserButtonItem::AssignData(const TQZUserButtonItem* ASource)
{
    if (!ASource)
        return;
    SetName(ASource->FName);
    SetHRef(ASource->FHRef);
    // The caption is copied straight into FCaption rather than through a setter.
    FCaption.SetValue(ASource->FCaption.Value());
    FCaption.SetTranslate(ASource->FCaption.Translate());
}

void TQZUserButtonItem::FillXmlNode(TQZXMLSource* ACurSource)
{
    // The item's own source wins over the one passed in.
    TQZXMLSource* source = XMLSource() ? XMLSource() : ACurSource;
    QZProcessXMLSource(ACurSource, source, xe::WindowOptionsChm);
    TQZXmlExporter* writer = source->XMLWriter();
    writer->AddHtmlTagOpen(xe::UserButton, {MakeAttribute(xa::Name, FName), MakeAttribute(xa::Href, FHRef)},
                           QString());
    // The caption element is left out when the caption is empty, which leaves an empty user-button
    // element.
    WriteCaptionXml(FCaption, *writer);
    writer->CloseHtmlTag(xe::UserButton);
}

TQZUserButtonItem* TQZUserButtonCollection::Add(const QString& AName)
{
    // An existing button comes back unchanged, and its caption is not reset to the name.
    if (TQZUserButtonItem* existing = FindItem(AName))
        return existing;
    TQZUserButtonItem* item = AppendNamed(AName);
    item->Caption().SetValue(AName);
    return item;
}

void TQZUserButtonCollection::SetXMLSource(TQZXMLSource* Value)
{
    TQZCustomCollection::SetXMLSource(Value);
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->SetXMLSource(Value);
}

void TQZUserButtonCollection::AssignData(const TQZUserButtonCollection& ASource)
{
    Clear();
    for (int i = 0; i < ASource.Count(); ++i) {
        const TQZUserButtonItem* button = ASource.GetItem(i);
        // If FindItem matches an earlier name from ASource, that button is overwritten with the
        // later button's data.
        Add(button->Name())->AssignData(button);
    }
}
