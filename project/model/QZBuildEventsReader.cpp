/*
 * Turns the build-event elements of the project XML into items of the collection given by
 * SetBuildEvents. A list start tag clears the collection and each item tag adds one item from its
 * attributes, both inside a collection update so reading is not taken for a user change.
 */
#include "project/model/QZBuildEventsReader.h"

#include "project/model/QZCollectionUpdate.h"
#include "project/xml/QZCustomXMLReader.h"
#include "project/xml/QZXmlVocabulary.h"
#include "project/xml/XmlTokenizer.h"

bool TQZBuildEventElementReader::KeepsLocalState() const
{
    // True only on a re-read after the user changed the collection; the file's elements are then
    // consumed but not applied.
    return FLoadMode == qzlmReread && FBuildEvents->Changed();
}

bool TQZBuildEventElementReader::HandleTag(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser)
{
    const quint32 listElement = FOwner == qzeoTask ? xe::TaskBuildEvents : xe::BuildEvents;
    const quint32 itemElement = FOwner == qzeoTask ? xe::TaskBuildEvent : xe::BuildEvent;
    const quint32 id = AParser.elementID();
    // Without a collection nothing is claimed, so the tag is left to other readers.
    if ((id != listElement && id != itemElement) || !FBuildEvents)
        return false;
    // End tags are claimed and do nothing; all data comes from start-tag attributes.
    if (AParser.kind() == xml::PieceKind::EndTag || KeepsLocalState())
        return true;
    if (id == listElement)
        StartList(AReader);
    else
        ReadEvent(AReader, AParser);
    return true;
}

void TQZBuildEventElementReader::StartList(TQZCustomXMLReader& AReader)
{
    TQZCollectionUpdate update(*FBuildEvents);
    FBuildEvents->Clear();
    FBuildEvents->SetXMLSource(AReader.XMLSource());
    // The owner is only ever raised to task here; a config reader leaves it as it is.
    if (FOwner == qzeoTask)
        FBuildEvents->SetBuildEventOwner(qzeoTask);
}

void TQZBuildEventElementReader::ReadEvent(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser)
{
    TQZCollectionUpdate update(*FBuildEvents);
    TQZBuildEventItem* item = FBuildEvents->Add(AReader.RetrieveAttributeValue(AParser, xa::Id, QString()));
    const QString kind = AReader.RetrieveAttributeValue(AParser, xa::EventKind, QString());
    // "BEFORE" in any case is before; anything else, a missing attribute included, is after.
    item->SetEventKind(kind.compare(QStringLiteral("before"), Qt::CaseInsensitive) == 0 ? qzekBuildBefore
                                                                                        : qzekBuildAfter);
    item->SetCommand(AReader.RetrieveAttributeValue(AParser, xa::Command, QString()));
    item->SetHomeDirectory(AReader.RetrieveAttributeValue(AParser, xa::HomeDirectory, QString()));
    item->SetParameters(AReader.RetrieveAttributeValue(AParser, xa::Params, QString()));
    // Each item remembers the file it came from, so it is written back there.
    item->SetXMLSource(AReader.XMLSource());
}
