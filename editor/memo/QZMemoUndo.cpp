/*
 * Pops records from the top and counts undo steps, where a marker pair with its records counts as
 * one.
 */
#include "editor/memo/QZMemoUndo.h"

std::optional<TUndoOperation> TUndoStack::Pop()
{
    if (FRecords.empty())
        return std::nullopt;
    TUndoOperation record = std::move(FRecords.back());
    FRecords.pop_back();
    return record;
}

int TUndoStack::Steps() const
{
    int steps = 0;
    bool inGroup = false;
    for (const TUndoOperation& record : FRecords) {
        if (record.IsMarker()) {
            // Example: A, marker, B, C, marker, D gives 3.
            inGroup = !inGroup;
            steps += inGroup ? 1 : 0;
        } else if (!inGroup) {
            ++steps;
        }
    }
    return steps;
}
