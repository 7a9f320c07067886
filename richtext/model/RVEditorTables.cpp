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
    if (TakeStepName(rvutTable, name))
        PushStep(new TRVTableUndoCommand(RootEditor(), name, TRVDataPath::Of(FData), tableItemNo,
                                         std::move(before), table->Shape(), std::move(removed)),
                 name);
    scope.Done();
    return true;
}

bool TRVEditor::InsertRowsEd(int tableItemNo, int index, int count)
{
    const TRVTableItemInfo* table = TableItemAt(FData, tableItemNo);
    if (!table || index < 0 || index > table->RowCount() || count <= 0)
        return false;
    return ChangeTableEd(tableItemNo, [&](TRVTableItemInfo& changed, TRVTableCells& removed) {
        changed.InsertRows(index, count, &removed);
    });
}

bool TRVEditor::InsertColsEd(int tableItemNo, int index, int count)
{
    const TRVTableItemInfo* table = TableItemAt(FData, tableItemNo);
    if (!table || index < 0 || index > table->ColCount() || count <= 0)
        return false;
    return ChangeTableEd(tableItemNo, [&](TRVTableItemInfo& changed, TRVTableCells& removed) {
        changed.InsertCols(index, count, &removed);
    });
}

bool TRVEditor::DeleteRowsEd(int tableItemNo, int index, int count)
{
    const TRVTableItemInfo* table = TableItemAt(FData, tableItemNo);
    // A table keeps at least one row; deleting them all deletes the table.
    if (!table || index < 0 || index >= table->RowCount() || count <= 0 ||
        std::min(count, table->RowCount() - index) >= table->RowCount())
        return false;
    return ChangeTableEd(tableItemNo, [&](TRVTableItemInfo& changed, TRVTableCells& removed) {
        changed.DeleteRows(index, count, &removed);
    });
}

bool TRVEditor::DeleteColsEd(int tableItemNo, int index, int count)
{
    const TRVTableItemInfo* table = TableItemAt(FData, tableItemNo);
    if (!table || index < 0 || index >= table->ColCount() || count <= 0 ||
        std::min(count, table->ColCount() - index) >= table->ColCount())
        return false;
    return ChangeTableEd(tableItemNo, [&](TRVTableItemInfo& changed, TRVTableCells& removed) {
        changed.DeleteCols(index, count, &removed);
    });
}

} // namespace rv
