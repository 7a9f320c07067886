#pragma once

#include "project/model/QZNamespaceCollection.h"
#include "project/model/QZTopicRefTypes.h"

class TQZCustomXMLReader;
namespace xml {
class Tokenizer;
}

// Reads "namespaces" and "namespace" into the merged child projects. A re-read
// drops the children the file no longer names, unless the user changed the
// collection: then the file's list is passed over as a whole.
class TQZNamespaceElementReader
{
public:
    TQZNamespaceElementReader(TQZNamespaceCollection& ANamespaces, TQZXmlProjectLoadMode ALoadMode)
        : FNamespaces(ANamespaces), FLoadMode(ALoadMode)
    {}

    // False when the element is not one of these.
    bool HandleTag(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser);

private:
    bool KeepsLocalState() const;
    void StartList(TQZCustomXMLReader& AReader);
    void EndList();
    void ReadItem(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser);

    TQZNamespaceCollection& FNamespaces;
    TQZXmlProjectLoadMode FLoadMode;
};
