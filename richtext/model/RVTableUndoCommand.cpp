/*
 * Undo and redo both go through Apply. Apply finds the table afresh from the stored path and item
 * number, then gives it the before or after shape together with the cells held here.
 */
#include "richtext/model/RVTableUndoCommand.h"

#include "richtext/model/RVEditor.h"

namespace rv {

TRVTableUndoCommand::TRVTableUndoCommand(TRVEditor& editor, const QString& text, TRVDataPath path,
                                         int tableItemNo, TRVTableShape before, TRVTableShape after,
                                         TRVTableCells removed)
    : TRVRecordedUndoCommand(text), FEditor(editor), FPath(std::move(path)), FTableItemNo(tableItemNo),
      FBefore(std::move(before)), FAfter(std::move(after)), FStored(std::move(removed))
{}

void TRVTableUndoCommand::Apply(const TRVTableShape& shape)
{
    TCustomRVData* data = FPath.Resolve(FEditor.RVData());
    TRVTableItemInfo* table = data ? TableItemAt(*data, FTableItemNo) : nullptr;
    // When the path or the item lookup finds nothing, the step does nothing.
    if (!table)
        return;
    // A cell being edited may leave the table: the caret goes before the table.
    FEditor.AfterUndoStep(FPath, TRVSelection{FTableItemNo, 0, FTableItemNo, 0});
    table->SetShape(shape, FStored);
}

} // namespace rv
