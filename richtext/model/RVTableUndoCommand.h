#pragma once

#include "richtext/model/RVDataPath.h"
#include "richtext/model/RVRecordedUndoCommand.h"
#include "richtext/model/RVTable.h"

namespace rv {

class TRVEditor;

// A change of a table's rows or columns: the shapes before and after it. Undo and
// redo arrange the very same cells again; the cells out of the table meanwhile
// live here.
class TRVTableUndoCommand : public TRVRecordedUndoCommand
{
public:
    TRVTableUndoCommand(TRVEditor& editor, const QString& text, TRVDataPath path, int tableItemNo,
                        TRVTableShape before, TRVTableShape after, TRVTableCells removed);

    void undo() override { Apply(FBefore); }

protected:
    void Redo() override { Apply(FAfter); }

private:
    void Apply(const TRVTableShape& shape);

    TRVEditor& FEditor;
    TRVDataPath FPath;
    int FTableItemNo;
    TRVTableShape FBefore;
    TRVTableShape FAfter;
    TRVTableCells FStored;
};

} // namespace rv
