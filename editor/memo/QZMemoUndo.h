#pragma once

#include <QString>
#include <optional>
#include <vector>

// One step of the memo's undo or redo: replace RStart..REnd by NewText. A group marker
// (RStart -1) opens or closes the records of one operation of several steps.
struct TUndoOperation
{
    int RStart = -1;
    int REnd = -1;
    QString NewText;

    static TUndoOperation Marker() { return {}; }
    bool IsMarker() const { return RStart == -1; }
};

// A stack of undo records; the top is the last element.
class TUndoStack
{
public:
    bool Empty() const { return FRecords.empty(); }
    void Push(TUndoOperation Record) { FRecords.push_back(std::move(Record)); }
    std::optional<TUndoOperation> Pop();
    TUndoOperation* Top() { return FRecords.empty() ? nullptr : &FRecords.back(); }
    void Clear() { FRecords.clear(); }
    // Steps that popping can take; a group counts once.
    int Steps() const;

private:
    std::vector<TUndoOperation> FRecords;
};
