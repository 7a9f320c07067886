/*
 * Table edits on the editor's own data. ChangeTableEd runs a change on a table, ends cell editing
 * if the edited cell is gone, and records the shape before and after, plus the removed cells, as
 * one undo step. Row and column inserts and deletes pass a range check and then go through
 * ChangeTableEd.
 */
#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVTableUndoCommand.h"

namespace rv {

bool TRVEditor::ChangeTableEd(int tableItemNo,
                              const std::function<void(TRVTableItemInfo&, TRVTableCells&)>& change)
{
    TRVTableItemInfo* table = TableItemAt(FData, tableItemNo);
    if (!table)
        return false;
    TEditScope scope(*this);
    if (!scope.Allowed())
        return false;
    // The shape is saved before the change, and change fills removed with the cells it takes out.
    TRVTableShape before = table->Shape();
    TRVTableCells removed;
    change(*table, removed);
    // A cell being edited that left the table ends its editing.
    if (FInplace) {
        int row = 0;
        int col = 0;
        if (!table->GetCellPosition(&FInplace->RVData(), row, col))
            EndCellEditing();
    }
    QString name;
    // The change stays even when no step name is given; in that case nothing is recorded.
    if (TakeStepName(rvutTable, name))
        PushStep(new TRVTableUndoCommand(RootEditor(), name, TRVDataPath::Of(FData), tableItemNo,
                                         std::move(before), table->Shape(), std::move(removed)),
                 name);
    scope.Done();
    return true;
}

bool TRVEditor::ChangeRowsOrColsEd(int tableItemNo, bool rows, bool insert, int index, int count)
{
    const TRVTableItemInfo* table = TableItemAt(FData, tableItemNo);
    if (!table || count <= 0)
        return false;
    const int total = rows ? table->RowCount() : table->ColCount();
    // A table keeps at least one row and one column; deleting them all deletes the table.
    const bool possible = insert ? index >= 0 && index <= total
                                 : index >= 0 && index < total && std::min(count, total - index) < total;
    if (!possible)
        return false;
    return ChangeTableEd(tableItemNo, [&](TRVTableItemInfo& changed, TRVTableCells& removed) {
        if (rows && insert)
            changed.InsertRows(index, count, &removed);
        else if (rows)
            changed.DeleteRows(index, count, &removed);
        else if (insert)
            changed.InsertCols(index, count, &removed);
        else
            changed.DeleteCols(index, count, &removed);
    });
}

bool TRVEditor::InsertRowsEd(int tableItemNo, int index, int count)
{
    return ChangeRowsOrColsEd(tableItemNo, true, true, index, count);
}

bool TRVEditor::InsertColsEd(int tableItemNo, int index, int count)
{
    return ChangeRowsOrColsEd(tableItemNo, false, true, index, count);
}

bool TRVEditor::DeleteRowsEd(int tableItemNo, int index, int count)
{
    return ChangeRowsOrColsEd(tableItemNo, true, false, index, count);
}

bool TRVEditor::DeleteColsEd(int tableItemNo, int index, int count)
{
    return ChangeRowsOrColsEd(tableItemNo, false, false, index, count);
}

} // namespace rv
