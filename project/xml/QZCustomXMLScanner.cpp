/*
 * Applies change records while the reader copies the document: attribute records edit element
 * pieces, and text records append to the text of a matching element through a stack of pending
 * text changes. A record naming a parent tag makes the scanner also track open elements, so
 * records should be added before parsing. ApplyXmlScanChanges runs one scan into memory.
 */
#include "project/xml/QZCustomXMLScanner.h"

#include "core/delphi/MemoryStream.h"

// One record with a nonzero PrevTagID turns on parent matching for every later read, and nothing
// here turns it off.
void TQZCustomXMLScanner::AddItem(const TQZXmlScanChangeRecord& ARecord)
{
    FChanges.push_back(ARecord);
    if (ARecord.PrevTagID != 0)
        FPrevTagMode = true;
}

void TQZCustomXMLScanner::AddSetValueItem(int ATagID, int AAttributeID, const QString& AValue)
{
    AddItem(MakeXmlScanChange(ATagID, AAttributeID, AValue, QString(), false, false, false));
}

void TQZCustomXMLScanner::AddSetValueItemByPrevTag(int APrevTagID, int ATagID, int AAttributeID,
                                                   const QString& AValue)
{
    TQZXmlScanChangeRecord record =
        MakeXmlScanChange(ATagID, AAttributeID, AValue, QString(), false, false, false);
    record.PrevTagID = APrevTagID;
    AddItem(record);
}

void TQZCustomXMLScanner::AddChangeItem(int ATagID, int AAttributeID, const QString& AValue,
                                        const QString& AOldValue)
{
    AddItem(MakeXmlScanChange(ATagID, AAttributeID, AValue, AOldValue, true, false, false));
}

void TQZCustomXMLScanner::AddChangeItem(int ATagID, int AAttributeID, const QString& AValue,
                                        const QString& AOldValue, bool ACheckOldValue, bool ARemoveEmpty,
                                        bool AAddMissing)
{
    AddItem(MakeXmlScanChange(ATagID, AAttributeID, AValue, AOldValue, ACheckOldValue, ARemoveEmpty,
                              AAddMissing));
}

void TQZCustomXMLScanner::BeginParse()
{
    TQZCustomXMLReader::BeginParse();
    if (ScannerWriter())
        ScannerWriter()->setEscapeApostrophe(true);
    // Each read starts unchanged with an empty element stack, so Changed() covers this read only.
    FChanged = false;
    FElements.Clear();
}

bool TQZCustomXMLScanner::Applies(const TQZXmlScanChangeRecord& AChange, quint32 AElementID,
                                  quint32 AParentID) const
{
    // A negative tag never matches any element.
    if (AChange.TagID < 0 || quint32(AChange.TagID) != AElementID)
        return false;
    // Inside parent mode, a record without PrevTagID still matches under any parent.
    return !FPrevTagMode || AChange.PrevTagID == 0 || quint32(AChange.PrevTagID) == AParentID;
}

void TQZCustomXMLScanner::HandleScannerPiece(xml::Tokenizer& AParser, bool& Handled)
{
    // Example for <a><b>…</b>: at <b> the stack is [a], so the parent is a; after the push it is
    // [a,b], and at </b> PeekPrevious(1) gives a again, so start and end see the same parent.
    const bool isEnd = AParser.kind() == xml::PieceKind::EndTag;
    // At a start the top is the parent; at an end it is the element itself.
    const quint32 parent = FPrevTagMode ? (isEnd ? FElements.PeekPrevious(1) : FElements.Peek()) : 0;
    if (AParser.kind() == xml::PieceKind::Text) {
        ApplyToText(AParser, Handled);
        return;
    }
    if (!AParser.isElement())
        return;
    ApplyToElement(AParser, parent);
    if (!FPrevTagMode)
        return;
    // Updating after the changes keeps the parent lookup above valid; other element pieces leave
    // the stack alone.
    if (AParser.kind() == xml::PieceKind::StartTag)
        FElements.Push(AParser.elementID());
    else if (isEnd)
        FElements.Pop();
}

void TQZCustomXMLScanner::ApplyToText(xml::Tokenizer& AParser, bool& Handled)
{
    // Only an appending record on the innermost open element acts: the original text goes out,
    // then the record's value, and Handled reports the piece as already written.
    const TQZXmlScanChangeObject* change = FTextChanges.Peek();
    if (!change || !change->Data.AppendToValue)
        return;
    ScannerWriter()->writePiece(AParser);
    ScannerWriter()->writeText(change->Data.Value);
    Handled = true;
    FChanged = true;
}

void TQZCustomXMLScanner::ApplyToElement(xml::Tokenizer& AParser, quint32 AParentID)
{
    const quint32 id = AParser.elementID();
    for (const TQZXmlScanChangeRecord& change : FChanges) {
        // Each text record pushed at the matching start tag pops here, keeping the stack in step;
        // attribute records are never applied at end tags.
        if (AParser.kind() == xml::PieceKind::EndTag) {
            if (change.AttributeID == 0 && Applies(change, id, AParentID))
                FTextChanges.Pop();
            continue;
        }
        if (!Applies(change, id, AParentID))
            continue;
        if (change.AttributeID == 0) {
            if (AParser.kind() == xml::PieceKind::StartTag)
                FTextChanges.PushRecord(change);
            continue;
        }
        ChangeAttribute(AParser, change);
    }
}

void TQZCustomXMLScanner::ChangeAttribute(xml::Tokenizer& AParser, const TQZXmlScanChangeRecord& AChange)
{
    const quint32 attribute = quint32(AChange.AttributeID);
    const QString current = RetrieveAttributeValue(AParser, attribute, QString());
    // A missing attribute reads as empty, so it passes the check only against an empty OldValue.
    if (AChange.CheckOldValue && current.compare(AChange.OldValue, Qt::CaseInsensitive) != 0)
        return;
    // Example: current "10" with "5" appended gives "105".
    const QString value = AChange.AppendToValue ? current + AChange.Value : AChange.Value;
    // An empty result removes the attribute only with RemoveEmptyAttr; otherwise nothing is
    // written and FChanged stays as it was.
    if (!value.isEmpty() && AChange.AddNonExistingAttr)
        SetAddAttributeValue(AParser, attribute, value);
    else if (!value.isEmpty())
        SetAttributeValue(AParser, attribute, value);
    else if (AChange.RemoveEmptyAttr)
        RemoveAttribute(AParser, attribute);
    else
        return;
    // Set even when the new value equals the old one.
    FChanged = true;
}

std::unique_ptr<delphi::TMemoryStream>
ApplyXmlScanChanges(delphi::TStream& AStream, const std::vector<TQZXmlScanChangeRecord>& AChanges)
{
    // Owned here and only lent to the scanner; it is dropped when no change applied, whatever the
    // parse returned.
    auto result = std::make_unique<delphi::TMemoryStream>();
    TQZCustomXMLScanner scanner;
    for (const TQZXmlScanChangeRecord& change : AChanges)
        scanner.AddItem(change);
    scanner.SetScannerResult(result.get());
    scanner.ParseStream(AStream);
    if (!scanner.Changed())
        return nullptr;
    result->SetPosition(0);
    return result;
}
