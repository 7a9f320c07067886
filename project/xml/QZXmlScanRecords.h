#pragma once

#include <QString>
#include <memory>
#include <vector>

// One change the scanner makes while it copies a document.
struct TQZXmlScanChangeRecord
{
    int TagID = 0;       // a negative number matches nothing
    int AttributeID = 0; // 0: the change concerns the element's text
    QString Value;
    QString OldValue;
    bool CheckOldValue = false;
    bool RemoveEmptyAttr = false;
    bool AddNonExistingAttr = false;
    bool AppendToValue = false;
    int PrevTagID = 0; // the parent the element must have; 0 = any
};

// One element text or attribute the tag extractor collects.
struct TQZXmlScanExtractRecord
{
    int TagID = 0;
    int AttributeID = 0; // 0: the element's text
};

class TQZXmlScanChangeObject
{
public:
    explicit TQZXmlScanChangeObject(const TQZXmlScanChangeRecord& AData) : Data(AData) {}
    TQZXmlScanChangeRecord Data;
};

// Owns the objects pushed on it.
class TQZXmlScanChangeObjectStack
{
public:
    void Push(std::unique_ptr<TQZXmlScanChangeObject> AObject) { FItems.push_back(std::move(AObject)); }
    std::unique_ptr<TQZXmlScanChangeObject> Pop();
    TQZXmlScanChangeObject* Peek() const { return FItems.empty() ? nullptr : FItems.back().get(); }
    void PushRecord(const TQZXmlScanChangeRecord& ARecord);
    // A zeroed record when empty.
    TQZXmlScanChangeRecord PopRecord();
    TQZXmlScanChangeRecord PeekRecord() const;
    int Count() const { return int(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TQZXmlScanChangeObject>> FItems;
};

TQZXmlScanChangeRecord MakeXmlScanChange(int ATagID, int AAttributeID, const QString& AValue,
                                         const QString& AOldValue, bool ACheckOldValue, bool ARemoveEmpty,
                                         bool AAddMissing);
TQZXmlScanExtractRecord MakeXmlScanExtract(int ATagID, int AAttributeID);
