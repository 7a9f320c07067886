#pragma once

#include "richtext/model/RVDataPath.h"
#include "richtext/model/RVTable.h"

#include <QUndoCommand>

namespace rv {

class TRVEditor;

// A change of a table's rows or columns: the shapes before and after it. Undo and
// redo arrange the very same cells again; the cells out of the table meanwhile
// live here.
class TRVTableUndoCommand : public QUndoCommand
{
public:
    TRVTableUndoCommand(TRVEditor& editor, const QString& text, TRVDataPath path, int tableItemNo,
                        TRVTableShape before, TRVTableShape after, TRVTableCells removed);

    void undo() override { Apply(FBefore); }
    // The change is already made when the step is pushed.
    void redo() override;

private:
    void Apply(const TRVTableShape& shape);

    TRVEditor& FEditor;
    TRVDataPath FPath;
    int FTableItemNo;
    TRVTableShape FBefore;
    TRVTableShape FAfter;
    TRVTableCells FStored;
    bool FApplied = true;
};

} // namespace rv
