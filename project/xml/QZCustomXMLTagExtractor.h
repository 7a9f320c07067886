#pragma once

#include "core/delphi/StringList.h"
#include "project/xml/QZCustomXMLReader.h"
#include "project/xml/QZXmlScanRecords.h"

// Collects the texts of chosen elements and the values of chosen attributes
// as name=value lines, named by the element.
class TQZCustomXMLTagExtractor : public TQZCustomXMLReader
{
public:
    void AddExtractItem(int ATagID, int AAttributeID);
    void AddExtractItem(const TQZXmlScanExtractRecord& ARecord);
    const delphi::TStringList& ResultValues() const { return FResultValues; }

protected:
    void HandleTag(xml::Tokenizer& AParser) override;
    void HandleText(xml::Tokenizer& AParser) override;

private:
    std::vector<TQZXmlScanExtractRecord> FExtracts;
    delphi::TStringList FResultValues;
    QString FPendingName;
};

// The value of the first result line for the record's element: its text or the attribute's value.
QString ExtractTagValue(delphi::TStream& AStream, const TQZXmlScanExtractRecord& ARecord);
