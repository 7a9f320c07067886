#pragma once

#include "controls/trees/TVirtualNode.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/Stream.h"

#include <QString>

// The record every node of a node-data tree carries.
struct TQZNodeData
{
    qint64 ID = 0;
    delphi::TDateTime LastEdited = 0;
    // Kept by callers; not streamed, like everything below Status.
    delphi::TDateTime Created = 0;
    // The caption in column 0.
    QString Text;
    // 1 marks a topic entry, whose DataString is a topic ID, optionally followed by "#" and an anchor.
    int DataType = 0;
    QString DataString;
    int Image = 0;
    QString BuildTag;
    int Status = 0;
    int Database = 0;
    int ExtData = 0;
    void* Ptr = nullptr;
    // The matching node in the other tree of a pair.
    TVirtualNode* CrossNode = nullptr;
};

// The record's part of a node in a tree stream, little-endian without padding: ID (int64,
// 0 unless SaveID), LastEdited (double, 0.0 unless SaveLastEdited), then Text, DataType,
// DataString, Image, BuildTag and Status, each string as its byte length (int32) and its
// UTF-16LE characters.
void WriteNodeRecord(delphi::TStream& Stream, const TQZNodeData& Data, bool SaveID, bool SaveLastEdited);
// Raises the stream error for a string length below 0 or beyond the rest of the stream; an
// odd byte length reads its bytes and keeps the whole characters.
void ReadNodeRecord(delphi::TStream& Stream, TQZNodeData& Data);
