/*
 * Maps the style elements of the project XML onto the three class collections as a reader streams
 * them. A class element makes its class current and clears its sets. Each style-set inside makes a
 * set current, and HandleText stores its text. The matching end tags clear that state again. While
 * rereading with unsaved paragraph/text class changes, style elements are swallowed without
 * effect.
 */
#include "project/styles/QZStyleSheetXMLHandler.h"

#include "core/QZTrim.h"
#include "core/delphi/Exceptions.h"
#include "project/styles/QZXmlAttrConverters.h"
#include "project/xml/QZCustomXMLReader.h"
#include "project/xml/QZXmlVocabulary.h"

namespace {

// Named in assertion messages.
const QString kReaderUnit = QStringLiteral("QZXmlProjectReader");

bool IsClassElement(quint32 AID)
{
    return AID == xe::Styleclass || AID == xe::Tablestyleclass || AID == xe::Imagestyleclass;
}

} // namespace

TQZStyleSheetXMLHandler::TQZStyleSheetXMLHandler(TQZStyleClassCollection& AStyles,
                                                 TQZStyleClassCollection& ATableStyles,
                                                 TQZStyleClassCollection& AImageStyles)
    : FStyles(AStyles), FTableStyles(ATableStyles), FImageStyles(AImageStyles)
{}

void TQZStyleSheetXMLHandler::Reset()
{
    FCurrentClass = nullptr;
    FCurrentSet = nullptr;
}

bool TQZStyleSheetXMLHandler::HandleTag(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser)
{
    const quint32 id = AParser.elementID();
    const bool styleElement = id == xe::Styleclasses || id == xe::StyleSet || IsClassElement(id);
    // Other elements return false so the caller handles them.
    if (!styleElement)
        return false;
    // Skipped style elements still return true.
    if (Skipped())
        return true;
    const xml::PieceKind kind = AParser.kind();
    if (kind == xml::PieceKind::EndTag) {
        // The end of styleclasses changes nothing.
        if (id == xe::StyleSet)
            EndStyleSet();
        else if (IsClassElement(id))
            EndClass(AParser);
        return true;
    }
    if (id == xe::Styleclasses)
        StartStyleClasses(AReader.XMLSource());
    else if (id == xe::StyleSet)
        StartStyleSet(AReader, AParser);
    else if (id == xe::Styleclass)
        StartClass(AReader, AParser, FStyles);
    else if (kind == xml::PieceKind::StartTag)
        StartClass(AReader, AParser, id == xe::Tablestyleclass ? FTableStyles : FImageStyles);
    return true;
}

bool TQZStyleSheetXMLHandler::HandleText(const QString& AText)
{
    if (!FCurrentSet || Skipped())
        return false;
    // Control characters are trimmed, and the text replaces the set's style.
    FCurrentSet->SetStyle(TrimControls(AText));
    return true;
}

// The picture classes take the source as well, so that they can be written back.
void TQZStyleSheetXMLHandler::StartStyleClasses(TQZXMLSource* ASource)
{
    FStyles.SetXMLSource(ASource);
    FTableStyles.SetXMLSource(ASource);
    FImageStyles.SetXMLSource(ASource);
    if (OnStylesSource)
        OnStylesSource(ASource);
}

void TQZStyleSheetXMLHandler::StartClass(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser,
                                         TQZStyleClassCollection& ACollection)
{
    const QString name = AReader.RetrieveAttributeValue(AParser, xa::Name, QString());
    const bool existed = ACollection.FindItem(name) != nullptr;
    TQZStyleClassItem* item = ACollection.Add(name);
    // Picture classes set only their picture flag; other classes get the table flag true or false.
    if (&ACollection == &FImageStyles)
        item->SetIsImageStyle(true);
    else
        item->SetIsTableStyle(&ACollection == &FTableStyles);
    item->SetParentClass(AReader.RetrieveAttributeValue(AParser, xa::Parentclass, QString()));
    // Next class and shortcut exist only for paragraph/text classes. A missing shortcut attribute
    // keeps the current one.
    if (&ACollection == &FStyles) {
        item->SetNextClass(AReader.RetrieveAttributeValue(AParser, xa::Nextclass, QString()));
        item->SetShortCut(AReader.RetrieveAttributeInteger(AParser, xa::Shortcut, item->ShortCut()));
    }
    item->SetXMLSource(AReader.XMLSource());
    // A class defined again keeps only the sets of its latest element and is marked overloaded.
    item->StyleSetCollection().Clear();
    const TQZRepositoryStyleClassItemMode mode =
        StrToRepositoryMode(AReader.RetrieveAttributeValue(AParser, xa::Mode, QString()));
    // In a repository project the mode attribute is ignored.
    item->SetRepositoryMode(FIsRepository ? qzscmNormal : mode);
    item->Tag = 0;
    if (existed)
        item->SetOverloaded(true);
    // An empty-tag class has no content, so no class stays current.
    FCurrentClass = AParser.kind() == xml::PieceKind::EmptyTag ? nullptr : item;
    FCurrentSet = nullptr;
}

void TQZStyleSheetXMLHandler::EndClass(xml::Tokenizer& AParser)
{
    QZAssert(FCurrentClass != nullptr, kReaderUnit,
             QStringLiteral("too many close tags on %1").arg(QString::fromUtf8(AParser.name())));
    FCurrentClass = nullptr;
    FCurrentSet = nullptr;
}

void TQZStyleSheetXMLHandler::StartStyleSet(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser)
{
    QZAssert(FCurrentClass != nullptr, kReaderUnit, QStringLiteral("<style-set> without <styleclass>"));
    QString media = AReader.RetrieveAttributeValue(AParser, xa::Media, QString());
    // An empty value or "all" in any letter case is read as "screen".
    if (media.isEmpty() || media.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0)
        media = QStringLiteral("screen");
    TQZStyleSetCSSType type = StrToCSSType(AReader.RetrieveAttributeValue(AParser, xa::Type, QString()));
    // The class kind wins over the type attribute.
    if (FCurrentClass->IsTableStyle())
        type = cstTable;
    else if (FCurrentClass->IsImageStyle())
        type = cstImage;
    const bool existed = FCurrentClass->FindStyleSet(media, type, false) != nullptr;
    // Created with empty text; HandleText fills it before the end tag.
    FCurrentSet = FCurrentClass->AddStyleSet(media, QString(), type);
    FCurrentSet->SetXMLSource(AReader.XMLSource());
    if (existed)
        FCurrentSet->SetOverloaded(true);
}

// A set without a usable kind serves both the paragraph and the text part.
void TQZStyleSheetXMLHandler::EndStyleSet()
{
    TQZStyleSetItem* set = FCurrentSet;
    // Cleared first so that text after the end tag is not taken.
    FCurrentSet = nullptr;
    if (!set || set->CSSType() != cstUnknown)
        return;
    set->SetCSSType(cstPara);
    // Example: an untyped "print" set becomes the paragraph set, and a text set with the same text
    // and overloaded flag is added.
    TQZStyleSetItem* twin = FCurrentClass->AddStyleSet(set->MediaType(), set->Style(), cstText);
    twin->SetOverloaded(set->Overloaded());
}
