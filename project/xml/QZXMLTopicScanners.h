#pragma once

#include "core/delphi/StringList.h"
#include "project/xml/QZCustomXMLReader.h"

// The ids of anchors, pictures, toggles and videos of a topic.
class TQZXMLAnchorScanner : public TQZCustomXMLReader
{
public:
    TQZXMLAnchorScanner();
    delphi::TStringList& ResultList() { return FResultList; }

protected:
    void HandleTag(xml::Tokenizer& AParser) override;

private:
    delphi::TStringList FResultList;
};

// The picture files a topic uses.
class TQZXMLImageScanner : public TQZCustomXMLReader
{
public:
    TQZXMLImageScanner();
    delphi::TStringList& ResultList() { return FResultList; }

protected:
    void HandleTag(xml::Tokenizer& AParser) override;

private:
    delphi::TStringList FResultList;
};

// One anchor name per line.
QString ScanTopicAnchors(delphi::TStream& AStream);
// One file name per line.
QString ScanTopicImages(delphi::TStream& AStream);
QString GetTopicTitle(delphi::TStream& AStream);
