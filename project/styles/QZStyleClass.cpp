/*
 * Implements a style class item of the project style sheet. Every setter compares the new value
 * with the stored one, then stores it and marks the XML source modified, so a call that changes
 * nothing leaves no change mark. Value, IsTableStyle, IsImageStyle and adding a style set first
 * assert that the class is not read-only. The item owns its style set collection and hands its XML
 * source down to it. It creates its style template lazily and passes its read-only flag on to that
 * template. FillXmlNode writes the item as a styleclass, tablestyleclass or imagestyleclass
 * element with its style sets nested inside.
 */
#include "project/styles/QZStyleClass.h"

#include "core/delphi/Exceptions.h"
#include "project/styles/QZRVStyleTemplate.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

namespace {

// The unit name that QZAssert reports.
const QString kUnit = QStringLiteral("QZStyles");

} // namespace

// The style set collection is created here, so the accessors can dereference FStyleSets without a
// null check.
TQZStyleClassItem::TQZStyleClassItem() : FStyleSets(std::make_unique<TQZStyleSetCollection>()) {}

TQZStyleClassItem::~TQZStyleClassItem() = default;

void TQZStyleClassItem::Assign(const delphi::TPersistent& Source)
{
    const auto* source = dynamic_cast<const TQZStyleClassItem*>(&Source);
    // A source that is not a style class is ignored without an error.
    if (!source)
        return;
    // Copies through the setters, so each field that differs is marked modified. SetValue,
    // SetIsTableStyle and SetIsImageStyle assert that the class is not read-only, so assigning
    // into a read-only class fails. FReadOnly and the style template are not copied.
    SetName(source->FName);
    SetParentClass(source->FParentClass);
    SetNextClass(source->FNextClass);
    SetValue(source->FValue);
    SetShortCut(source->FShortCut);
    SetOverloaded(source->FOverloaded);
    SetIsTableStyle(source->FIsTableStyle);
    SetIsImageStyle(source->FIsImageStyle);
    SetImportOptions(source->FImportOptions);
    SetRepositoryMode(source->FRepositoryMode);
    FStyleSets->Assign(*source->FStyleSets);
    // Any copied set that has no source gets this item's source.
    FStyleSets->SetMissingXMLSources(XMLSource());
    // Marks the item modified even when every copied field was equal.
    MarkSourceModified();
}

void TQZStyleClassItem::SetXMLSource(TQZXMLSource* Value)
{
    TQZCustomCollectionItem::SetXMLSource(Value);
    // The style sets write to the same source as their class.
    FStyleSets->SetXMLSource(Value);
}

void TQZStyleClassItem::SetMissingXMLSources(TQZXMLSource* Source)
{
    TQZCustomCollectionItem::SetMissingXMLSources(Source);
    // Passes this item's resulting source, not the Source argument.
    FStyleSets->SetMissingXMLSources(XMLSource());
}

void TQZStyleClassItem::CheckReadOnly() const
{
    QZAssert(!FReadOnly, kUnit, QStringLiteral("The Style \"%1\" is marked as ReadOnly.").arg(FName));
}

void TQZStyleClassItem::SetName(const QString& Value)
{
    if (FName == Value)
        return;
    FName = Value;
    MarkSourceModified();
}

void TQZStyleClassItem::SetValue(const QString& Value)
{
    // The read-only check runs before the equality test, so even setting the same value on a
    // read-only class fails the assertion.
    CheckReadOnly();
    if (FValue == Value)
        return;
    FValue = Value;
    MarkSourceModified();
}

void TQZStyleClassItem::SetParentClass(const QString& Value)
{
    if (FParentClass == Value)
        return;
    FParentClass = Value;
    MarkSourceModified();
}

void TQZStyleClassItem::SetNextClass(const QString& Value)
{
    if (FNextClass == Value)
        return;
    FNextClass = Value;
    MarkSourceModified();
}

void TQZStyleClassItem::SetShortCut(qint32 Value)
{
    if (FShortCut == Value)
        return;
    FShortCut = Value;
    MarkSourceModified();
}

void TQZStyleClassItem::SetOverloaded(bool Value)
{
    if (FOverloaded == Value)
        return;
    FOverloaded = Value;
    MarkSourceModified();
}

void TQZStyleClassItem::SetIsTableStyle(bool Value)
{
    CheckReadOnly();
    if (FIsTableStyle == Value)
        return;
    FIsTableStyle = Value;
    MarkSourceModified();
}

void TQZStyleClassItem::SetIsImageStyle(bool Value)
{
    CheckReadOnly();
    if (FIsImageStyle == Value)
        return;
    FIsImageStyle = Value;
    MarkSourceModified();
}

void TQZStyleClassItem::SetRepositoryMode(TQZRepositoryStyleClassItemMode Value)
{
    if (FRepositoryMode == Value)
        return;
    FRepositoryMode = Value;
    MarkSourceModified();
}

void TQZStyleClassItem::SetImportOptions(TQZStyleImportOptions Value)
{
    if (FImportOptions == Value)
        return;
    FImportOptions = Value;
    MarkSourceModified();
}

void TQZStyleClassItem::SetReadOnly(bool Value)
{
    // Does not mark the class modified. A template is updated only if it already exists;
    // GetStyleTemplate copies the flag when it creates one.
    FReadOnly = Value;
    if (FStyleTemplate)
        FStyleTemplate->SetReadOnly(Value);
}

TQZStyleSetItem* TQZStyleClassItem::AddStyleSet(const QString& AMediaType, const QString& AStyle,
                                                TQZStyleSetCSSType AType)
{
    CheckReadOnly();
    TQZStyleSetItem* item = FStyleSets->Add(AMediaType, AType);
    item->SetStyle(AStyle);
    return item;
}

TQZStyleSetItem* TQZStyleClassItem::FindStyleSet(const QString& AMediaType, TQZStyleSetCSSType AType,
                                                 bool AAutoCreate)
{
    if (TQZStyleSetItem* item = FStyleSets->FindItem(AMediaType, AType))
        return item;
    // With AAutoCreate, the set is added with empty text through AddStyleSet, which runs the
    // read-only check.
    return AAutoCreate ? AddStyleSet(AMediaType, QString(), AType) : nullptr;
}

int TQZStyleClassItem::FindStyleSetItemIndex(const QString& AMediaType, TQZStyleSetCSSType AType) const
{
    return FStyleSets->FindItemIndex(AMediaType, AType);
}

void TQZStyleClassItem::RemoveStyleSet(const QString& AMediaType, TQZStyleSetCSSType AType)
{
    // Unlike AddStyleSet, this does not check the read-only flag.
    FStyleSets->RemoveItem(AMediaType, AType);
}

TQZRVStyleTemplate* TQZStyleClassItem::GetStyleTemplate()
{
    if (!FStyleTemplate) {
        // Made once, with the current name and read-only flag; later calls return the same object.
        FStyleTemplate = std::make_unique<TQZRVStyleTemplate>(FName);
        FStyleTemplate->SetReadOnly(FReadOnly);
    }
    return FStyleTemplate.get();
}

void TQZStyleClassItem::FillXmlNode(TQZXMLSource* ACurrentXMLSource)
{
    TQZXMLSource* source = XMLSource();
    QZProcessXMLSource(ACurrentXMLSource, source, xe::Styleclasses);
    TQZXmlExporter& writer = *source->XMLWriter();
    const QString mode = RepositoryModeToStr(FRepositoryMode);
    // When both flags are set, the table element wins. Table and image elements carry neither
    // nextclass nor shortcut.
    if (FIsTableStyle || FIsImageStyle) {
        const quint32 element = FIsTableStyle ? xe::Tablestyleclass : xe::Imagestyleclass;
        writer.AddHtmlTagOpen(element,
                              {MakeAttribute(xa::Name, FName), MakeAttribute(xa::Parentclass, FParentClass),
                               MakeAttribute(xa::Mode, mode)},
                              FValue);
        if (FIsTableStyle)
            FStyleSets->FillXmlNode2(source);
        else
            FStyleSets->FillXmlNode3(source);
        writer.CloseHtmlTag(element);
        return;
    }
    writer.AddHtmlTagOpen(xe::Styleclass,
                          {MakeAttribute(xa::Name, FName), MakeAttribute(xa::Parentclass, FParentClass),
                           MakeAttribute(xa::Nextclass, FNextClass),
                           MakeIntAttribute(xa::Shortcut, FShortCut), MakeAttribute(xa::Mode, mode)},
                          FValue);
    FStyleSets->FillXmlNode(source);
    writer.CloseHtmlTag(xe::Styleclass);
}

QString RepositoryModeToStr(TQZRepositoryStyleClassItemMode AMode)
{
    switch (AMode) {
    // qzscmNormal becomes empty text. StrToRepositoryMode reads empty text, and any text other
    // than "1" or "2", as normal, so every mode round-trips.
    case qzscmRepository:
        return QStringLiteral("1");
    case qzscmOverwritten:
        return QStringLiteral("2");
    case qzscmNormal:
        break;
    }
    return QString();
}

TQZRepositoryStyleClassItemMode StrToRepositoryMode(const QString& AText)
{
    if (AText == u"1")
        return qzscmRepository;
    if (AText == u"2")
        return qzscmOverwritten;
    return qzscmNormal;
}
