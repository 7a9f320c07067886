#pragma once

#include "project/model/QZBuildEvents.h"
#include "project/model/QZTopicRefTypes.h"

class TQZCustomXMLReader;
namespace xml {
class Tokenizer;
}

// Reads "build-events" and "build-event" (or their export-task forms) into a
// build-event collection. A list starts afresh from the file, except on a
// re-read when the user changed the collection: then the file's list is passed over.
class TQZBuildEventElementReader
{
public:
    TQZBuildEventElementReader(TQZBuildEventOwner AOwner, TQZXmlProjectLoadMode ALoadMode)
        : FOwner(AOwner), FLoadMode(ALoadMode)
    {}

    // The collection read into: the project's, or that of the export action being read.
    void SetBuildEvents(TQZBuildEventCollection* Value) { FBuildEvents = Value; }
    TQZBuildEventCollection* BuildEvents() const { return FBuildEvents; }

    // False when the element is not one of these.
    bool HandleTag(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser);

private:
    bool KeepsLocalState() const;
    void StartList(TQZCustomXMLReader& AReader);
    void ReadEvent(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser);

    TQZBuildEventOwner FOwner;
    TQZXmlProjectLoadMode FLoadMode;
    TQZBuildEventCollection* FBuildEvents = nullptr;
};
