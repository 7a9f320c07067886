#pragma once

#include "project/model/QZPropertyItem.h"
#include "project/model/QZTopicRefTypes.h"

#include <QString>

class TQZCustomXMLReader;
namespace xml {
class Tokenizer;
}

// Reads "config-group" and "config-value" elements (or their export-task
// forms) into a property tree. The project reader hands it every tag, text
// and CDATA piece; on a re-read, items changed in memory keep their values.
class TQZPropertyElementReader
{
public:
    explicit TQZPropertyElementReader(TQZPropertyOwner AOwner = qzpoConfig) : FOwner(AOwner) {}

    // Starts a read into the tree below ARoot; a re-read first marks the tree unprocessed.
    void Begin(TQZPropertyItem* ARoot, TQZXmlProjectLoadMode ALoadMode);
    // A re-read frees what the file no longer holds and was not changed in memory.
    void End();

    // Each returns false when the piece is not one of its elements or texts.
    bool HandleTag(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser);
    bool HandleText(const QString& AText);
    bool HandleCData(const QString& AText);
    // Whether HandleText would take a text now; lets the caller skip decoding texts nobody reads.
    bool ReadsText() const { return FCurrentValue && FSkipCount == 0; }

    TQZPropertyItem* CurrentGroup() const { return FCurrentGroup; }
    void SetCurrentGroup(TQZPropertyItem* Value) { FCurrentGroup = Value; }
    int SkipCount() const { return FSkipCount; }

private:
    bool Rereading() const { return FLoadMode == qzlmReread; }
    void StartGroup(TQZCustomXMLReader& AReader, const QString& AName);
    void EndGroup();
    void StartValue(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser);
    void EndValue();
    void LeaveSkipped();
    void Bind(TQZPropertyItem* AItem, TQZCustomXMLReader& AReader, bool AExisted);

    TQZPropertyOwner FOwner;
    TQZXmlProjectLoadMode FLoadMode = qzlmDefault;
    TQZPropertyItem* FRoot = nullptr;
    TQZPropertyItem* FCurrentGroup = nullptr;
    TQZPropertyItem* FCurrentValue = nullptr;
    int FSkipCount = 0;
    int FCDataPieces = 0;
};
