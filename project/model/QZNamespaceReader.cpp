/*
 * Claims the "namespaces" and "namespace" elements and passes every other element back to the
 * caller. The start of the list empties the collection on a load, or marks every item unprocessed
 * on a re-read. Each "namespace" tag adds or updates an item from its attributes. On a re-read,
 * the end of the list deletes the items the file no longer named.
 */
#include "project/model/QZNamespaceReader.h"

#include "project/model/QZCollectionUpdate.h"
#include "project/xml/QZCustomXMLReader.h"
#include "project/xml/QZXmlVocabulary.h"
#include "project/xml/XmlTokenizer.h"

bool TQZNamespaceElementReader::KeepsLocalState() const
{
    return FLoadMode == qzlmReread && FNamespaces.Changed();
}

bool TQZNamespaceElementReader::HandleTag(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser)
{
    const quint32 id = AParser.elementID();
    if (id != xe::Namespaces && id != xe::Namespace)
        return false;
    // Returning true consumes the elements without reading them, so the user's local edits stay.
    if (KeepsLocalState())
        return true;
    const xml::PieceKind kind = AParser.kind();
    if (id == xe::Namespace) {
        // Any tag kind except an end tag is read, so both start tags and empty-element tags add an
        // item.
        if (kind != xml::PieceKind::EndTag)
            ReadItem(AReader, AParser);
        return true;
    }
    // An empty-element "namespaces" tag runs both steps; on a re-read it deletes every existing
    // item.
    if (kind != xml::PieceKind::EndTag)
        StartList(AReader);
    if (kind != xml::PieceKind::StartTag)
        EndList();
    return true;
}

// A load takes the file's list, not one left over from an earlier project.
void TQZNamespaceElementReader::StartList(TQZCustomXMLReader& AReader)
{
    TQZCollectionUpdate update(FNamespaces);
    if (FLoadMode == qzlmReread)
        FNamespaces.MarkAsUnprocessed();
    else
        FNamespaces.Clear();
    FNamespaces.SetXMLSource(AReader.XMLSource());
}

void TQZNamespaceElementReader::EndList()
{
    if (FLoadMode != qzlmReread)
        return;
    TQZCollectionUpdate update(FNamespaces);
    FNamespaces.DeleteUnprocessed();
}

void TQZNamespaceElementReader::ReadItem(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser)
{
    TQZCollectionUpdate update(FNamespaces);
    // Attributes missing from the element are read as empty strings.
    TQZNamespaceItem* item = FNamespaces.Add(AReader.RetrieveAttributeValue(AParser, xa::Name, QString()));
    item->Tag = 0;
    item->SetHRef(AReader.RetrieveAttributeValue(AParser, xa::Href, QString()));
    item->SetBuild(AReader.RetrieveAttributeValue(AParser, xa::Build, QString()));
    item->SetXMLSource(AReader.XMLSource());
}
