#pragma once

#include "project/xml/QZCustomXMLReader.h"
#include "project/xml/QZXmlScanRecords.h"

namespace delphi {
class TMemoryStream;
}

// Copies a document while reading it and changes attribute values (or appends
// to element text) on the way, as its change list prescribes.
class TQZCustomXMLScanner : public TQZCustomXMLReader
{
public:
    void AddItem(const TQZXmlScanChangeRecord& ARecord);
    void AddSetValueItem(int ATagID, int AAttributeID, const QString& AValue);
    void AddSetValueItemByPrevTag(int APrevTagID, int ATagID, int AAttributeID, const QString& AValue);
    void AddChangeItem(int ATagID, int AAttributeID, const QString& AValue, const QString& AOldValue);
    void AddChangeItem(int ATagID, int AAttributeID, const QString& AValue, const QString& AOldValue,
                       bool ACheckOldValue, bool ARemoveEmpty, bool AAddMissing);
    // A change was applied in the last read.
    bool Changed() const { return FChanged; }

protected:
    void BeginParse() override;
    void HandleScannerPiece(xml::Tokenizer& AParser, bool& Handled) override;

private:
    bool Applies(const TQZXmlScanChangeRecord& AChange, quint32 AElementID, quint32 AParentID) const;
    void ApplyToText(xml::Tokenizer& AParser, bool& Handled);
    void ApplyToElement(xml::Tokenizer& AParser, quint32 AParentID);
    void ChangeAttribute(xml::Tokenizer& AParser, const TQZXmlScanChangeRecord& AChange);

    std::vector<TQZXmlScanChangeRecord> FChanges;
    bool FPrevTagMode = false;
    TTagStack FElements;
    TQZXmlScanChangeObjectStack FTextChanges;
    bool FChanged = false;
};

// Runs a scanner with these changes over the stream. When a change was
// applied, the copy comes back positioned at 0; otherwise nothing.
std::unique_ptr<delphi::TMemoryStream>
ApplyXmlScanChanges(delphi::TStream& AStream, const std::vector<TQZXmlScanChangeRecord>& AChanges);
