/*
 * Copies and exports help windows. Assign copies the base data and, for a window source, every
 * field through the setters; it then binds an unbound item to its collection's source. Export
 * starts at the collection's FillXmlNode and goes through each item's FillXmlNode. That method
 * opens "helpwindow", and PropertiesToXmlNode writes the attributes, caption and options before
 * the element is closed. Each writing step uses the item's own source first and the passed-in
 * source only as a fallback.
 */
#include "project/model/QZHelpWindows.h"

#include "project/model/QZTopicRefHelpers.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

void TQZHelpWindowItem::Assign(const delphi::TPersistent& Source)
{
    TQZCustomCollectionItem::Assign(Source);
    if (const auto* source = dynamic_cast<const TQZHelpWindowItem*>(&Source))
        AssignData(*source);
    // Runs after the copy, so only an item that is still unbound takes its collection's source; an
    // item outside a collection stays unbound.
    if (!XMLSource() && Collection())
        SetXMLSource(Collection()->XMLSource());
}

void TQZHelpWindowItem::SetXMLSource(TQZXMLSource* Value)
{
    TQZCustomCollectionItem::SetXMLSource(Value);
    // Forwarded because the options pick their own source first when writing, so they then use the
    // same source as the window.
    FHelpwindowOptionsCHM.SetXMLSource(Value);
}

void TQZHelpWindowItem::SetName(const QString& Value)
{
    StoreField(*this, FName, Value);
}

void TQZHelpWindowItem::SetLeft(qint32 Value)
{
    StoreField(*this, FLeft, Value);
}

void TQZHelpWindowItem::SetTop(qint32 Value)
{
    StoreField(*this, FTop, Value);
}

void TQZHelpWindowItem::SetWidth(qint32 Value)
{
    StoreField(*this, FWidth, Value);
}

void TQZHelpWindowItem::SetHeight(qint32 Value)
{
    StoreField(*this, FHeight, Value);
}

void TQZHelpWindowItem::AssignData(const TQZHelpWindowItem& ASource)
{
    // Goes through the setters rather than the fields, so each value passes through StoreField
    // just as a direct set would.
    SetName(ASource.FName);
    SetLeft(ASource.FLeft);
    SetTop(ASource.FTop);
    SetWidth(ASource.FWidth);
    SetHeight(ASource.FHeight);
    // The caption is copied as its value and its translate flag, not as an object.
    FCaption.SetValue(ASource.FCaption.Value());
    FCaption.SetTranslate(ASource.FCaption.Translate());
    FHelpwindowOptionsCHM.AssignData(ASource.FHelpwindowOptionsCHM);
}

void TQZHelpWindowItem::FillXmlNode(TQZXMLSource* ACurSource)
{
    TQZXMLSource* source = XMLSource() ? XMLSource() : ACurSource;
    QZProcessXMLSource(ACurSource, source, xe::Helpwindows);
    TQZXmlExporter* writer = source->XMLWriter();
    writer->AddHtmlTagOpen(xe::Helpwindow, {}, QString());
    PropertiesToXmlNode(source);
    writer->CheckTagID(xe::Helpwindow);
    writer->CloseHtmlTag(xe::Helpwindow);
}

void TQZHelpWindowItem::PropertiesToXmlNode(TQZXMLSource* ACurSource)
{
    TQZXMLSource* source = XMLSource() ? XMLSource() : ACurSource;
    QZProcessXMLSource(ACurSource, source, xe::Helpwindow);
    TQZXmlExporter* writer = source->XMLWriter();
    // The attributes are written in this fixed order: name, left, top, width, height.
    for (const TQZAttributeRec& attribute :
         {MakeAttribute(xa::Name, FName), MakeIntAttribute(xa::Left, FLeft), MakeIntAttribute(xa::Top, FTop),
          MakeIntAttribute(xa::Width, FWidth), MakeIntAttribute(xa::Height, FHeight)})
        writer->AddHtmlAttribute(attribute);
    WriteCaptionXml(FCaption, *writer);
    // The options go inside the still-open "helpwindow", before FillXmlNode closes it.
    FHelpwindowOptionsCHM.PropertiesToXmlNode(source);
}

void TQZHelpWindowCollection::FillXmlNode(TQZXMLSource* ACurSource)
{
    // Each item writes through its own FillXmlNode, so an item's own source is preferred over the
    // one passed here.
    WriteList(ACurSource, {xe::Config}, xe::Helpwindows,
              [](TQZHelpWindowItem& AItem, TQZXMLSource* ASource) { AItem.FillXmlNode(ASource); });
}
