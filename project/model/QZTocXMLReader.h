#pragma once

#include "project/model/QZCaptionReader.h"
#include "project/model/QZTopicRef.h"
#include "project/model/QZTopicRefTypes.h"
#include "project/xml/QZCustomXMLReader.h"

#include <QSet>
#include <vector>

class IQZProjectHost;

// The table-of-contents elements of the project XML (map, topicref, navref,
// caption, topic). The project reader hands these elements to it; on its own
// it serves TQZTocXMLReader. Node captions go through the reader's captions.
class TQZTocReadHandler
{
public:
    TQZTocReadHandler(TQZCustomXMLReader& AReader, TQZCaptionReader& ACaptions)
        : FReader(AReader), FCaptions(ACaptions)
    {}

    IQZProjectHost* Project() const { return FProject; }
    void SetProject(IQZProjectHost* Value) { FProject = Value; }
    TQZXmlProjectLoadMode LoadMode() const { return FLoadMode; }
    void SetLoadMode(TQZXmlProjectLoadMode Value) { FLoadMode = Value; }
    TQZTopicRef* BaseTopicRef() const { return FBaseTopicRef; }
    void SetBaseTopicRef(TQZTopicRef* Value) { FBaseTopicRef = Value; }
    TQZTopicRef* CurrentNode() const { return FCurrentNode; }

    // Clears the state of an earlier read; the base node becomes current.
    void BeginRead();
    // Records the main table of contents' ID set after a first read.
    void EndRead();
    // False when the element is none of the table of contents.
    bool HandleTag(xml::Tokenizer& AParser);
    void HandleText(xml::Tokenizer& AParser);
    void HandleCData(xml::Tokenizer& AParser);

private:
    void HandleMap(xml::Tokenizer& AParser);
    void HandleEntry(xml::Tokenizer& AParser);
    void StartEntry(xml::Tokenizer& AParser);
    void EndEntry(xml::Tokenizer& AParser);
    qint64 ReadEntryID(xml::Tokenizer& AParser, bool& AConflict);
    void ReadEntry(xml::Tokenizer& AParser, TQZTopicRef& ANode) const;
    void ReadNavRef(xml::Tokenizer& AParser, TQZTopicRef& ANode) const;
    void ReadTopicRef(xml::Tokenizer& AParser, TQZTopicRef& ANode) const;
    void StoreTopicContent(const QString& AText);

    TQZCustomXMLReader& FReader;
    TQZCaptionReader& FCaptions;
    IQZProjectHost* FProject = nullptr;
    TQZXmlProjectLoadMode FLoadMode = qzlmDefault;
    TQZTopicRef* FBaseTopicRef = nullptr;
    TQZTopicRef* FCurrentNode = nullptr;
    TQZTopicRefStack FNodeStack;
    bool FInsideTopic = false;
    bool FTOCIsMainTOC = true;
    bool FTOCErrorReported = false;
    QSet<qint64> FIDCache;
};

// Reads a table-of-contents file into a project's tables of contents, or a
// table-of-contents fragment into one node.
class TQZTocXMLReader : public TQZCustomXMLReader
{
public:
    TQZTocXMLReader() : FHandler(*this, FCaptions) {}

    TQZTocReadHandler& Handler() { return FHandler; }

protected:
    void HandleTag(xml::Tokenizer& AParser) override;
    void HandleText(xml::Tokenizer& AParser) override;
    void HandleCData(xml::Tokenizer& AParser) override;
    void PrepareParseLevel() override;
    void BeginParse() override;
    void EndParse() override;

private:
    TQZCaptionReader FCaptions;
    TQZTocReadHandler FHandler;
};
