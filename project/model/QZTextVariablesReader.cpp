/*
 * Reads variable lists piece by piece from a project or export-task XML stream. HandleTag acts on
 * list and item tags, while HandleText and HandleCData fill the variable opened last. A list start
 * empties the collection, and while the list is open, names are matched through a hash of
 * case-folded names. On a re-read of a collection with local changes, the list and its items are
 * skipped. SetVariables must come first; until then every handler returns false.
 */
#include "project/model/QZTextVariablesReader.h"

#include "core/QZStrUtils.h"
#include "core/delphi/Format.h"
#include "project/model/QZCollectionUpdate.h"
#include "project/styles/QZXmlAttrConverters.h"
#include "project/xml/QZCustomXMLReader.h"
#include "project/xml/QZXmlExceptions.h"
#include "project/xml/QZXmlVocabulary.h"
#include "project/xml/XmlTokenizer.h"

namespace {

// Line breaks go before the entities are decoded, so encoded ones stay in the value.
QString elementText(const xml::Tokenizer& AParser)
{
    const QString stripped = StripLineBreaks(QString::fromUtf8(AParser.content()));
    return QString::fromUtf8(xml::decodeEntities(stripped.toUtf8()));
}

} // namespace

void TQZVariableElementReader::SetVariables(TQZVariableCollection* Value)
{
    FVariables = Value;
    FCurrent = nullptr;
    FListOpen = false;
    FListed.clear();
}

bool TQZVariableElementReader::KeepsLocalState() const
{
    // Only a re-read checks Changed, so in any other load mode the file's variables always replace
    // the collection's.
    return FLoadMode == qzlmReread && FVariables->Changed();
}

bool TQZVariableElementReader::HandleTag(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser)
{
    const quint32 listElement = FOwner == qzvoTask ? xe::TaskVariables : xe::Variables;
    const quint32 itemElement = FOwner == qzvoTask ? xe::TaskVariable : xe::Variable;
    const quint32 id = AParser.elementID();
    // Other elements, and any tag before a collection is set, are left to other readers.
    if ((id != listElement && id != itemElement) || !FVariables)
        return false;
    const xml::PieceKind kind = AParser.kind();
    if (id == listElement) {
        // Emptying the list inside one of its variables would free the variable being read.
        if (FCurrent && kind != xml::PieceKind::EndTag)
            throw EQZXmlReaderException(
                delphi::Format(QStringLiteral("unexpected tag %s"), {QString::fromUtf8(AParser.name())}));
        FListed.clear();
        // Only a start tag opens the hash path. Any other non-end tag still empties the collection
        // but leaves FListOpen false, as does a skipped list.
        const bool started = kind != xml::PieceKind::EndTag && StartList(AReader);
        FListOpen = started && kind == xml::PieceKind::StartTag;
        return true;
    }
    if (kind == xml::PieceKind::StartTag)
        StartVariable(AReader, AParser);
    else if (kind == xml::PieceKind::EndTag)
        FCurrent = nullptr;
    return true;
}

bool TQZVariableElementReader::StartList(TQZCustomXMLReader& AReader)
{
    if (KeepsLocalState())
        return false;
    TQZCollectionUpdate update(*FVariables);
    FVariables->Clear();
    FVariables->SetXMLSource(AReader.XMLSource());
    if (FOwner == qzvoTask)
        FVariables->SetVariableOwner(qzvoTask);
    return true;
}

void TQZVariableElementReader::StartVariable(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser)
{
    FCurrent = nullptr;
    // FCurrent stays null here, so the skipped variable's text and CDATA are ignored as well.
    if (KeepsLocalState())
        return;
    TQZCollectionUpdate update(*FVariables);
    TQZVariableItem* item = FindOrAddVariable(AReader.RetrieveAttributeValue(AParser, xa::Id, QString()));
    item->SetLang(AReader.RetrieveAttributeValue(AParser, xa::Lang, QString()));
    item->SetCategory(AReader.RetrieveAttributeValue(AParser, xa::Category, QString()));
    item->SetVarType(AReader.RetrieveAttributeValue(AParser, xa::Type, QString()));
    // Only "true", in any letter case, gives true; a missing attribute gives false, not the item's
    // default.
    item->SetTranslate(AReader.RetrieveAttributeValue(AParser, xa::Translate, QString())
                           .compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0);
    item->SetXMLSource(AReader.XMLSource());
    FCurrent = item;
    // Resets the count so that this variable's first CDATA section replaces its value instead of
    // appending to it.
    FCDataPieces = 0;
}

// A long list would otherwise compare each new name with all before it.
TQZVariableItem* TQZVariableElementReader::FindOrAddVariable(const QString& AName)
{
    // Without an open list, the collection may already hold variables that the hash does not know,
    // so its own Add is used.
    if (!FListOpen)
        return FVariables->Add(AName);
    // Taking a reference inserts a null entry for a new name, which the next line fills; "Title"
    // and "TITLE" fold alike and give the same item.
    TQZVariableItem*& listed = FListed[AName.toCaseFolded()];
    if (!listed)
        listed = FVariables->AppendNew(AName);
    return listed;
}

bool TQZVariableElementReader::HandleText(xml::Tokenizer& AParser)
{
    if (!FCurrent)
        return false;
    // A variable flagged as CDATA, by an earlier section or already in the collection, keeps its
    // value against plain text pieces.
    if (!FCurrent->IsCDATA()) {
        TQZCollectionUpdate update(*FVariables);
        FCurrent->SetValue(elementText(AParser));
    }
    return true;
}

bool TQZVariableElementReader::HandleCData(xml::Tokenizer& AParser)
{
    if (!FCurrent)
        return false;
    TQZCollectionUpdate update(*FVariables);
    const QString text = UnescapeCDATA(AParser.text());
    // A value split over several sections (as other writers split "]]>") is read whole.
    FCurrent->SetValue(FCDataPieces == 0 ? text : FCurrent->Value() + text);
    FCurrent->SetIsCDATA(true);
    ++FCDataPieces;
    return true;
}
