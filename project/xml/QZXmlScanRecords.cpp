/*
 * Implements an owning stack of scan change records, and helpers that build change and extract
 * records. The record overloads copy in both directions: PushRecord wraps a copy in a new object.
 * PopRecord and PeekRecord return copies, and a default record when the stack is empty.
 */
#include "project/xml/QZXmlScanRecords.h"

std::unique_ptr<TQZXmlScanChangeObject> TQZXmlScanChangeObjectStack::Pop()
{
    if (FItems.empty())
        return nullptr;
    std::unique_ptr<TQZXmlScanChangeObject> top = std::move(FItems.back());
    FItems.pop_back();
    return top;
}

void TQZXmlScanChangeObjectStack::PushRecord(const TQZXmlScanChangeRecord& ARecord)
{
    Push(std::make_unique<TQZXmlScanChangeObject>(ARecord));
}

TQZXmlScanChangeRecord TQZXmlScanChangeObjectStack::PopRecord()
{
    const std::unique_ptr<TQZXmlScanChangeObject> top = Pop();
    // The popped object is destroyed on return; only the copied record survives.
    return top ? top->Data : TQZXmlScanChangeRecord();
}

TQZXmlScanChangeRecord TQZXmlScanChangeObjectStack::PeekRecord() const
{
    const TQZXmlScanChangeObject* top = Peek();
    return top ? top->Data : TQZXmlScanChangeRecord();
}

TQZXmlScanChangeRecord MakeXmlScanChange(int ATagID, int AAttributeID, const QString& AValue,
                                         const QString& AOldValue, bool ACheckOldValue, bool ARemoveEmpty,
                                         bool AAddMissing)
{
    // AppendToValue and PrevTagID keep their defaults, false and 0, so the change applies under
    // any parent; set them on the result when needed.
    TQZXmlScanChangeRecord record;
    record.TagID = ATagID;
    record.AttributeID = AAttributeID;
    record.Value = AValue;
    record.OldValue = AOldValue;
    record.CheckOldValue = ACheckOldValue;
    record.RemoveEmptyAttr = ARemoveEmpty;
    record.AddNonExistingAttr = AAddMissing;
    return record;
}

TQZXmlScanExtractRecord MakeXmlScanExtract(int ATagID, int AAttributeID)
{
    return {ATagID, AAttributeID};
}
