/*
 * Text variables as collection items, plus the XML writing of both the collection and its items.
 * The collection writes its list element under a config or export-task parent through WriteList
 * and hands its owner kind to each item. From that kind, each item picks a variable or
 * task-variable element. An item may carry its own XML source, which FillXmlNode prefers over the
 * one passed in.
 */
#include "project/model/QZTextVariables.h"

#include "project/styles/QZXmlAttrConverters.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

void TQZVariableItem::Assign(const delphi::TPersistent& Source)
{
    const auto* source = dynamic_cast<const TQZVariableItem*>(&Source);
    if (!source)
        return;
    TQZCustomCollectionItem::Assign(Source);
    SetIsCDATA(source->FIsCDATA);
    SetName(source->FName);
    SetValue(source->FValue);
    SetLang(source->FLang);
    SetCategory(source->FCategory);
    SetTranslate(source->FTranslate);
    SetVarType(source->FVarType);
    // A copied item without a source of its own takes its collection's, so FillXmlNode writes it
    // into the same source as the collection.
    if (!XMLSource() && Collection())
        SetXMLSource(Collection()->XMLSource());
}

void TQZVariableItem::SetName(const QString& Value)
{
    StoreField(*this, FName, Value);
}

void TQZVariableItem::SetValue(const QString& Value)
{
    StoreField(*this, FValue, Value);
}

void TQZVariableItem::SetLang(const QString& Value)
{
    StoreField(*this, FLang, Value);
}

void TQZVariableItem::SetTranslate(bool Value)
{
    StoreField(*this, FTranslate, Value);
}

void TQZVariableItem::SetVarType(const QString& Value)
{
    StoreField(*this, FVarType, Value);
}

void TQZVariableItem::SetIsCDATA(bool Value)
{
    StoreField(*this, FIsCDATA, Value);
}

void TQZVariableItem::SetCategory(const QString& Value)
{
    StoreField(*this, FCategory, Value);
}

void TQZVariableItem::FillXmlNode(TQZXMLSource* ACurSource, TQZVariableOwner AOwner)
{
    static const std::vector<quint32> kParents = {xe::Variables, xe::TaskVariables};
    // Picks the item's own source when it has one, else the source the collection is writing.
    TQZXMLSource* source = XMLSource() ? XMLSource() : ACurSource;
    QZProcessXMLSource(ACurSource, source, kParents);
    const quint32 element = AOwner == qzvoTask ? xe::TaskVariable : xe::Variable;
    const TQZAttributeArray attributes = {
        MakeAttribute(xa::Id, FName),
        MakeAttribute(xa::Type, FVarType),
        MakeTrueAttribute(xa::Translate, FTranslate),
        MakeAttribute(xa::Lang, FLang),
        MakeAttribute(xa::Category, FCategory),
    };
    TQZXmlExporter* writer = source->XMLWriter();
    // A value flagged as CDATA, or one that NeedsCDATA rejects as plain text, is written as one
    // CDATA section escaped by EscapeCDATA. Any other value goes out as element text between an
    // opening and a closing tag.
    if (FIsCDATA || NeedsCDATA(FValue)) {
        writer->AddHtmlTagCDATA(element, attributes, EscapeCDATA(FValue));
        return;
    }
    writer->AddHtmlTag(element, attributes);
    // Written even when empty, so that an empty value keeps its end tag.
    writer->WriteText(FValue);
    writer->CloseHtmlTag(element);
}

void TQZVariableCollection::Assign(const delphi::TPersistent& Source)
{
    TQZCustomCollection::Assign(Source);
    // The owner kind is copied only from another variable collection; it decides which list and
    // item element names FillXmlNode writes.
    if (const auto* source = dynamic_cast<const TQZVariableCollection*>(&Source))
        FVariableOwner = source->FVariableOwner;
}

QString TQZVariableCollection::ValueOf(const QString& AName) const
{
    const TQZVariableItem* item = FindItem(AName);
    return item ? item->Value() : QString();
}

void TQZVariableCollection::FillXmlNode(TQZXMLSource* ACurSource)
{
    WriteList(ACurSource, {xe::Config, xe::ExportTask},
              FVariableOwner == qzvoTask ? xe::TaskVariables : xe::Variables,
              [this](TQZVariableItem& AItem, TQZXMLSource* ASource) {
                  // Each item writes the element that matches this collection's owner, so
                  // export-task lists hold only task-variable elements.
                  AItem.FillXmlNode(ASource, FVariableOwner);
              });
}
